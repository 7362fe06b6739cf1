/*
 * Fills a DataSettings from JSON, checking numbers against a lower bound and replacing a bad one
 * with its counterpart from a record built in code. That safe record has two uses: from_json takes
 * single fields from it, and InstanceOrSafe returns it whole when there is no asset. Land tiers,
 * resource nodes and upgrades each have a helper that reads one nested object. The unlock list has
 * no safe counterpart, so it is read entry by entry and may end up empty.
 */
#include "game/core/DataSettings.h"

#include "game/core/Currency.h"
#include "game/core/TuningReader.h"

// With the table {0, 40, 90, 180, 350}, level 2 costs 90, while level 5 and above cost 350. A
// negative level also takes the last price.
int DataSettings::UpgradeCost::GetCost(int level) const {
  if (cost.empty()) return 0;  // the loader never leaves a table empty
  if (level >= 0 && static_cast<size_t>(level) < cost.size()) return cost[static_cast<size_t>(level)];
  return cost.back();
}

namespace {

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
  // The five tiers are separate members, so this array of pointers lets one loop fill them. Its
  // order must match base and step: i = 2 gives land_tier_3 a base cost of 300, tier 3 and an
  // increment of 60.
  DataSettings::LandCost* tiers[5] = {&d->land_tier_1, &d->land_tier_2, &d->land_tier_3, &d->land_tier_4,
                                      &d->land_tier_5};
  for (int i = 0; i < 5; ++i) {
    tiers[i]->baseCost = base[i];
    tiers[i]->tier = i + 1;
    tiers[i]->costIncrement = step[i];
  }
  // The inner braces fill the Res base: 60 hit points, 3 pieces dropped, 20 seconds to respawn.
  d->woodRes_lvl_1 = {{60, 3, 20.0f}};
  d->woodRes_lvl_2 = {{120, 5, 30.0f}};
  d->stoneRes_lvl_1 = {{200, 4, 40.0f}};
  d->moveSpeed.maxLevel = 5;
  // Index 0 is a placeholder, so the usable prices sit at indices 1 to 4. The other upgrade tables
  // follow the same layout, with as many entries as maxLevel.
  d->moveSpeed.cost = {0, 40, 90, 180, 350};
  d->moveSpeed.baseValue = 100;
  d->moveSpeed.valueIncrement = 15;
  d->capacity.maxLevel = 6;
  d->capacity.cost = {0, 30, 70, 150, 300, 600};
  // GameManager also uses this value as the starting max of both wood and rock.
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

auto Positive = [](const float& v) { return v > 0.0f; };
// The bound is captured by value, so the returned check stays valid after this call has ended.
auto AtLeast(int low) {
  return std::function<bool(const int&)>([low](const int& v) { return v >= low; });
}
std::string AtLeastText(int low) { return std::to_string(low) + " or more"; }

// Each field falls back on its own: a tier with a negative baseCost gets the safe one but keeps
// its valid costIncrement.
void ReadLand(const TuningReader& parent, std::string_view key, DataSettings::LandCost& out,
              const DataSettings::LandCost& safe) {
  TuningReader r = parent.Child(key);
  r.Read<int>("baseCost", out.baseCost, safe.baseCost, AtLeast(0), AtLeastText(0));
  r.Read<int>("tier", out.tier, safe.tier, AtLeast(0), AtLeastText(0));
  r.Read<int>("costIncrement", out.costIncrement, safe.costIncrement, AtLeast(0), AtLeastText(0));
}

// Works on the base type Res, so tree and rock records share the same checks.
void ReadRes(const TuningReader& parent, std::string_view key, DataSettings::Res& out, const DataSettings::Res& safe) {
  TuningReader r = parent.Child(key);
  // maxHp 0 is allowed: such a node starts dead and respawns.
  r.Read<int>("maxHp", out.maxHp, safe.maxHp, AtLeast(0), AtLeastText(0));
  r.Read<int>("dropAmount", out.dropAmount, safe.dropAmount, AtLeast(0), AtLeastText(0));
  r.Read<float>(
      "respawnTime", out.respawnTime, safe.respawnTime, [](const float& v) { return v >= 0.0f; }, "0 or more seconds");
}

// maxLevel and the length of the price list are checked separately and not against each other. If
// the list is the shorter one, GetCost repeats its last price for the levels beyond it.
void ReadUpgrade(const TuningReader& parent, std::string_view key, DataSettings::UpgradeCost& out,
                 const DataSettings::UpgradeCost& safe) {
  TuningReader r = parent.Child(key);
  r.Read<int>("maxLevel", out.maxLevel, safe.maxLevel, AtLeast(1), AtLeastText(1));
  // The list is accepted or replaced as a whole. For moveSpeed, {0, 40, -5} is rejected because of
  // its last entry and becomes {0, 40, 90, 180, 350}.
  r.Read<std::vector<int>>(
      "cost", out.cost, safe.cost,
      [](const std::vector<int>& c) {
        if (c.empty()) return false;
        for (int v : c)
          if (v < 0) return false;
        return true;
      },
      "a non-empty list of prices of 0 or more");
  r.Read<int>("baseValue", out.baseValue, safe.baseValue, AtLeast(0), AtLeastText(0));
  r.Read<int>("valueIncrement", out.valueIncrement, safe.valueIncrement, AtLeast(0), AtLeastText(0));
}

}  // namespace

