// The colony's frame cost: the ant colony scene with 300 workers at work among 500
// food heaps, the hole's range widened so that every worker has food to fetch, and
// the upkeep keeping the field at 500 around the hole. One headless frame: logic,
// physics, navigation, crumbs. Goal: 3 ms a frame on one core.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/assets/AssetStore.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/scene/App.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "game/modes/ant/AntResourceManager.h"
#include "game/modes/ant/AntWorker.h"
#include "game/modes/ant/HoleSpawner.h"
#include "game/wallet/Currency.h"
#include "scenes/Scenes.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

struct Colony {
  std::unique_ptr<engine::App> app = std::make_unique<engine::App>();
  HoleSpawner* hole = nullptr;
  AntResourceManager* field = nullptr;
  Currency* food = nullptr;

  Colony(int workers, int heaps, float range) {
    engine::Log::SetPrinting(false);
    engine::Random::InitState(11);
    engine::AssetStore::SetRoot(GAME_ASSETS_DIR);
    engine::SceneLoader::Instance().Clear();
    islehaul::RegisterScenes();
    if (!app->LoadScene("AntColony")) return;
    app->Frame(kFrame);
    hole = HoleSpawner::Instance();
    field = AntResourceManager::Instance();
    if (!hole || !field) return;
    // A store that never fills: a full one would keep the workers in the hole.
    food = engine::AssetStore::Load<Currency>("Ant/Currency/Food");
    if (food) food->SetMax(1 << 30);
    engine::SceneObject* rangeObject = engine::World::Current().GetActiveScene().FindByPath("Hole/Range");
    auto* sphere = rangeObject ? rangeObject->GetComponent<engine::SphereCollider>() : nullptr;
    if (!sphere || !food) {
      hole = nullptr;  // not the colony this measures
      return;
    }
    sphere->SetRadius(range);
    // A wide field, kept full by the upkeep: heaps taken apart make room for new ones.
    field->_spawnRange = engine::Vec2(4.0f, 2.0f * range);
    field->_minResourceDist = 2.4f;
    field->_minResourceCount = heaps;
    while (field->ResourceCount() < heaps && field->SpawnResource()) {
    }
    for (int i = static_cast<int>(hole->_workers.size()); i < workers; ++i) hole->SpawnWorker();
  }
  ~Colony() {
    app.reset();
    engine::AssetStore::ResetForTests();
    engine::AssetStore::SetRoot({});
  }

  int Out() const {
    int n = 0;
    for (const auto& w : hole->_workers)
      if (w && !w->IsInHole()) ++n;
    return n;
  }
};

void BM_ColonyFrame300Workers500Heaps(benchmark::State& state) {
  Colony colony(300, 500, 30.0f);
  if (!colony.hole) {
    state.SkipWithError("the ant colony scene, its range or its food currency is missing");
    return;
  }
  // Into steady work: everyone out on trips, heaps shrinking, crumbs flying.
  for (int f = 0; f < 60 * 20; ++f) colony.app->Frame(kFrame);
  const int before = colony.food ? colony.food->Amount() : 0;
  int frames = 0;
  for (auto _ : state) {
    colony.app->Frame(kFrame);
    ++frames;
  }
  // Proof of work: units stored per second of game time while timed.
  if (colony.food && frames > 0)
    state.counters["unitsPerSecond"] = (colony.food->Amount() - before) / (static_cast<double>(frames) * kFrame);
  state.counters["workers"] = static_cast<double>(colony.hole->WorkerCount());
  state.counters["out"] = static_cast<double>(colony.Out());
  state.counters["heaps"] = static_cast<double>(colony.field->ResourceCount());
  state.counters["inRange"] = static_cast<double>(colony.hole->ResourcesInRangeCount());
}
BENCHMARK(BM_ColonyFrame300Workers500Heaps)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
