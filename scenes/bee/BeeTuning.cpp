/*
 * Reads the colony's tuning from JSON into a BeeTuning that already holds its defaults. from_json
 * goes through the keys one by one with Field, which catches what the readers throw, so a bad
 * value costs that one key and the rest is still read. The readers (Number, List, V3, Source,
 * Shop, Rates) check type, range and size and throw on the first problem. Order matters in one
 * place: the shops are read before the rates that are measured against them. Load returns a copy
 * of the loaded asset or plain defaults.
 */
#include "scenes/bee/BeeTuning.h"

#include <fmt/format.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <type_traits>

#include "engine/assets/AssetStore.h"
#include "engine/runtime/JsonInput.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/LogText.h"

namespace islehaul::bee {
namespace {
using nlohmann::json;

// Bounds that keep the colony playable and its arithmetic within its types: counts
// of things the scene creates, amounts and prices, and coordinates on the island.
constexpr int kMaxCount = 1000;
// Even a full list of 1000 entries at this limit sums to 1,000,000,000, which fits a 32-bit int.
constexpr int kMaxAmount = 1'000'000;
constexpr float kMaxCoordinate = 100000.0f;
constexpr size_t kMaxEntries = 1000;

// A number within [low, high]; throws saying what is wrong (never converts out of range).
template <class T>
T Number(const json& v, T low, T high) {
  // Both readers report through a text that is empty on success, so one test at the end serves
  // whole numbers and decimals.
  T out{};
  std::string problem;
  if constexpr (std::is_integral_v<T>) {
    problem = engine::ReadJsonWhole(v, out, low, high);
  } else {
    // This reader takes no bounds, unlike the whole-number one, so the range is tested separately.
    // Both ends are allowed values.
    problem = engine::ReadJsonDecimal(v, out);
    if (problem.empty() && (out < low || out > high)) problem = fmt::format("{} is outside {} to {}", out, low, high);
  }
  if (!problem.empty()) throw std::invalid_argument(problem);
  return out;
}
template <class T>
T Number(const json& v) {
  // lowest() and not min(): for floating types min() is the smallest positive number and would
  // refuse zero and negatives.
  return Number<T>(v, std::numeric_limits<T>::lowest(), std::numeric_limits<T>::max());
}
// An optional number of an object: `fallback` when the key is absent.
template <class T>
T Optional(const json& j, const char* key, T fallback, T low, T high) {
  // Only an absent key gives the fallback. A key that is present but wrong throws, and the
  // enclosing Field then drops the whole object or list.
  return j.contains(key) ? Number<T>(j.at(key), low, high) : fallback;
}
// Returns its own argument, so callers can loop over it without a copy. The size is tested before
// an element is read.
const json& List(const json& j) {
  if (!j.is_array()) throw std::invalid_argument(std::string("expected a list, but is ") + j.type_name());
  if (j.size() > kMaxEntries) throw std::invalid_argument(fmt::format("more than {} entries", kMaxEntries));
  return j;
}

// at() throws when the value is not an array or has fewer than three elements. Further elements
// are ignored: [1, 2, 3, 4] gives (1, 2, 3).
engine::Vec3 V3(const json& j) {
  return engine::Vec3(Number<float>(j.at(0), -kMaxCoordinate, kMaxCoordinate),
                      Number<float>(j.at(1), -kMaxCoordinate, kMaxCoordinate),
                      Number<float>(j.at(2), -kMaxCoordinate, kMaxCoordinate));
}

// Reads one field; a bad value is logged and the default stays.
template <class T, class F>
void Field(const json& j, const char* key, T& out, F read) {
  // An absent key is normal and is not logged.
  if (!j.contains(key)) return;
  try {
    // The new value is complete before it is assigned, so a throw leaves `out` untouched. One bad
    // source in a list of ten therefore drops all ten.
    out = read(j.at(key));
  } catch (const std::exception& e) {
    engine::Log::Warningf("BeeColony tuning: field \"{}\" is not valid ({}); the default is kept", key,
                          engine::ShortErrorText(e));
  }
}
template <class T>
void Plain(const json& j, const char* key, T& out) {
  Field(j, key, out, [](const json& v) {
    // bool counts as arithmetic in C++, so it is excluded here and read with get, which throws for
    // anything but true or false.
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
      return Number<T>(v);
    else
      return v.get<T>();
  });
}
template <class T>
void Amount(const json& j, const char* key, T& out, T low, T high) {
  Field(j, key, out, [&](const json& v) { return Number<T>(v, low, high); });
}

SourceSpot Source(const json& j) {
  SourceSpot s;
  // Without a "kind" the spot stays a flower, while the position below has no fallback and throws
  // when absent.
  s.kind = j.value("kind", s.kind);
  if (s.kind != "flower" && s.kind != "plant" && s.kind != "rock")
    throw std::invalid_argument("unknown source kind " + engine::ShortForLog(s.kind));
  s.position = V3(j.at("position"));
  s.hp = Optional(j, "hp", s.hp, 1, kMaxAmount);
  if (s.hp < 1) throw std::invalid_argument("a source needs at least 1 hit point");
  return s;
}
std::vector<SourceSpot> Sources(const json& j) {
  std::vector<SourceSpot> out;
  for (const json& s : List(j)) out.push_back(Source(s));
  return out;
}
std::vector<engine::Vec3> Points(const json& j) {
  std::vector<engine::Vec3> out;
  for (const json& p : List(j)) out.push_back(V3(p));
  return out;
}
ShopPlan Shop(const json& j) {
  ShopPlan s;
  s.position = V3(j.at("position"));
  s.label = j.value("label", s.label);
  s.boughtLabel = j.value("boughtLabel", s.boughtLabel);
  s.maxLabel = j.value("maxLabel", s.maxLabel);
  // The number of prices is the number of levels, so an empty list is refused below. A price of 0
  // is refused as well.
  for (const json& p : List(j.at("prices"))) s.prices.push_back(Number<int>(p, 1, kMaxAmount));
  if (s.prices.empty()) throw std::invalid_argument("a shop needs at least one level");
  return s;
}
template <class T>
std::vector<T> Rates(const json& j, size_t levels) {
  std::vector<T> v;
  for (const json& r : List(j)) v.push_back(Number<T>(r, T(0), T(kMaxAmount)));
  // Surplus rates are accepted: with three prices, four rates pass and two throw.
  if (v.size() < levels) throw std::invalid_argument("one rate per shop level is needed");
  return v;
}
}  // namespace

void from_json(const json& j, BeeTuning& t) {
  Field(j, "queen", t.queen, [](const json& q) {
    QueenPlan s;
    s.workerCount = Optional(q, "workerCount", s.workerCount, 0, kMaxCount);
    s.capacity = Optional(q, "capacity", s.capacity, 1, kMaxAmount);
    s.seekingRadius = Optional(q, "seekingRadius", s.seekingRadius, 0.0f, kMaxCoordinate);
    s.spawnSpeed = Optional(q, "spawnSpeed", s.spawnSpeed, 0.0f, kMaxCoordinate);
    s.moveSpeed = Optional(q, "moveSpeed", s.moveSpeed, 0.0f, kMaxCoordinate);
    // The lower bounds above are inclusive and let 0 through; this strict test is what refuses a
    // radius or speed of 0.
    if (s.workerCount < 0 || s.capacity < 1 || s.seekingRadius <= 0.0f || s.spawnSpeed <= 0.0f || s.moveSpeed <= 0.0f)
      throw std::invalid_argument("queen values are out of range");
    return s;
  });
  Amount(j, "startCoins", t.startCoins, 0, kMaxAmount);
  Field(j, "sources", t.sources, Sources);
  Field(j, "eggBoxes", t.eggBoxes, [](const json& a) {
    std::vector<EggBoxSpot> out;
    // All three points are required; a box without one of them drops the whole list.
    for (const json& e : List(a)) out.push_back({V3(e.at("position")), V3(e.at("gathering")), V3(e.at("storage"))});
    return out;
  });
  Field(j, "storageBox", t.storageBox, V3);
  Amount(j, "storageMax", t.storageMax, 1, kMaxAmount);
  Field(j, "net", t.net, V3);
  Amount(j, "netMax", t.netMax, 1, kMaxAmount);
  Amount(j, "netMinions", t.netMinions, 0, kMaxCount);
  Field(j, "stalls", t.stalls, [](const json& a) {
    auto p = Points(a);
    // The position in the list decides which currency a stall belongs to, so any other count keeps
    // the default row of four.
    if (p.size() != 4) throw std::invalid_argument("four stalls: seed, pollen, rock, metal");
    return p;
  });
  Field(j, "capacityShop", t.capacityShop, Shop);
  Field(j, "radiusShop", t.radiusShop, Shop);
  Field(j, "speedShop", t.speedShop, Shop);
  // The three rate lists must be read after the shops: the count they need is the number of prices
  // held at this moment.
  Field(j, "capRate", t.capRate, [&](const json& v) { return Rates<int>(v, t.capacityShop.prices.size()); });
  Field(j, "radiusRate", t.radiusRate, [&](const json& v) { return Rates<float>(v, t.radiusShop.prices.size()); });
  Field(j, "spawnSpeedRate", t.spawnSpeedRate,
        [&](const json& v) { return Rates<float>(v, t.speedShop.prices.size()); });
  Field(j, "plots", t.plots, Points);
  Amount(j, "plotDuration", t.plotDuration, 0.0f, 86400.0f);
  Field(j, "generators", t.generators, Points);
  Amount(j, "generatorDuration", t.generatorDuration, 0.0f, 86400.0f);
  Field(j, "coins", t.coins, Points);
  Field(j, "tiles", t.tiles, [](const json& a) {
    std::vector<TilePlan> out;
    for (const json& e : List(a)) {
      TilePlan tile;
      tile.position = V3(e.at("position"));
      tile.tier = Optional(e, "tier", tile.tier, 1, kMaxCount);
      if (e.contains("reveal")) tile.reveal = Sources(e.at("reveal"));
      // The optional stays empty without the key, which marks a tile that brings no egg box.
      if (e.contains("eggBox")) tile.eggBox = V3(e.at("eggBox"));
      if (e.contains("eggStorage")) tile.eggStorage = V3(e.at("eggStorage"));
      out.push_back(std::move(tile));
    }
    return out;
  });
  Field(j, "landCosts", t.landCosts, [](const json& a) {
    std::vector<DataSettings::LandCost> out;
    for (const json& c : List(a)) {
      DataSettings::LandCost cost;
      cost.baseCost = Number<int>(c.at("baseCost"), 1, kMaxAmount);
      // An increment of 0 is allowed, whereas a base cost of 0 is not.
      cost.costIncrement = Number<int>(c.at("costIncrement"), 0, kMaxAmount);
      out.push_back(cost);
    }
    return out;
  });
  Plain(j, "tutorialEnabled", t.tutorialEnabled);
  Field(j, "hints", t.hints, [](const json& a) {
    std::vector<HintPlan> out;
    for (const json& h : List(a)) {
      HintPlan s;
      s.id = h.at("id").get<std::string>();
      s.text = h.at("text").get<std::string>();
      // Zero and negative durations are accepted; only the upper end is limited.
      s.displayDuration = Optional(h, "displayDuration", 0.0f, std::numeric_limits<float>::lowest(), 86400.0f);
      s.seq = Optional(h, "seq", 0, 0, 5);
      out.push_back(s);
    }
    return out;
  });
}

BeeTuning BeeTuning::Load() {
  // Returned by value, so changes made by the caller do not reach the stored asset.
  if (const BeeTuning* t = engine::AssetStore::Load<BeeTuning>(kPath)) return *t;
  engine::Log::Warning("BeeColony tuning is missing; the colony starts with its defaults");
  return BeeTuning{};
}

}  // namespace islehaul::bee
