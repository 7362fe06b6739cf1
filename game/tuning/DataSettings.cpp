/*
 * Turns the tuning JSON into a DataSettings record and picks which record the game reads.
 * from_json passes each field through small row readers together with its fallback, then checks
 * capacity against the coin prices, and reads the unlock list last. The fallbacks come from one
 * record built in code on first use. InForce prefers the record given to SetInForce, then the
 * loaded asset, then that built-in record.
 */
#include "game/tuning/DataSettings.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/core/TuningReader.h"
#include "game/wallet/Currency.h"

// Level 1 yields baseValue itself, hence level - 1: the built-in capacity row gives 8 + 4 * (6 -
// 1) = 28 at level 6. Each operand is widened before the multiplication, so the product is not
// worked out in 32 bits.
int64_t DataSettings::UpgradeCost::ValueAt(int level) const {
  return static_cast<int64_t>(baseValue) + static_cast<int64_t>(valueIncrement) * (static_cast<int64_t>(level) - 1);
}

int DataSettings::UpgradeCost::GetCost(int level) const {
  if (cost.empty()) return 0;  // the loader never leaves a table empty
  // With the built-in tool prices {0, 150, 400}, level 1 costs 150 and level 2 costs 400. Level 3
  // is past the end and costs 400 again, and a negative level also falls through to the last
  // price.
  if (level >= 0 && static_cast<size_t>(level) < cost.size()) return cost[static_cast<size_t>(level)];
  return cost.back();
}

namespace {

// Must not call SafeValues, directly or through from_json: this runs while the static there is
// still being initialised.
DataSettings* MakeSafeValues() {
  auto* d = new DataSettings();  // lives for the run, like every data asset
  d->truckSpeed = 8.0f;
  d->truckRadius = 7.0f;
  d->baseWorkerDamage = 20;
  d->workerMoveSpeed = 4.5f;
  d->initCoin = 10;
  d->initWood = 0;
  d->coinPerWood = 5;
  d->initRock = 0;
  d->coinPerRock = 8;
  const int base[5] = {30, 120, 300, 700, 1500};
  const int step[5] = {10, 30, 60, 120, 250};
  // Pointers to the five separate fields let one loop fill them; tier 3, for instance, gets base
  // 300 and step 60.
  DataSettings::LandCost* tiers[5] = {&d->land_tier_1, &d->land_tier_2, &d->land_tier_3, &d->land_tier_4,
                                      &d->land_tier_5};
  for (int i = 0; i < 5; ++i) {
    tiers[i]->baseCost = base[i];
    tiers[i]->tier = i + 1;
    tiers[i]->costIncrement = step[i];
  }
  // The outer braces are for WoodRes and the inner ones for its Res base: hit points, drops,
  // respawn seconds.
  d->woodRes_lvl_1 = {{60, 3, 20.0f}};
  d->woodRes_lvl_2 = {{120, 5, 30.0f}};
  d->stoneRes_lvl_1 = {{200, 4, 40.0f}};
  d->moveSpeed.maxLevel = 5;
  d->moveSpeed.cost = {0, 40, 90, 180, 350};
  d->moveSpeed.baseValue = 100;
  d->moveSpeed.valueIncrement = 15;
  d->capacity.maxLevel = 6;
  d->capacity.cost = {0, 30, 70, 150, 300, 600};
  d->capacity.baseValue = 8;
  d->capacity.valueIncrement = 4;
  d->workerAmount.maxLevel = 5;
  d->workerAmount.cost = {0, 50, 120, 250, 500};
  d->workerAmount.baseValue = 1;
  d->workerAmount.valueIncrement = 1;
  d->tool.maxLevel = 3;
  d->tool.cost = {0, 150, 400};
  d->tool.baseValue = 1;
  d->tool.valueIncrement = 1;
  // The unlock list needs the currency assets; a settings file that cannot be read
  // leaves the task without requirements rather than guessing at them.
  return d;
}

constexpr int kMaxAmount = DataSettings::kMaxAmount;

// Zero is refused as well as negatives, and NaN fails the first comparison.
auto Distance = [](const float& v) { return v > 0.0f && v <= DataSettings::kMaxDistance; };
const std::string kDistanceRule = fmt::format("more than 0 and at most {}", DataSettings::kMaxDistance);

void ReadLand(const TuningReader& parent, std::string_view key, DataSettings::LandCost& out,
              const DataSettings::LandCost& safe) {
  TuningReader r = parent.Child(key);
  r.ReadWhole("baseCost", out.baseCost, safe.baseCost, 0, kMaxAmount);
  r.ReadWhole("tier", out.tier, safe.tier, 0, kMaxAmount);
  r.ReadWhole("costIncrement", out.costIncrement, safe.costIncrement, 0, kMaxAmount);
}

// Takes the Res base, so wood and stone nodes share one reader.
void ReadRes(const TuningReader& parent, std::string_view key, DataSettings::Res& out, const DataSettings::Res& safe) {
  TuningReader r = parent.Child(key);
  // maxHp 0 is allowed: such a node starts dead and respawns.
  r.ReadWhole("maxHp", out.maxHp, safe.maxHp, 0, kMaxAmount);
  r.ReadWhole("dropAmount", out.dropAmount, safe.dropAmount, 0, DataSettings::kMaxDrops);
  r.Read<float>(
      "respawnTime", out.respawnTime, safe.respawnTime,
      [](const float& v) { return v >= 0.0f && v <= DataSettings::kMaxSeconds; },
      fmt::format("0 to {} seconds", DataSettings::kMaxSeconds));
}

// The maxLevel argument caps only the row's level count. The price list may be shorter than that
// count, because GetCost repeats the last price: 10 levels with 3 prices is accepted.
void ReadUpgrade(const TuningReader& parent, std::string_view key, DataSettings::UpgradeCost& out,
                 const DataSettings::UpgradeCost& safe, int maxLevel) {
  TuningReader r = parent.Child(key);
  r.ReadWhole("maxLevel", out.maxLevel, safe.maxLevel, 1, maxLevel);
  r.Read<std::vector<int>>(
      "cost", out.cost, safe.cost,
      [](const std::vector<int>& c) {
        // One entry more than kMaxLevel is allowed because index 0 takes up a slot.
        if (c.empty() || c.size() > static_cast<size_t>(DataSettings::kMaxLevel) + 1) return false;
        // A single bad price rejects the whole list, which then falls back as a unit, so file
        // prices and built-in ones are not mixed in one table.
        for (int v : c)
          if (v < 0 || v > kMaxAmount) return false;
        return true;
      },
      fmt::format("a list of 1 to {} prices of 0 to {}", DataSettings::kMaxLevel + 1, kMaxAmount));
  r.ReadWhole("baseValue", out.baseValue, safe.baseValue, 0, kMaxAmount);
  r.ReadWhole("valueIncrement", out.valueIncrement, safe.valueIncrement, 0, kMaxAmount);
}

}  // namespace