// The record is built on the first call and never deleted, so the reference stays valid for the
// whole run.
const DataSettings& DataSettings::SafeValues() {
  static const DataSettings* safe = MakeSafeValues();
  return *safe;
}

const DataSettings& DataSettings::InstanceOrSafe() {
  if (const DataSettings* d = Instance()) return *d;
  return SafeValues();
}

void from_json(const nlohmann::json& j, DataSettings& d) {
  const DataSettings& safe = DataSettings::SafeValues();
  TuningReader r(j, TuningReader::FileOf(d.GetPath()));
  r.Read<float>("truckSpeed", d.truckSpeed, safe.truckSpeed, Positive, "more than 0");
  r.Read<float>("truckRadius", d.truckRadius, safe.truckRadius, Positive, "more than 0");
  r.Read<int>("baseWorkerDamage", d.baseWorkerDamage, safe.baseWorkerDamage, AtLeast(1), AtLeastText(1));
  r.Read<float>("workerMoveSpeed", d.workerMoveSpeed, safe.workerMoveSpeed, Positive, "more than 0");
  r.Read<int>("initCoin", d.initCoin, safe.initCoin, AtLeast(0), AtLeastText(0));
  r.Read<int>("initWood", d.initWood, safe.initWood, AtLeast(0), AtLeastText(0));
  r.Read<int>("coinPerWood", d.coinPerWood, safe.coinPerWood, AtLeast(0), AtLeastText(0));
  r.Read<int>("initRock", d.initRock, safe.initRock, AtLeast(0), AtLeastText(0));
  r.Read<int>("coinPerRock", d.coinPerRock, safe.coinPerRock, AtLeast(0), AtLeastText(0));
  ReadLand(r, "land_tier_1", d.land_tier_1, safe.land_tier_1);
  ReadLand(r, "land_tier_2", d.land_tier_2, safe.land_tier_2);
  ReadLand(r, "land_tier_3", d.land_tier_3, safe.land_tier_3);
  ReadLand(r, "land_tier_4", d.land_tier_4, safe.land_tier_4);
  ReadLand(r, "land_tier_5", d.land_tier_5, safe.land_tier_5);
  ReadRes(r, "woodRes_lvl_1", d.woodRes_lvl_1, safe.woodRes_lvl_1);
  ReadRes(r, "woodRes_lvl_2", d.woodRes_lvl_2, safe.woodRes_lvl_2);
  ReadRes(r, "stoneRes_lvl_1", d.stoneRes_lvl_1, safe.stoneRes_lvl_1);
  ReadUpgrade(r, "moveSpeed", d.moveSpeed, safe.moveSpeed);
  ReadUpgrade(r, "capacity", d.capacity, safe.capacity);
  ReadUpgrade(r, "workerAmount", d.workerAmount, safe.workerAmount);
  ReadUpgrade(r, "tool", d.tool, safe.tool);
  // ReadUpgrade accepts a baseValue of 0, which suits the other upgrades but not the truck's load,
  // hence this stricter second test. Negative values were already replaced there, so only 0 gets
  // this far, and it becomes 8.
  if (d.capacity.baseValue < 1) {
    r.Report("capacity.baseValue", "is 0, but the truck must hold at least 1 piece");
    d.capacity.baseValue = safe.capacity.baseValue;
  }

  // Requirements one by one: a bad one is left out, the others stay.
  d.unlockTruckCostItems.clear();
  // find also returns end() when j is not an object, so that case is reported as missing too.
  // Either way the list stays empty, as it was cleared above.
  auto items = j.find("unlockTruckCostItems");
  if (items == j.end() || !items->is_array()) {
    r.Report("unlockTruckCostItems", items == j.end() ? "is missing" : "must be a list");
    return;
  }
  for (size_t i = 0; i < items->size(); ++i) {
    std::string key = "unlockTruckCostItems[" + std::to_string(i) + "]";
    const nlohmann::json& item = (*items)[i];
    if (!item.is_object()) {
      r.Report(key, "must be an object; it is left out");
      continue;
    }
    TuningReader ir(item, r.GetFile(), key);
    DataSettings::UnlockCost cost;
    // Without its currency a requirement could never be met: it is left out.
    if (!ir.Read<Currency*>(
            "requiredCurrency", cost.requiredCurrency, nullptr, [](Currency* const& c) { return c != nullptr; },
            "the path of a currency (it is left out)"))
      continue;
    // A bad amount falls back to 1 and the requirement stays, unlike a bad currency, which drops
    // the entry.
    ir.Read<int>("requiredAmount", cost.requiredAmount, 1, AtLeast(1), AtLeastText(1));
    d.unlockTruckCostItems.push_back(cost);
  }
}
