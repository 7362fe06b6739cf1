/*
 * Gives a stall its floating label and its visible reaction to a sale. The first-active step asks
 * the HUD for a label that follows the stall, keeps its StallUI part in _uiState and fills in the
 * name and icon of _itemType. OnTradeItem plays an effect, logs and raises the Sale event; it
 * moves no goods or coins itself.
 */
#include "game/trade/StallBox.h"

#include "engine/runtime/Log.h"
#include "game/core/FXManager.h"
#include "game/core/PlayEvents.h"
#include "game/ui/StallUI.h"
#include "game/ui/UIManager.h"

void StallBox::OnFirstActive() {
  if (UIManager* ui = UIManager::Instance())
    if (UI_follow_worldObject* label = ui->CreateStallUI(GetSceneObject()))
      _uiState = label->GetComponent<Thistlebay::UI::StallUI>();
  if (_uiState) _uiState->SetStallLabel(ResourceDropItemName(_itemType), GetIconSprite(_itemType));
}

const engine::Sprite& StallBox::GetIconSprite(ResourceDropItem itemType) const {
  switch (itemType) {
    case ResourceDropItem::Seed:
      return _seedSpr;
    case ResourceDropItem::Metal:
      return _metalSpr;
    case ResourceDropItem::Rock:
      return _rockSpr;
    case ResourceDropItem::Pollen:
      return _pollenSpr;
    case ResourceDropItem::Minion:
      return _minionSpr;
  }
  // Reached when the value matches none of the cases, such as a number cast to the enum; the
  // minion icon stands in.
  return _minionSpr;
}

void StallBox::OnTradeItem() {
  if (FXManager* fx = FXManager::Instance()) fx->PlaySpawnGood(GetTransform().GetPosition(), 0.35f);
  engine::Log::Infof("{} has been traded!!!", ResourceDropItemName(_itemType));
  PlayEvents::Raise(PlayEvent::Sale, this);
}
