#pragma once
// A countable quantity the player owns (coins, the truck's wood and rock). One
// shared data asset per currency for the whole run; every write of Amount or Max
// fires the three callback lists, and a write that leaves nothing fires the fourth.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/assets/DataAsset.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Signal.h"

class Currency : public engine::DataAsset {
 public:
  static constexpr std::string_view kAssetType = "Currency";

  // What the save file keeps of a currency.
  struct CurrencyData {
    int amount = 0;
    int max = 0;
    bool operator==(const CurrencyData&) const = default;
  };
  using NoArgs = engine::Signal<int, int>;  // (amount, max)
  using CurrenyChange = engine::Signal<>;
  using CurrenyChangeAmount = engine::Signal<int>;  // (amount)

  CurrencyData _currencyData;
  NoArgs OnCurrencyChanged;
  CurrenyChange OnCurrencyChange;
  CurrenyChangeAmount OnCurrencyChangeAmount;
  // After the three lists, whenever SetAmount leaves a currency at 0. One list for
  // every currency: the truck's cargo joins it to free its load kind once the load's
  // own currency runs out, whichever currency that is.
  using CurrencyRunOut = engine::Signal<const Currency&>;
  static inline CurrencyRunOut OnAnyCurrencyRunOut;
  std::string id;
  int amount = 0;
  int max = 0;
  int initAmount = 0;
  engine::Sprite icon;

  int Amount() const { return amount; }
  // amount + delta, held within the 32-bit range: a sum past it would wrap to the
  // wrong sign and the setter would clamp a full purse to 0.
  int AmountPlus(int64_t delta) const;
  // Clamps to [0, max], fires the callbacks (also when nothing changed), then the
  // run-out list when the amount is 0.
  void SetAmount(int value);
  int Max() const { return max; }
  // No clamping; fires the callbacks with the unchanged amount.
  void SetMax(int value);
  const std::string& ID() const { return id; }
  bool isFull() const { return amount == max; }
  // The mirror record, refreshed from the live amount and max.
  const CurrencyData& GetCurrencyData();
  const engine::Sprite& GetIcon() const { return icon; }

  // Adopts a saved record: Amount (clamped by the max in force), then Max.
  void SetData(const CurrencyData& currencyData);
  // Back to initAmount without clamping or callbacks.
  void Reset();

 private:
  void FireCallbacks();
};

// The asset file's fields; a bad field is logged (file and field) and made safe.
void from_json(const nlohmann::json& j, Currency& c);
