/*
 * Supplies the ant colony's settings, from a loaded asset or from a built-in table. Reading goes
 * section by section through child readers, each value with its own range and the
 * default-constructed table's value beside it. Pairs of values that must agree are checked once
 * both are read, as no single range can catch them. The kinds come last and hold at least one
 * entry on every way out, so users of the table need not handle an empty list.
 */
#include "scenes/ant/AntColonyTuning.h"

#include <fmt/format.h>

#include "engine/assets/AssetStore.h"
#include "game/core/TuningReader.h"

namespace islehaul::ant {

namespace {
// NaN fails both tests too, since every comparison with it is false.
const auto positive = [](const float& v) { return v > 0.0f; };
const auto fraction = [](const float& v) { return v >= 0.0f && v <= 1.0f; };
}  // namespace

// The store is asked on each call, so the built-in table serves only while the load gives null.
// That table is built once, on the first call that needs it; it keeps the field defaults and adds
// four kinds.
const AntColonyTuning& AntColonyTuning::Get() {
  if (const AntColonyTuning* t = engine::AssetStore::Load<AntColonyTuning>(kPath)) return *t;
  static const AntColonyTuning builtIn = [] {
    AntColonyTuning t;
    t.kinds = {
        {"Apple", 10, 1.7f, 0.45f}, {"Cookie", 8, 1.6f, 0.4f}, {"Cheese", 12, 1.5f, 0.45f}, {"Sugar", 6, 1.0f, 0.5f}};
    return t;
  }();
  return builtIn;
}

void from_json(const nlohmann::json& j, AntColonyTuning& t) {
  TuningReader r(j, TuningReader::FileOf(t.GetPath()));
  const AntColonyTuning d;
  {
    TuningReader h = r.Child("hole");
    h.Read<float>("moveSpeed", t.hole.moveSpeed, d.hole.moveSpeed, positive, "above 0");
    h.Read<float>("rimSize", t.hole.rimSize, d.hole.rimSize, positive, "above 0");
    h.Read<float>("houseRadius", t.hole.houseRadius, d.hole.houseRadius, positive, "above 0");
    h.Read<float>("detectRange", t.hole.detectRange, d.hole.detectRange, positive, "above 0");
    h.Read<float>("rotationSpeed", t.hole.rotationSpeed, d.hole.rotationSpeed, positive, "above 0");
    h.Read<float>("groundHalfSize", t.hole.groundHalfSize, d.hole.groundHalfSize, positive, "above 0");
    // Both values can pass on their own and still clash: rimSize 3 with houseRadius 2 is reported
    // and the radius becomes 3.5. Equal values are accepted.
    if (t.hole.houseRadius < t.hole.rimSize) {
      h.Report("houseRadius", "must reach at least to the rim (rimSize)");
      t.hole.houseRadius = t.hole.rimSize + 0.5f;
    }
  }
  {
    TuningReader w = r.Child("workers");
    w.ReadWhole("start", t.workers.start, d.workers.start, 0, AntColonyTuning::kMaxStartWorkers);
    w.Read<float>("speed", t.workers.speed, d.workers.speed, positive, "above 0");
    w.Read<float>("acceleration", t.workers.acceleration, d.workers.acceleration, positive, "above 0");
    w.Read<float>("pickupDuration", t.workers.pickupDuration, d.workers.pickupDuration, positive, "above 0");
    w.Read<float>(
        "stoppingDistance", t.workers.stoppingDistance, d.workers.stoppingDistance,
        [](const float& v) { return v >= 0.0f; }, "0 or more");
    w.Read<float>("maxIdleTimer", t.workers.maxIdleTimer, d.workers.maxIdleTimer, positive, "above 0");
  }
  {
    TuningReader f = r.Child("field");
    f.ReadWhole("minResourceCount", t.field.minResourceCount, d.field.minResourceCount, 0,
                AntColonyTuning::kMaxResourceCount);
    f.Read<float>(
        "spawnInner", t.field.spawnInner, d.field.spawnInner, [](const float& v) { return v >= 0.0f; }, "0 or more");
    f.Read<float>("spawnOuter", t.field.spawnOuter, d.field.spawnOuter, positive, "above 0");
    f.Read<float>("minResourceDist", t.field.minResourceDist, d.field.minResourceDist, positive, "above 0");
    // An inner radius of 12 with an outer of 10 leaves no ring to spawn in. The whole section goes
    // back to its defaults, the count and the spacing included, so the four values stay a matching
    // set. Equal radii pass.
    if (t.field.spawnOuter < t.field.spawnInner) {
      f.Report("spawnOuter", "must not be below spawnInner");
      t.field = d.field;
    }
  }
  {
    TuningReader s = r.Child("store");
    s.Read<std::string>(
        "currency", t.store.currency, d.store.currency, [](const std::string& v) { return !v.empty(); },
        "a currency asset path");
    s.ReadWhole("startCapacity", t.store.startCapacity, d.store.startCapacity, 1, AntColonyTuning::kMaxAmount);
    s.ReadWhole("workerPrice", t.store.workerPrice, d.store.workerPrice, 1, AntColonyTuning::kMaxAmount);
    s.ReadWhole("capacityPrice", t.store.capacityPrice, d.store.capacityPrice, 1, AntColonyTuning::kMaxAmount);
    s.ReadWhole("capacityStep", t.store.capacityStep, d.store.capacityStep, 1, AntColonyTuning::kMaxAmount);
    s.Read<float>(
        "capacityStepRate", t.store.capacityStepRate, d.store.capacityStepRate,
        [](const float& v) { return v >= 0.0f; }, "0 or more");
    s.Read<float>("showDuration", t.store.showDuration, d.store.showDuration, positive, "above 0");
  }
  // The loop below only appends, so kinds already in the table would otherwise stay in front of
  // the ones read.
  t.kinds.clear();
  const auto it = j.find("kinds");
  if (it == j.end() || !it->is_array() || it->empty()) {
    r.Report("kinds", "must be a non-empty list");
    t.kinds = {{"Apple", 10, 1.7f, 0.45f}};
    return;
  }
  // Too long a list is reported but not refused; the loop's own bound does the cutting, and the
  // surplus entries are never looked at.
  if (it->size() > AntColonyTuning::kMaxKinds)
    r.Report("kinds", fmt::format("lists {} kinds; the first {} are read", it->size(), AntColonyTuning::kMaxKinds));
  for (size_t i = 0; i < it->size() && i < AntColonyTuning::kMaxKinds; ++i) {
    TuningReader k = r.Element((*it)[i], "kinds[" + std::to_string(i) + "]");
    AntColonyTuning::Kind kind;
    // A kind cannot do without a name, so when this read fails the entry is dropped whole, while
    // the fields below have fallbacks. The kinds after it move up, and an index in t.kinds may
    // then differ from the one in the file.
    if (!k.Read<std::string>(
            "name", kind.name, "", [](const std::string& v) { return !v.empty(); }, "a name"))
      continue;
    k.ReadWhole("health", kind.health, 8, 1, AntColonyTuning::kMaxHealth);
    k.Read<float>("size", kind.size, 1.5f, positive, "above 0");
    k.Read<float>("emptyScale", kind.emptyScale, 0.45f, fraction, "within 0 and 1");
    t.kinds.push_back(kind);
  }
  // Reached with nothing when every entry was dropped for its name; the same single kind as for a
  // missing list takes their place.
  if (t.kinds.empty()) t.kinds.push_back({"Apple", 10, 1.7f, 0.45f});
}

}  // namespace islehaul::ant
