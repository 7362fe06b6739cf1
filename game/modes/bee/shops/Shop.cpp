/*
 * Sells upgrades one level at a time to the queen on the spot. Entering records her in _player,
 * staying pays into the current item and, once it is paid in full, Buy fires the item's event. The
 * upgrade listeners find their buyer through _player, so it has to be set whenever an event fires.
 * Leaving ends the visit and puts the next level on display.
 */
#include "game/modes/bee/shops/Shop.h"

#include <fmt/format.h>

#include "engine/runtime/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/core/PlayEvents.h"
#include "game/core/Tags.h"
#include "game/modes/bee/colony/PlayerController.h"
#include "game/modes/bee/hud/ShopUI.h"
#include "game/modes/bee/shops/ShopEvent.h"
#include "game/trade/CurrencyCollector.h"
#include "game/ui/UIManager.h"

namespace {
constexpr const char* kWalletTag = tags::QueenCollector;
}

bool Shop::IsGetPaidAll() const { return _currentItem && _currentItem->IsPaidInFull(); }

std::string Shop::ShopLabelText() const {
  return fmt::format("{} Lv. {}", mainLabelText, _currentItem ? _currentItem->level : 0);
}

ShopEvent* Shop::shopEvent() {
  if (!_shopEvent) _shopEvent = GetComponent<ShopEvent>();
  return _shopEvent.Get();
}

void Shop::OnFirstActive() {
  if (_shopItems.empty())
    engine::Log::Warningf("Shop {} has no items", GetSceneObject().GetName());
  else if (!IsMax())
    _currentItem = _shopItems[static_cast<size_t>(_currentItemIndex)];
  if (UIManager* ui = UIManager::Instance())
    if (UI_follow_worldObject* label = ui->CreateShopUI(GetSceneObject())) _uiState = label->GetComponent<ShopUI>();
  SetShopLabel();
  if (ShopEvent* upgrade = shopEvent()) {
    // The upgrade adds its listener to the same event object that the items share below, so firing
    // any item's event reaches it.
    upgrade->Initialize();
    for (const auto& item : _shopItems)
      if (item) item->itemEvent = upgrade->shopEvent;
  }
}

void Shop::SetShopLabel() {
  if (!_uiState) return;
  if (IsMax()) {
    _uiState->OnMax(onMaxLabelText);
    return;
  }
  _uiState->SetShopLabel(ShopLabelText(), _currentItem ? _currentItem->leftPrice : 0.0f);
}

void Shop::UpdatePrice() {
  SetShopLabel();
  if (IsGetPaidAll()) Buy();
}

void Shop::Buy() {
  if (!_currentItem) return;
  engine::Log::Info("Soemething got upgrade!!!");
  // _currentItem moves to the next level further down, so without this flag the queen would start
  // paying for that level at once. It holds until she leaves.
  _isBoughtCurrentItem = true;
  _currentItem->isBought = true;
  if (_uiState) _uiState->OnBought(onBoughtLabelText);
  if (_currentItem->itemEvent) _currentItem->itemEvent->Invoke(_currentItem->level);
  PlayEvents::Raise(PlayEvent::Upgrade, this);
  _currentItemIndex += 1;
  // After the last level _currentItem keeps the sold item; IsMax is what stops further trade.
  if (!IsMax()) _currentItem = _shopItems[static_cast<size_t>(_currentItemIndex)];
}

void Shop::RestoreBought(int count) {
  // The upgrades go to the buyer on the spot; a restored level's buyer is the queen.
  engine::Ref<PlayerController> visitor = _player;
  _player = PlayerController::Instance();
  // The count is a total, not an addition: with 1 level bought, a count of 3 runs the items at
  // index 1 and 2, and a count of 1 runs none.
  while (_currentItemIndex < count && !IsMax()) {
    ShopItem* item = _shopItems[static_cast<size_t>(_currentItemIndex)].Get();
    // An empty slot still counts as a level but has no upgrade to run.
    if (item) {
      item->isBought = true;
      if (item->itemEvent) item->itemEvent->Invoke(item->level);
    }
    _currentItemIndex += 1;
  }
  // A queen already on the spot stays the buyer of her visit.
  _player = visitor;
  _currentItem = IsMax() ? nullptr : _shopItems[static_cast<size_t>(_currentItemIndex)];
  SetShopLabel();
}

void Shop::OnTriggerEnter(engine::Collider& other) {
  if (!other.GetSceneObject().CompareTag(kWalletTag) || IsMax()) return;
  _player = other.GetSceneObject().GetComponentInParent<PlayerController>();
  if (auto* wallet = other.GetComponent<CurrencyCollector>()) wallet->SetDecayCoinAmount();
}

void Shop::OnTriggerStay(engine::Collider& other) {
  if (!other.GetSceneObject().CompareTag(kWalletTag)) return;
  if (!_player || _isBoughtCurrentItem || IsMax() || !_currentItem) return;
  auto* wallet = other.GetComponent<CurrencyCollector>();
  if (!wallet) return;
  wallet->SpendingCoin(*_currentItem, kPayDuration);
  UpdatePrice();
}

void Shop::OnTriggerLeave(engine::Collider& other) {
  if (!other.GetSceneObject().CompareTag(kWalletTag)) return;
  // The bought text stays up for the rest of the visit. Only now does the next level appear, and
  // the price tag that OnBought hid returns unless the shop is sold out.
  if (_isBoughtCurrentItem) {
    SetShopLabel();
    if (!IsMax() && _uiState) _uiState->OnRestock();
  }
  _player = nullptr;
  _isBoughtCurrentItem = false;
}
