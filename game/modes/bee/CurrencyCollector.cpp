#include "game/modes/bee/CurrencyCollector.h"

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Currency.h"
#include "game/land/LandBuySlot.h"
#include "game/progression/UIManager.h"

namespace {
constexpr const char* kLandSlotTag = "LandSlot";
}

void CurrencyCollector::OnCreate() { _instance = this; }

int CurrencyCollector::CoinAmount() const { return mainCurrency ? mainCurrency->Amount() : 0; }

void CurrencyCollector::SetCoinAmount(int value) {
  if (mainCurrency) mainCurrency->SetAmount(value);
}

void CurrencyCollector::ShowCoins(int amount) {
  if (UIManager* ui = UIManager::Instance()) ui->SetCoinTMP(amount);
}

// Must run before a payment starts: decayingCoin is only the figure shown while paying, and the
// drain begins from it.
void CurrencyCollector::SetDecayCoinAmount() { decayingCoin = static_cast<float>(CoinAmount()); }

void CurrencyCollector::SetCoin(int amount) {
  SetCoinAmount(amount);
  // Reads the amount back, so the label shows what the currency holds and not what was asked for.
  ShowCoins(CoinAmount());
}

void CurrencyCollector::SpendingCoin(ShopItem& item, float duration) {
  // No partial payment: the coins held must cover all that is left.
  if (item.leftPrice > static_cast<float>(CoinAmount())) return;
  const float rate = static_cast<float>(item.price) / duration;
  const float step = engine::Time::deltaTime() * rate;
  decayingCoin -= step;
  item.leftPrice -= step;
  ShowCoins(static_cast<int>(std::ceil(decayingCoin)));
  // The whole price is taken once, at the end, whatever earlier visits drained.
  if (item.leftPrice <= 0.0f) SetCoin(CoinAmount() - item.price);
}

void CurrencyCollector::OnTriggerEnter(engine::Collider& other) {
  if (other.sceneObject().CompareTag(kLandSlotTag)) SetDecayCoinAmount();
}

void CurrencyCollector::OnTriggerStay(engine::Collider& other) {
  if (!other.sceneObject().CompareTag(kLandSlotTag)) return;
  LandBuySlot* slot = other.sceneObject().GetComponentInParent<LandBuySlot>(true);
  // A tile already owned takes no more payment (its buy area may still overlap
  // in the step that completed it, or stand open in the scene).
  if (!slot || slot->isBought || slot->isUnlocked) return;
  SpendingCoin(*slot, kLandPayDuration);
  slot->UpdatePrice();
  if (slot->leftPrice <= 0.0f) slot->BuyThisLand(false);
}
