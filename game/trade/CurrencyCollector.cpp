#include "game/trade/CurrencyCollector.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/core/FXManager.h"
#include "game/core/PrefabManager.h"
#include "game/core/Tags.h"
#include "game/land/LandBuySlot.h"
#include "game/trade/DropItem.h"
#include "game/trade/StallBox.h"
#include "game/ui/UIManager.h"
#include "game/wallet/Currency.h"

namespace {
constexpr const char* kLandSlotTag = tags::LandSlot;
}

void CurrencyCollector::OnCreate() { _instance = this; }

int CurrencyCollector::CoinAmount() const { return mainCurrency ? mainCurrency->Amount() : 0; }

void CurrencyCollector::SetCoinAmount(int value) {
  if (mainCurrency) mainCurrency->SetAmount(value);
}

void CurrencyCollector::ShowCoins() const {
  if (UIManager* ui = UIManager::Instance()) ui->SetCoinTMP(CoinAmount());
}

void CurrencyCollector::SetDecayCoinAmount() { decayingCoin = static_cast<float>(CoinAmount()); }

void CurrencyCollector::SetCoin(int amount) {
  SetCoinAmount(amount);
  ShowCoins();
}

void CurrencyCollector::SpendingCoin(ShopItem& item, float duration) {
  if (item.IsPaidInFull()) return;
  // No partial payment: the coins held must cover all that is still to be taken.
  const int unpaid = item.GetUnpaidCoins();
  if (unpaid > CoinAmount()) return;
  const float rate = static_cast<float>(item.price) / duration;
  item.leftPrice -= engine::Time::GetDeltaTime() * rate;
  // The coins go as the price drains: every whole coin drained leaves the wallet in
  // the same step, so the coin panel counts down with the price and always shows
  // what the player has, and the item holds nothing the player did not pay.
  // (The slack keeps a float a hair above a whole number from lagging a step.)
  const int due = item.leftPrice <= 0.0f
                      ? item.price
                      : std::clamp(item.price - static_cast<int>(std::ceil(item.leftPrice - 1e-3f)), 0, item.price);
  if (due > item.paidCoins) {
    const int take = due - item.paidCoins;
    item.paidCoins = due;
    SetCoinAmount(CoinAmount() - take);
  }
  decayingCoin = static_cast<float>(CoinAmount());
  ShowCoins();
}

void CurrencyCollector::SetSeed(int amount) {
  seedAmount = amount;
  ShowCount(static_cast<int>(ResourceDropItem::Seed), amount);
}

int* CurrencyCollector::CountOf(int itemType) {
  switch (static_cast<ResourceDropItem>(itemType)) {
    case ResourceDropItem::Seed:
      return &seedAmount;
    case ResourceDropItem::Metal:
      return &metalAmount;
    case ResourceDropItem::Rock:
      return &rockAmount;
    case ResourceDropItem::Pollen:
      return &pollenAmount;
    default:
      return nullptr;
  }
}

void CurrencyCollector::ShowCount(int itemType, int amount) {
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  switch (static_cast<ResourceDropItem>(itemType)) {
    case ResourceDropItem::Seed:
      ui->SetSeedTMP(amount);
      break;
    case ResourceDropItem::Metal:
      ui->SetMetalTMP(amount);
      break;
    case ResourceDropItem::Rock:
      ui->SetRockTMP(amount);
      break;
    case ResourceDropItem::Pollen:
      ui->SetPollenTMP(amount);
      break;
    default:
      break;
  }
}

void CurrencyCollector::CollectDrop(DropItem& drop) {
  const int type = static_cast<int>(drop.GetDropType());
  int* count = CountOf(type);
  // The same drop may touch the wallet with several colliders in one step.
  if (!count || drop.GetSceneObject().IsDestroyQueued()) return;
  if (FXManager* fx = FXManager::Instance()) fx->PlaySpawnGood(drop.GetTransform().GetPosition(), 0.15f);
  engine::Destroy(drop.GetSceneObject());
  *count += 1;
  ShowCount(type, *count);
}

void CurrencyCollector::CollectCoin(engine::SceneObject& coin) {
  if (coin.IsDestroyQueued()) return;
  if (FXManager* fx = FXManager::Instance()) fx->PlaySpawnGold(coin.GetTransform().GetPosition(), 0.35f);
  engine::Destroy(coin);
  SetCoinAmount(CoinAmount() + kCoinPickupValue);
  ShowCoins();
}

void CurrencyCollector::Trade(StallBox& stall) {
  const int type = static_cast<int>(stall.GetItemType());
  int taken = 0;
  if (int* count = CountOf(type)) {
    taken = *count;
    *count = 0;
    ShowCount(type, 0);
  }
  SetCoinAmount(CoinAmount() + static_cast<int>(_tradeMultiplier * static_cast<float>(taken)));
  ShowCoins();
  stall.OnTradeItem();
}

void CurrencyCollector::OnTriggerEnter(engine::Collider& other) {
  engine::SceneObject& o = other.GetSceneObject();
  if (o.CompareTag(kLandSlotTag)) {
    SetDecayCoinAmount();
  } else if (o.CompareTag(tags::SecondaryCurrency)) {
    if (DropItem* drop = o.GetComponentInParent<DropItem>(true)) CollectDrop(*drop);
  } else if (o.CompareTag(tags::Coin)) {
    CollectCoin(o);
  } else if (o.CompareTag(tags::Stall)) {
    if (StallBox* stall = o.GetComponentInParent<StallBox>(true)) Trade(*stall);
  }
}

void CurrencyCollector::OnTriggerStay(engine::Collider& other) {
  if (!other.GetSceneObject().CompareTag(kLandSlotTag)) return;
  LandBuySlot* slot = other.GetSceneObject().GetComponentInParent<LandBuySlot>(true);
  // A tile already owned takes no more payment (its buy area may still overlap
  // in the step that completed it, or stand open in the scene).
  if (!slot || slot->isBought || slot->isUnlocked) return;
  SpendingCoin(*slot, kLandPayDuration);
  slot->UpdatePrice();
  if (slot->IsPaidInFull()) slot->BuyThisLand(false);
}
