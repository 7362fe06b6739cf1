/*
 * Fills a BeeTuning from JSON, one field at a time, on top of the defaults its members start with.
 * from_json passes each key to Field, whose reader either returns a complete value or throws; a
 * throw is logged and costs only that field. The small readers (V3, Source, Shop, Rates) hold the
 * range rules and signal a broken one by throwing, so they must run inside Field. Shops have to be
 * read before their rates, because the rate checks count the shop's prices.
 */
#include "scenes/bee/BeeTuning.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/runtime/Log.h"

namespace islehaul::bee {
namespace {
using nlohmann::json;

// Fewer than three numbers, or one that is not a number, throws; entries past the third are
// ignored.
engine::Vec3 V3(const json& j) {
  return engine::Vec3(j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>());
}

// Reads one field; a bad value is logged and the default stays.
template <class T, class F>
void Field(const json& j, const char* key, T& out, F read) {
  if (!j.contains(key)) return;
  try {
    // The reader builds the whole value before the assignment, so a throw halfway leaves `out`
    // untouched. It also means one bad entry rejects its whole list: a single source with 0 hit
    // points keeps the default for all sources. An absent key returns above without a log line.
    out = read(j.at(key));
  } catch (const std::exception& e) {
    engine::Log::Warningf("BeeColony tuning: field \"{}\" is not valid ({}); the default is kept", key, e.what());
  }
}
// For values with no rule beyond their type.
template <class T>
void Plain(const json& j, const char* key, T& out) {
  Field(j, key, out, [](const json& v) { return v.get<T>(); });
}

// Only the position is required; kind and hit points fall back to the struct's defaults, but a
// value that is present must pass its check.
SourceSpot Source(const json& j) {
  SourceSpot s;
  s.kind = j.value("kind", s.kind);
  if (s.kind != "flower" && s.kind != "plant" && s.kind != "rock")
    throw std::invalid_argument("unknown source kind " + s.kind);
  s.position = V3(j.at("position"));
  s.hp = j.value("hp", s.hp);
  if (s.hp < 1) throw std::invalid_argument("a source needs at least 1 hit point");
  return s;
}
std::vector<SourceSpot> Sources(const json& j) {
  std::vector<SourceSpot> out;
  for (const json& s : j) out.push_back(Source(s));
  return out;
}
std::vector<engine::Vec3> Points(const json& j) {
  std::vector<engine::Vec3> out;
  for (const json& p : j) out.push_back(V3(p));
  return out;
}
// The number of prices is the number of levels the shop sells, which Rates relies on.
ShopPlan Shop(const json& j) {
  ShopPlan s;
  s.position = V3(j.at("position"));
  s.label = j.value("label", s.label);
  s.boughtLabel = j.value("boughtLabel", s.boughtLabel);
  s.maxLabel = j.value("maxLabel", s.maxLabel);
  s.prices = j.at("prices").get<std::vector<int>>();
  if (s.prices.empty()) throw std::invalid_argument("a shop needs at least one level");
  for (int p : s.prices)
    if (p <= 0) throw std::invalid_argument("prices are above 0");
  return s;
}
template <class T>
std::vector<T> Rates(const json& j, size_t levels) {
  auto v = j.get<std::vector<T>>();
  // Extra rates are allowed, missing ones are not: a shop with 3 prices accepts 3 or 4 rates and
  // refuses 2.
  if (v.size() < levels) throw std::invalid_argument("one rate per shop level is needed");
  return v;
}
}  // namespace

void from_json(const json& j, BeeTuning& t) {
  Field(j, "queen", t.queen, [](const json& q) {
    // Starts from a fresh plan, so keys left out keep their defaults. One bad value drops the
    // whole plan: a capacity of 0 beside a moveSpeed of 9 leaves the speed at 7 too.
    QueenPlan s;
    s.workerCount = q.value("workerCount", s.workerCount);
    s.capacity = q.value("capacity", s.capacity);
    s.seekingRadius = q.value("seekingRadius", s.seekingRadius);
    s.spawnSpeed = q.value("spawnSpeed", s.spawnSpeed);
    s.moveSpeed = q.value("moveSpeed", s.moveSpeed);
    if (s.workerCount < 0 || s.capacity < 1 || s.seekingRadius <= 0.0f || s.spawnSpeed <= 0.0f || s.moveSpeed <= 0.0f)
      throw std::invalid_argument("queen values are out of range");
    return s;
  });
  Plain(j, "startCoins", t.startCoins);
  Field(j, "sources", t.sources, Sources);
  Field(j, "eggBoxes", t.eggBoxes, [](const json& a) {
    std::vector<EggBoxSpot> out;
    // All three points are required in each entry.
    for (const json& e : a) out.push_back({V3(e.at("position")), V3(e.at("gathering")), V3(e.at("storage"))});
    return out;
  });
  Field(j, "storageBox", t.storageBox, V3);
  Plain(j, "storageMax", t.storageMax);
  Field(j, "net", t.net, V3);
  Plain(j, "netMax", t.netMax);
  Plain(j, "netMinions", t.netMinions);
  Field(j, "stalls", t.stalls, [](const json& a) {
    auto p = Points(a);
    // The stalls are known by position in the list, so both the count and the order matter.
    if (p.size() != 4) throw std::invalid_argument("four stalls: seed, pollen, rock, metal");
    return p;
  });
  Field(j, "capacityShop", t.capacityShop, Shop);
  Field(j, "radiusShop", t.radiusShop, Shop);
  Field(j, "speedShop", t.speedShop, Shop);
  // Uses the price list as it stands now, so this must stay below the shops. If the shop was
  // refused, its default list is empty and a rate list of any length passes.
  Field(j, "capRate", t.capRate, [&](const json& v) { return Rates<int>(v, t.capacityShop.prices.size()); });
  Field(j, "radiusRate", t.radiusRate, [&](const json& v) { return Rates<float>(v, t.radiusShop.prices.size()); });
  Field(j, "spawnSpeedRate", t.spawnSpeedRate,
        [&](const json& v) { return Rates<float>(v, t.speedShop.prices.size()); });
  Field(j, "plots", t.plots, Points);
  Plain(j, "plotDuration", t.plotDuration);
  Field(j, "generators", t.generators, Points);
  Plain(j, "generatorDuration", t.generatorDuration);
  Field(j, "coins", t.coins, Points);
  Field(j, "tiles", t.tiles, [](const json& a) {
    std::vector<TilePlan> out;
    for (const json& e : a) {
      TilePlan tile;
      tile.position = V3(e.at("position"));
      if (e.contains("reveal")) tile.reveal = Sources(e.at("reveal"));
      // Without this key the optional stays empty, which marks a tile that brings no egg box.
      if (e.contains("eggBox")) tile.eggBox = V3(e.at("eggBox"));
      if (e.contains("eggStorage")) tile.eggStorage = V3(e.at("eggStorage"));
      out.push_back(std::move(tile));
    }
    return out;
  });
  Field(j, "landCosts", t.landCosts, [](const json& a) {
    std::vector<DataSettings::LandCost> out;
    for (const json& c : a) {
      DataSettings::LandCost cost;
      cost.baseCost = c.at("baseCost").get<int>();
      cost.costIncrement = c.at("costIncrement").get<int>();
      // The first price must be above 0, while an increment of 0 is allowed and keeps the price
      // flat.
      if (cost.baseCost <= 0 || cost.costIncrement < 0) throw std::invalid_argument("land prices are above 0");
      out.push_back(cost);
    }
    return out;
  });
  Plain(j, "tutorialEnabled", t.tutorialEnabled);
  Field(j, "hints", t.hints, [](const json& a) {
    std::vector<HintPlan> out;
    for (const json& h : a) {
      HintPlan s;
      s.id = h.at("id").get<std::string>();
      s.text = h.at("text").get<std::string>();
      s.displayDuration = h.value("displayDuration", 0.0f);
      s.seq = h.value("seq", 0);
      if (s.seq < 0 || s.seq > 5) throw std::invalid_argument("step kind 0 to 5");
      out.push_back(s);
    }
    return out;
  });
}

// Returns a copy, so a caller may change its tuning without touching the loaded asset.
BeeTuning BeeTuning::Load() {
  if (const BeeTuning* t = engine::AssetStore::Load<BeeTuning>(kPath)) return *t;
  engine::Log::Warning("BeeColony tuning is missing; the colony starts with its defaults");
  return BeeTuning{};
}

}  // namespace islehaul::bee
