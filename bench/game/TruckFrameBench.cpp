// One whole headless frame (logic, physics, navigation) of a test island: the truck,
// 20 workers at work, 300 resource nodes and 50 pieces on the ground. Goal: 2 ms a
// frame, and no heap allocation per frame in steady state beyond what the game's
// own steps create and destroy; allocations are counted with a replaced operator new.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>

#include "engine/assets/AssetStore.h"
#include "engine/navigation/NavSurface.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/scene/App.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueStore.h"
#include "game/bootstrap/GameManager.h"
#include "game/wallet/CurrencyIds.h"
#include "game/wallet/CurrencyManager.h"
#include "tests/game/truck/TruckIsland.h"
#include "tests/support/CountedAllocations.h"

namespace {
using namespace truck_test;
namespace fs = std::filesystem;

bool g_animated = true;  // workers and trees with animation controllers

struct Island {
  fs::path dir;
  DataSettings settings;
  std::unique_ptr<App> app;
  Truck* truck = nullptr;
  WoodCollectorSpawner* spawner = nullptr;

  Island() {
    dir = fs::temp_directory_path() / ("islehaul-truckbench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    DataFolder::SetOverride(dir);
    KeyValueStore::ResetForTests(dir / "prefs.json");
    AssetStore::SetRoot(GAME_ASSETS_DIR);
    AssetStore::ResetForTests();
    Log::SetPrinting(false);
    Random::InitState(3);
    AssetStore::RegisterTemplate("Res/WoodDrop", [](SceneObject& r) { BuildPiece(r, currency_ids::Wood); });
    AssetStore::RegisterTemplate(kWorkerTemplate, [](SceneObject& r) { BuildWorker(r, g_animated); });

    settings.truckSpeed = 8.0f;
    settings.truckRadius = 14.0f;
    settings.workerMoveSpeed = 4.0f;
    settings.baseWorkerDamage = 1;
    // Nodes that outlast the run keep every worker at work; a huge load never fills.
    settings.woodRes_lvl_1 = {};
    settings.woodRes_lvl_1.maxHp = 1000000;
    settings.woodRes_lvl_1.dropAmount = 1;
    settings.woodRes_lvl_1.respawnTime = 5.0f;
    settings.capacity.baseValue = 1000000;
    settings.moveSpeed.baseValue = 100;
    settings.workerAmount.baseValue = 1;
    settings.tool.baseValue = 1;

    app = std::make_unique<App>();
    Currency* wood = CurrencyDB::Instance()->GetCurrencyByID(currency_ids::Wood);
    Currency* rock = CurrencyDB::Instance()->GetCurrencyByID(currency_ids::Rock);
    app->GetWorld().HoldLifecycle();
    auto& gm = SceneObject::Create("GameManager").AddComponent<GameManager>();
    gm.dataSettings = &settings;
    gm.woodCurrency = wood;
    gm.rockCurrency = rock;
    SceneObject::Create("CurrencyManager").AddComponent<CurrencyManager>();

    SceneObject& ground = SceneObject::Create("Ground");
    ground.GetTransform().SetPosition(Vec3(0, -0.5f, 0));
    ground.AddComponent<NavSurface>().SetSize(Vec3(240.0f, 1.0f, 240.0f));

    const TruckParts parts = MakeTruck(Vec3(0.0f), wood, rock, nullptr);
    truck = parts.truck;
    spawner = parts.spawner;

    // 300 trees on a grid 8 units apart; those near the truck are in its reach.
    for (int i = 0; i < 300; ++i) {
      const Vec3 at(-76.0f + 8.0f * static_cast<float>(i % 20), 0.0f, -56.0f + 8.0f * static_cast<float>(i / 20));
      MakeNode<ResourceHolder>("Tree" + std::to_string(i), at + Vec3(4.0f, 0, 4.0f), wood, 1, g_animated);
    }
    app->GetWorld().ReleaseLifecycle(true);
    truck->ResetWorker(20);

    // 50 pieces lying far from the truck, out of every worker's offer range.
    SceneObject* piece = AssetStore::LoadTemplate("Res/WoodDrop");
    for (int i = 0; i < 50; ++i) {
      SceneObject& p = Clone(*piece, Vec3(-90.0f + 3.6f * static_cast<float>(i), 0.5f, 80.0f), math::Identity());
      spawner->AddDropRes(p);
    }
    // Warm up: every worker out and hitting.
    for (int i = 0; i < 600; ++i) app->Frame(kFrame);
  }
  ~Island() {
    app.reset();
    AssetStore::ResetForTests();
    KeyValueStore::ResetForTests();
    DataFolder::SetOverride({});
    fs::remove_all(dir);
  }
  int WorkersAtWork() const {
    int n = 0;
    for (const auto& w : truck->GetWorkers())
      if (w && (w->_isBusy || w->IsVisible())) ++n;
    return n;
  }
};

// Argument 1: with animation controllers, as the game has them; 0: without, to tell
// the controllers' share of the time and of any allocation from the rest.
void BM_TruckIslandFrame(benchmark::State& state) {
  g_animated = state.range(0) != 0;
  Island island;
  long long allocations = 0;
  long long frames = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load(std::memory_order_relaxed);
    island.app->Frame(kFrame);
    allocations += g_allocations.load(std::memory_order_relaxed) - before;
    ++frames;
  }
  state.counters["workers_at_work"] = island.WorkersAtWork();
  state.counters["nodes_in_reach"] = static_cast<double>(island.spawner->_resourceInRange.size());
  state.counters["drops"] = static_cast<double>(island.spawner->_dropResList.size());
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_TruckIslandFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