// Built once on the first call and not freed, so references to it stay valid until the program
// ends.
const DataSettings& DataSettings::SafeValues() {
  static const DataSettings* safe = MakeSafeValues();
  return *safe;
}

const DataSettings& DataSettings::InstanceOrSafe() {
  if (const DataSettings* d = Instance()) return *d;
  return SafeValues();
}

// Looked up anew on each call, so a reference kept by a caller does not follow a later SetInForce.
const DataSettings& DataSettings::InForce() { return s_inForce ? *s_inForce : InstanceOrSafe(); }

// Only the pointer is stored: the record must stay alive until null or another record is set.
void DataSettings::SetInForce(const DataSettings* settings) { s_inForce = settings; }

// Order matters here: the cross-checks on capacity need the single fields already read and in
// range.
void from_json(const nlohmann::json& j, DataSettings& d) {
  const DataSettings& safe = DataSettings::SafeValues();
  TuningReader r(j, TuningReader::FileOf(d.GetPath()));
  r.Read<float>("truckSpeed", d.truckSpeed, safe.truckSpeed, Distance, kDistanceRule);
  r.Read<float>("truckRadius", d.truckRadius, safe.truckRadius, Distance, kDistanceRule);
  r.ReadWhole("baseWorkerDamage", d.baseWorkerDamage, safe.baseWorkerDamage, 1, kMaxAmount);
  r.Read<float>("workerMoveSpeed", d.workerMoveSpeed, safe.workerMoveSpeed, Distance, kDistanceRule);
  r.ReadWhole("initCoin", d.initCoin, safe.initCoin, 0, kMaxAmount);
  r.ReadWhole("initWood", d.initWood, safe.initWood, 0, kMaxAmount);
  r.ReadWhole("coinPerWood", d.coinPerWood, safe.coinPerWood, 0, kMaxAmount);
  r.ReadWhole("initRock", d.initRock, safe.initRock, 0, kMaxAmount);
  r.ReadWhole("coinPerRock", d.coinPerRock, safe.coinPerRock, 0, kMaxAmount);
  ReadLand(r, "land_tier_1", d.land_tier_1, safe.land_tier_1);
  ReadLand(r, "land_tier_2", d.land_tier_2, safe.land_tier_2);
  ReadLand(r, "land_tier_3", d.land_tier_3, safe.land_tier_3);
  ReadLand(r, "land_tier_4", d.land_tier_4, safe.land_tier_4);
  ReadLand(r, "land_tier_5", d.land_tier_5, safe.land_tier_5);
  ReadRes(r, "woodRes_lvl_1", d.woodRes_lvl_1, safe.woodRes_lvl_1);
  ReadRes(r, "woodRes_lvl_2", d.woodRes_lvl_2, safe.woodRes_lvl_2);
  ReadRes(r, "stoneRes_lvl_1", d.stoneRes_lvl_1, safe.stoneRes_lvl_1);
  ReadUpgrade(r, "moveSpeed", d.moveSpeed, safe.moveSpeed, DataSettings::kMaxLevel);
  ReadUpgrade(r, "capacity", d.capacity, safe.capacity, DataSettings::kMaxLevel);
  // Each level of this row is one more worker figure on the truck.
  ReadUpgrade(r, "workerAmount", d.workerAmount, safe.workerAmount, DataSettings::kMaxWorkers);
  ReadUpgrade(r, "tool", d.tool, safe.tool, DataSettings::kMaxLevel);
  // ReadUpgrade lets baseValue be 0 for any row, so capacity needs its own lower limit, applied
  // before the full load is worked out.
  if (d.capacity.baseValue < 1) {
    r.Report("capacity.baseValue", "is 0, but the truck must hold at least 1 piece");
    d.capacity.baseValue = safe.capacity.baseValue;
  }
  // A full load at the last capacity level is paid in one sum.
  const int64_t fullLoad = d.capacity.ValueAt(d.capacity.maxLevel);
  // 500,000 pieces at 5,000 coins make 2,500,000,000, above the int limit of 2,147,483,647. The
  // product is 64-bit and, with the ranges above, stays near 10^15 at most, so the test itself
  // cannot overflow.
  if (fullLoad * std::max(d.coinPerWood, d.coinPerRock) > std::numeric_limits<int>::max()) {
    r.Report("capacity", fmt::format("holds {} pieces at its last level, which at {} coins a piece is more coins "
                                     "than a whole number holds (coinPerWood and coinPerRock are made safe too)",
                                     fullLoad, std::max(d.coinPerWood, d.coinPerRock)));
    // The whole row goes back, prices and level count included, along with both coin values: 28
    // pieces at no more than 8 coins, or 224.
    d.capacity = safe.capacity;
    d.coinPerWood = safe.coinPerWood;
    d.coinPerRock = safe.coinPerRock;
  }

  // Requirements one by one: a bad one is left out, the others stay.
  d.unlockTruckCostItems.clear();
  auto items = j.find("unlockTruckCostItems");
  // Leaves the list empty and ends the whole read, so a new field has to be read above this point.
  if (items == j.end() || !items->is_array()) {
    r.Report("unlockTruckCostItems", items == j.end() ? "is missing" : "must be a list");
    return;
  }
  for (size_t i = 0; i < items->size(); ++i) {
    // The index is the position in the file, so log lines still point at the right entry after
    // earlier ones were left out.
    std::string key = "unlockTruckCostItems[" + std::to_string(i) + "]";
    const nlohmann::json& item = (*items)[i];
    if (!item.is_object()) {
      r.Report(key, "must be an object; it is left out");
      continue;
    }
    TuningReader ir = r.Element(item, key);
    DataSettings::UnlockCost cost;
    // Without its currency a requirement could never be met: it is left out.
    if (!ir.Read<Currency*>(
            "requiredCurrency", cost.requiredCurrency, nullptr, [](Currency* const& c) { return c != nullptr; },
            "the path of a currency (it is left out)"))
      continue;
    // Unlike a bad currency, a bad amount keeps the requirement, with 1 as its fallback.
    ir.ReadWhole("requiredAmount", cost.requiredAmount, 1, 1, kMaxAmount);
    d.unlockTruckCostItems.push_back(cost);
  }
}
