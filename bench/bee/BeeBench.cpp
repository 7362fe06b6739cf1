// The colony's costs. BM_ColonyFrame: one whole headless frame (logic, physics,
// navigation, labels) of a meadow with 40 worker queens gathering, 25 bees each,
// all 1,000 in flight between their queens and 120 sources; goal 4 ms on one core
// (run under taskset -c 2). The same with 2,500 and 5,000 bees: 100 and 200 queens of 25. BM_BotPlay: the colony scene
// played by its bot, game seconds per wall second; goal 500.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "bots/BotPlayer.h"
#include "engine/assets/AssetStore.h"
#include "engine/navigation/NavMeshSystem.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/navigation/NavSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/scene/App.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "game/core/FXManager.h"
#include "game/core/PrefabManager.h"
#include "game/core/Tags.h"
#include "game/modes/bee/colony/FollowTarget.h"
#include "game/modes/bee/colony/Worker.h"
#include "game/modes/bee/sources/ResourceObject.h"
#include "game/ui/UIManager.h"
#include "scenes/SceneTypes.h"
#include "scenes/Scenes.h"
#include "scenes/bee/BeeTemplates.h"

namespace {
using engine::SceneObject;
using engine::Vec3;
namespace fs = std::filesystem;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kBeesEach = 25;

// Points the data folder and the preferences at a temporary folder for the object's lifetime. The
// process id in the name keeps benchmarks running side by side apart.
struct DataDir {
  fs::path dir = fs::temp_directory_path() / ("islehaul-beebench-" + std::to_string(getpid()));
  DataDir() {
    fs::create_directories(dir);
    engine::DataFolder::SetOverride(dir);
    engine::KeyValueStore::ResetForTests(dir / "prefs.json");
  }
  ~DataDir() {
    // The store and the override let go of the folder before it is deleted. The error_code form
    // matters here, since an exception leaving a destructor would end the program.
    engine::KeyValueStore::ResetForTests();
    engine::DataFolder::SetOverride({});
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

// Null both when the template is missing and when it lacks the label component.
UI_follow_worldObject* LabelTemplate(const char* path) {
  SceneObject* t = engine::AssetStore::LoadTemplate(path);
  return t ? t->GetComponent<UI_follow_worldObject>() : nullptr;
}

struct Colony {
  std::unique_ptr<engine::App> app = std::make_unique<engine::App>();
  int bees;

  // `bees` in queens of 25 (40 queens for 1,000).
  explicit Colony(int beeCount) : bees(beeCount) {
    engine::Log::SetPrinting(false);
    engine::Random::InitState(9);
    engine::AssetStore::SetRoot(GAME_ASSETS_DIR);
    islehaul::bee::RegisterBeeTemplates();
    islehaul::RegisterSceneFileTypes();  // the worker queen and the bee are template files
    engine::NavMeshSettings nav;
    nav.agentRadius = 0.2f;
    nav.maxAgents = std::max(2048, bees + 256);
    app->System<engine::NavMeshSystem>().SetSettings(nav);
    app->GetWorld().HoldLifecycle();
    Build();
    app->GetWorld().ReleaseLifecycle(true);
  }

  void Build() {
    SceneObject& ground = SceneObject::Create("Ground");
    ground.GetTransform().SetPosition(Vec3(0, -0.5f, 0));
    // Rows of ten fields 20 apart, as many as the bees need: a longer meadow for more.
    const int queens = (bees + kBeesEach - 1) / kBeesEach, rows = (queens + 9) / 10;
    const float depth = std::max(140.0f, 20.0f * static_cast<float>(rows) + 60.0f);
    ground.AddComponent<engine::NavSurface>().SetSize(Vec3(140.0f, 1.0f, depth));
    ground.AddComponent<engine::BoxCollider>().SetSize(Vec3(150.0f, 1.0f, depth + 10.0f));
    SceneObject& cam = SceneObject::Create("Main Camera");
    cam.SetTag(tags::MainCamera);
    cam.GetTransform().SetPosition(Vec3(0, 40, -40));
    cam.GetTransform().LookAt(Vec3(0.0f));
    cam.AddComponent<engine::Camera>();
    SceneObject& canvas = SceneObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::Transform& labels = engine::UiRect::CreateObject("Labels", canvas.GetTransform()).GetTransform();
    SceneObject& systems = SceneObject::Create("Systems");
    auto& ui = systems.AddComponent<UIManager>();
    ui._parentTransform = ui._parentTransform_worker = ui._parentTransform_storage = &labels;
    ui._resourceGroupPrefab = LabelTemplate(islehaul::bee::kResourceLabelTemplate);
    ui._workerUIPrefab = LabelTemplate(islehaul::bee::kWorkerLabelTemplate);
    auto& fx = systems.AddComponent<FXManager>();
    fx.datas.spawnGood = engine::AssetStore::LoadTemplate(islehaul::bee::kSpawnGoodTemplate);
    auto& prefabs = systems.AddComponent<PrefabManager>();
    prefabs._workerUnitPrefab = engine::AssetStore::LoadTemplate(islehaul::bee::kBeeTemplate);

    SceneObject* queenTemplate =
        engine::AssetStore::LoadTemplate(std::string("Workers/") + islehaul::bee::kWorkerQueenName);
    if (!queenTemplate) throw std::runtime_error("no worker queen template");
    const float firstRow = -10.0f * static_cast<float>(rows - 1);  // -30 for 40 queens
    for (int i = 0; i < queens; ++i) {
      const Vec3 field(-54.0f + 12.0f * static_cast<float>(i % 10), 0.0f,
                       firstRow + 20.0f * static_cast<float>(i / 10));
      for (int k = 0; k < 3; ++k) {
        const float a = 2.094f * static_cast<float>(k);
        Source(field + Vec3(std::cos(a) * 3.0f, 0.0f, std::sin(a) * 3.0f));
      }
      SceneObject& point = SceneObject::Create("Field");
      point.GetTransform().SetPosition(field);
      Worker& w =
          engine::Clone(*queenTemplate->GetComponent<Worker>(), field + Vec3(0, 0, -1.0f), engine::Quat(1, 0, 0, 0));
      w.workerCount = std::min(kBeesEach, bees - kBeesEach * i);
      w.resAmountCapacity = 1 << 30;  // never full: it gathers for good
      w.SetGatheringPoint(&point.GetTransform());
      w.SetStoragePoint(&point.GetTransform());
      w.GetSceneObject().SetActive(true);
    }
  }

  static void Source(const Vec3& at) {
    SceneObject& o = SceneObject::Create("Flower");
    o.SetTag(tags::ResourceBox);
    o.GetTransform().SetPosition(at);
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.SetSize(Vec3(1.4f, 3.0f, 1.4f));
    box.SetCentre(Vec3(0, 1.0f, 0));
    box.SetTrigger(true);
    o.AddComponent<engine::NavObstacle>();
    auto& body = o.AddComponent<engine::PhysicsBody>();  // as the scene's: bees carry none
    body.SetKinematic(true);
    body.SetUseGravity(false);
    auto& source = o.AddComponent<ResourceObject>();
    source.BaseResourceType = BaseResourceType::Food;
    source._maxHp = 1 << 30;
  }
};

void BM_ColonyFrame(benchmark::State& state) {
  DataDir data;
  Colony colony(static_cast<int>(state.range(0)));
  // Until every bee is out, or no more have gone out for five seconds (looked at twice a second).
  int out = 0, lastRise = 0;
  for (int i = 0; i < 60 * 120 && out < colony.bees && i - lastRise < 300; ++i) {
    colony.app->Frame(kDt);
    if (i % 30 != 0) continue;
    const int now = static_cast<int>(engine::FindComponents<FollowTarget>().size());
    if (now > out) {
      out = now;
      lastRise = i;
    }
  }
  const int bees = static_cast<int>(engine::FindComponents<FollowTarget>().size());
  // Of 5,000 a few dozen are always back at their queens between trips: the counter
  // says how many fly. Fewer than 95 % out is a colony that does not work.
  if (bees * 20 < colony.bees * 19)
    state.SkipWithError(
        ("too few bees got out: " + std::to_string(bees) + " of " + std::to_string(colony.bees)).c_str());
  for (auto _ : state) colony.app->Frame(kDt);
  state.counters["bees"] = bees;
  state.counters["queens"] = static_cast<double>(engine::FindComponents<Worker>().size());
}
BENCHMARK(BM_ColonyFrame)
    ->ArgName("bees")
    ->Arg(1000)
    ->Arg(2500)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

// Game seconds per wall second of the colony scene played by its bot, over its
// first `range(0)` seconds (the scene load included).
void BM_BotPlay(benchmark::State& state) {
  const float seconds = static_cast<float>(state.range(0));
  engine::Log::SetPrinting(false);
  double game = 0.0, wall = 0.0, cpu = 0.0;
  for (auto _ : state) {
    DataDir data;
    engine::AssetStore::SetRoot(GAME_ASSETS_DIR);
    engine::SceneLoader::Instance().Clear();
    islehaul::RegisterScenes();
    auto app = std::make_unique<engine::App>();
    islehaul::AttachBots(*app);
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    app->LoadScene("BeeColony");
    while (engine::Time::GetUnscaledTimeAsDouble() + 1e-9 < seconds) app->Frame(kDt);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cpu += static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    game += seconds;
    app.reset();
  }
  state.counters["gamePerWall"] = game / wall;
  state.counters["gamePerCpu"] = game / cpu;  // the same on a core of its own
}
BENCHMARK(BM_BotPlay)->Arg(300)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
