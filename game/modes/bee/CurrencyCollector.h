#pragma once
// The wallet the player's avatar pays with. It holds the coins (a Currency asset)
// and pays a price over a short time while its trigger volume stays in a seller's
// area: the item's leftPrice and the shown coin count drain together, and the full
// price is taken from the coins once, when leftPrice reaches zero. Land tiles
// ("LandSlot") pay over 1.5 s; the bee shops call SpendingCoin with their own time.
#include "engine/scene/Component.h"

class Currency;
class ShopItem;
namespace engine {
class Collider;
}

class CurrencyCollector : public engine::ComponentOf<CurrencyCollector> {
 public:
  // The last one created, or null.
  static CurrencyCollector* Instance() { return _instance.get(); }

  static constexpr float kLandPayDuration = 1.5f;

  float _buyLandDuration = 1.5f;  // kept for the scene; land payments use kLandPayDuration
  float _tradeMultiplier = 10.0f; // coins per item at a stall
  float decayingCoin = 0.0f;      // the coin count shown while a payment runs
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

  // One physics step of a paced payment: nothing unless the coins cover the whole
  // leftPrice; the full price is taken when leftPrice reaches 0.
  void SpendingCoin(ShopItem& item, float duration);
  // Starts the shown count from the coins held (a seller calls it on arrival).
  void SetDecayCoinAmount();
  // Coins = amount (clamped), then the HUD shows them.
  void SetCoin(int amount);

 protected:
  void OnCreate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;

 private:
  static void ShowCoins(int amount);
  static inline engine::Ref<CurrencyCollector> _instance;
};
