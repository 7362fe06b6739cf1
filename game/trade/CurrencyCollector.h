#pragma once
// The wallet the player's avatar pays with. It holds the coins (a Currency asset)
// and pays a price over a short time while its trigger volume stays in a seller's
// area: the item's leftPrice drains and the coins go with it, whole coin by whole
// coin, into the item; the item is bought once it holds its whole price. Land tiles
// ("LandSlot") pay over 1.5 s; the bee shops call SpendingCoin with their own time.
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

class Currency;
class ShopItem;
class StallBox;
class DropItem;
namespace engine {
class Collider;
}

class CurrencyCollector : public engine::ComponentOf<CurrencyCollector> {
 public:
  // The last one created, or null.
  static CurrencyCollector* Instance() { return _instance.Get(); }

  static constexpr float kLandPayDuration = 1.5f;

  float _buyLandDuration = 1.5f;     // kept for the scene; land payments use kLandPayDuration
  float _tradeMultiplier = 10.0f;    // coins per item at a stall
  float decayingCoin = 0.0f;         // the coin count shown while a payment runs (the coins held)
  Currency* mainCurrency = nullptr;  // the coins; set in the scene
  int seedAmount = 0;
  int pollenAmount = 0;
  int rockAmount = 0;
  int metalAmount = 0;
  int coinAmount = 0;  // kept on the component; coins are always read from mainCurrency

  // The coins' amount (0 without a currency); writing goes through its clamp.
  int CoinAmount() const;
  void SetCoinAmount(int value);
  int SeedAmount() const { return seedAmount; }
  void SetSeedAmount(int value) { seedAmount = value; }
  int PollenAmount() const { return pollenAmount; }
  void SetPollenAmount(int value) { pollenAmount = value; }
  int RockAmount() const { return rockAmount; }
  void SetRockAmount(int value) { rockAmount = value; }
  int MetalAmount() const { return metalAmount; }
  void SetMetalAmount(int value) { metalAmount = value; }

  // One physics step of a paced payment: nothing unless the coins cover all of the
  // price the item does not hold yet; otherwise leftPrice drains and each whole coin
  // drained is taken at once.
  void SpendingCoin(ShopItem& item, float duration);
  // Starts the shown count from the coins held (a seller calls it on arrival).
  void SetDecayCoinAmount();
  // Coins = amount (clamped), then the HUD shows them.
  void SetCoin(int amount);

  // Seeds = amount; the HUD seed panel follows.
  void SetSeed(int amount);
  // Coins a coin pickup is worth.
  static constexpr int kCoinPickupValue = 10;
  // Picks up a dropped item by its type (a Minion drop is left where it is).
  void CollectDrop(DropItem& drop);
  // Picks up a coin.
  void CollectCoin(engine::SceneObject& coin);
  // Sells the whole count of the stall's item for coins.
  void Trade(StallBox& stall);

 protected:
  void OnCreate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;

 private:
  // The HUD coin display shows the coins held: never a figure of its own.
  void ShowCoins() const;
  // The count of a secondary item, or null for one the wallet does not hold.
  int* CountOf(int itemType);
  static void ShowCount(int itemType, int amount);
  static inline engine::Ref<CurrencyCollector> _instance;
};
