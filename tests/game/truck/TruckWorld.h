#pragma once
// A small headless island for the truck tests: flat walkable ground, the bootstrap
// with a tuning record of the test's own, the game's currencies, the coin panel,
// the truck with its volumes, bed pieces and joystick, the worker and piece
// templates, and helpers that plant trees and rocks. Driven by whole frames.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/animation/AnimationController.h"
#include "engine/assets/AssetStore.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Time.h"
#include "engine/scene/App.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/core/Currency.h"
#include "game/core/CurrencyDB.h"
#include "game/core/CurrencyManager.h"
#include "game/core/DataSettings.h"
#include "game/core/GameManager.h"
#include "game/core/HitDetector.h"
#include "game/progression/BasePanelUI.h"
#include "game/truck/DropHolder.h"
#include "game/truck/ResourceHolder.h"
#include "game/truck/RockResHolder.h"
#include "game/truck/Truck.h"
#include "game/truck/WoodCollectorSpawner.h"
#include "game/truck/WoodWorker.h"
#include "tests/support/ManualInput.h"

namespace truck_test {

using namespace engine;
namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;
inline constexpr const char* kWorkerTemplate = "Test/WoodWorker";
constexpr int kBedPieces = 6;

inline Currency* CurrencyById(const char* id) { return CurrencyDB::Instance()->GetCurrencyByID(id); }

// The piece template of a currency: a pick-up sphere that admits workers.
inline void BuildPiece(SceneObject& root, const char* currencyId) {
  root.SetTag("Drop");
  auto& sphere = root.AddComponent<SphereCollider>();
  sphere.SetTrigger(true);
  sphere.SetRadius(2.0f);
  auto& detector = root.AddComponent<HitDetector>();
  detector._tagFilter = "Workers";
  auto& drop = root.AddComponent<DropHolder>();
  drop.detector = &detector;
  drop._currency = CurrencyById(currencyId);
  root.AddComponent<MeshRenderer>(PrimitiveType::Box);
}

inline SceneObject& Child(SceneObject& parent, const std::string& name, const Vec3& local = Vec3(0.0f)) {
  SceneObject& o = SceneObject::Create(name, &parent.scene());
  o.transform().SetParent(&parent.transform(), false);
  o.transform().SetLocalPosition(local);
  return o;
}

inline void BuildWorker(SceneObject& root) {
  root.SetTag("Workers");
  auto& agent = root.AddComponent<NavAgent>();
  agent.SetRadius(0.4f);
  agent.SetAcceleration(60.0f);
  agent.SetAngularSpeed(720.0f);
  root.AddComponent<PhysicsBody>().SetKinematic(true);
  auto& body = root.AddComponent<SphereCollider>();
  body.SetRadius(0.5f);
  body.SetCentre(Vec3(0, 0.5f, 0));
  root.AddComponent<AnimationController>();
  auto& worker = root.AddComponent<WoodWorker>();
  SceneObject& graphic = Child(root, "Graphic", Vec3(0, 0.5f, 0));
  graphic.AddComponent<MeshRenderer>(PrimitiveType::Capsule);
  SceneObject& wood = Child(root, "WoodPiece", Vec3(0, 1.2f, 0));
  wood.SetActive(false);
  SceneObject& rock = Child(root, "RockPiece", Vec3(0, 1.2f, 0));
  rock.SetActive(false);
  worker._workerGraphic = &graphic;
  worker._woodResPiece = &wood;
  worker._rockResPiece = &rock;
}

inline void RegisterTemplates() {
  AssetStore::RegisterTemplate("Res/WoodDrop", [](SceneObject& r) { BuildPiece(r, "wood_currency"); });
  AssetStore::RegisterTemplate("Res/RockDrop", [](SceneObject& r) { BuildPiece(r, "rock_currency"); });
  AssetStore::RegisterTemplate(kWorkerTemplate, BuildWorker);
}

// Tuning the tests reason about: round numbers, quick respawns.
inline void DefaultTuning(DataSettings& s) {
  s.truckSpeed = 8.0f;
  s.truckRadius = 7.0f;
  s.baseWorkerDamage = 20;
  s.workerMoveSpeed = 4.0f;
  s.initCoin = 10;
  s.initWood = 0;
  s.initRock = 0;
  s.coinPerWood = 5;
  s.coinPerRock = 8;
  s.woodRes_lvl_1.maxHp = 40;
  s.woodRes_lvl_1.dropAmount = 2;
  s.woodRes_lvl_1.respawnTime = 30.0f;
  s.woodRes_lvl_2.maxHp = 60;
  s.woodRes_lvl_2.dropAmount = 3;
  s.woodRes_lvl_2.respawnTime = 30.0f;
  s.stoneRes_lvl_1.maxHp = 40;
  s.stoneRes_lvl_1.dropAmount = 2;
  s.stoneRes_lvl_1.respawnTime = 30.0f;
  s.moveSpeed.baseValue = 100;
  s.capacity.baseValue = 5;
  s.workerAmount.baseValue = 1;
  s.tool.baseValue = 1;
}

struct TruckParts {
  SceneObject* object = nullptr;
  Truck* truck = nullptr;
  WoodCollectorSpawner* spawner = nullptr;
  NavAgent* agent = nullptr;
  HitDetector* house = nullptr;
  SceneObject* bed = nullptr;
  SceneObject* fullSign = nullptr;
  Joystick* joystick = nullptr;
};

class TruckWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    Log::SetPrinting(false);
    Random::InitState(11);
    Input::SetScreenSize({1280.0f, 720.0f});
    dataDir =
        fs::temp_directory_path() / ("islehaul-truck-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    DataFolder::SetOverride(dataDir);
    KeyValueStore::ResetForTests(dataDir / "prefs.json");
    AssetStore::SetRoot(fs::path(GAME_ASSETS_DIR));
    AssetStore::ResetForTests();
    RegisterTemplates();
    DefaultTuning(settings);
    app = std::make_unique<App>();
    app->SetInputSource(&input);
    coin = CurrencyById("coin");
    wood = CurrencyById("wood_currency");
    rock = CurrencyById("rock_currency");
    ASSERT_TRUE(coin && wood && rock);
  }
  void TearDown() override {
    app.reset();
    Time::SetTimeScale(1.0f);
    AssetStore::ResetForTests();
    AssetStore::SetRoot({});
    KeyValueStore::ResetForTests();
    DataFolder::SetOverride({});
    std::error_code ec;
    fs::remove_all(dataDir, ec);
  }

  // Creation steps held back while `build` wires fields, as a scene load does.
  void Build(const std::function<void()>& build) {
    app->world().HoldLifecycle();
    build();
    app->world().ReleaseLifecycle(true);
  }

  void Ground(float size = 120.0f) {
    SceneObject& g = SceneObject::Create("Ground");
    g.transform().SetPosition(Vec3(0, -0.5f, 0));
    g.AddComponent<NavSurface>().SetSize(Vec3(size, 1.0f, size));
  }

  // Bootstrap, canvas, coin panel and currency manager.
  void Services() {
    SceneObject& gmObj = SceneObject::Create("GameManager");
    gm = &gmObj.AddComponent<GameManager>();
    gm->dataSettings = &settings;
    gm->coinCurrency = coin;
    gm->woodCurrency = wood;
    gm->rockCurrency = rock;
    canvas = &SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    UiRect& textRect = UiRect::CreateObject("CoinText", canvas->transform());
    coinText = &textRect.sceneObject().AddComponent<TextLabel>("{0}");
    goldPanel = &textRect.sceneObject().AddComponent<BasePanelUI>();
    goldPanel->_currency = coin;
    goldPanel->_uiTextTMP = coinText;
    SceneObject::Create("CurrencyManager").AddComponent<CurrencyManager>()._goldPanel = goldPanel;
  }

  // The truck at `pos`, facing +Z, with its volumes and bed pieces.
  TruckParts& MakeTruck(const Vec3& pos = Vec3(0.0f)) {
    TruckParts& t = parts;
    SceneObject& o = SceneObject::Create("Truck");
    t.object = &o;
    o.SetTag("Player");
    o.transform().SetPosition(pos);
    t.agent = &o.AddComponent<NavAgent>();
    t.agent->SetRadius(1.0f);
    t.agent->SetAngularSpeed(720.0f);
    t.agent->SetAcceleration(100.0f);
    t.agent->SetUpdateRotation(false);
    o.AddComponent<PhysicsBody>().SetKinematic(true);
    auto& body = o.AddComponent<BoxCollider>();
    body.SetSize(Vec3(2.0f, 1.5f, 3.0f));
    body.SetCentre(Vec3(0, 0.75f, 0));

    t.truck = &o.AddComponent<Truck>();
    t.truck->_navAgent = t.agent;
    t.truck->_truckAgent = t.agent;
    t.truck->_woodCurrency = wood;
    t.truck->_rockCurrency = rock;
    SceneObject* workerTemplate = AssetStore::LoadTemplate(kWorkerTemplate);
    t.truck->_workerPrefab = workerTemplate ? workerTemplate->GetComponent<WoodWorker>() : nullptr;

    t.spawner = &o.AddComponent<WoodCollectorSpawner>();
    WoodCollectorSpawner& s = *t.spawner;
    s._workerSpawner = &Child(o, "ReturnPoint").transform();

    SceneObject& house = Child(o, "House");
    house.SetTag("House");
    auto& houseBox = house.AddComponent<BoxCollider>();
    houseBox.SetTrigger(true);
    houseBox.SetSize(Vec3(3.0f, 2.0f, 4.0f));
    houseBox.SetCentre(Vec3(0, 1.0f, 0));
    t.house = &house.AddComponent<HitDetector>();
    t.house->_tagFilter = "ResourceObj";
    s._truckDetector = t.house;

    SceneObject& bed = Child(o, "Bed");
    bed.SetTag("WorkerDisable");
    auto& bedBox = bed.AddComponent<BoxCollider>();
    bedBox.SetTrigger(true);
    bedBox.SetSize(Vec3(2.5f, 2.0f, 3.5f));
    bedBox.SetCentre(Vec3(0, 1.0f, 0));
    t.bed = &bed;

    SceneObject& reach = Child(o, "Reach");
    auto& sphere = reach.AddComponent<SphereCollider>();
    sphere.SetTrigger(true);
    sphere.SetRadius(1.0f);
    auto& reachDetector = reach.AddComponent<HitDetector>();
    reachDetector._tagFilter = "ResourceObj";
    s._resourceDetector = &reachDetector;

    SceneObject& woodBed = Child(o, "WoodBed", Vec3(0, 1.5f, 0));
    SceneObject& rockBed = Child(o, "RockBed", Vec3(0, 1.5f, 0));
    for (int i = 0; i < kBedPieces; ++i) {
      Child(woodBed, "Log" + std::to_string(i)).AddComponent<MeshRenderer>(PrimitiveType::Box);
      Child(rockBed, "Stone" + std::to_string(i)).AddComponent<MeshRenderer>(PrimitiveType::Sphere);
    }
    s._capacityHolder = &woodBed;
    s._capacityHolder_rock = &rockBed;
    s._currencyWood = wood;
    s._currencyRock = rock;
    s._truck = t.truck;
    t.fullSign = &SceneObject::Create("FullSign");
    s.fullCapcityUI = t.fullSign;
    if (canvas) {
      t.joystick = &Joystick::Create(canvas->transform());
      s._joystick = t.joystick;
    }
    return t;
  }

  // Ground, services and truck, built as one scene load.
  TruckParts& Island(const Vec3& truckPos = Vec3(0.0f)) {
    Build([&] {
      Services();
      Ground();
      MakeTruck(truckPos);
    });
    return parts;
  }

  // A node: the component on the root, the graphic and the "ResourceObj" volume below.
  template <class Holder = ResourceHolder>
  Holder& Node(const std::string& name, const Vec3& pos, Currency* currency, int level = 1) {
    SceneObject& o = SceneObject::Create(name);
    o.transform().SetPosition(pos);
    SceneObject& graphic = Child(o, "Graphic", Vec3(0, 1.0f, 0));
    graphic.AddComponent<MeshRenderer>(PrimitiveType::Cylinder);
    SceneObject& hit = Child(o, "Hit");
    hit.SetTag("ResourceObj");
    auto& sphere = hit.AddComponent<SphereCollider>();
    sphere.SetTrigger(true);
    sphere.SetRadius(0.8f);
    sphere.SetCentre(Vec3(0, 0.5f, 0));
    o.AddComponent<AnimationController>();
    auto& node = o.AddComponent<Holder>();
    node._resourceLevel = level;
    node._currency = currency;
    node._resGraphic = &graphic;
    node._collider = &sphere;
    return node;
  }
  ResourceHolder& Tree(const std::string& name, const Vec3& pos, int level = 1) {
    return Node<ResourceHolder>(name, pos, wood, level);
  }
  RockResHolder& Rock(const std::string& name, const Vec3& pos) { return Node<RockResHolder>(name, pos, rock, 3); }

  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) app->Frame(kFrame);
  }
  void Run(float seconds) { Frame(static_cast<int>(seconds / kFrame + 0.5f)); }
  // Frames until `done` holds; false when `maxSeconds` pass first.
  bool RunUntil(const std::function<bool()>& done, float maxSeconds) {
    for (float t = 0.0f; t < maxSeconds; t += kFrame) {
      app->Frame(kFrame);
      if (done()) return true;
    }
    return false;
  }
  void Steer(Vec2 axes) { input.next.scriptedAxes = axes; }
  void Release() { input.next.scriptedAxes = Vec2(0.0f); }

  bool Listed(const ResourceHolder& node) const {
    for (const auto& r : parts.spawner->_resourceInRange)
      if (r == &node) return true;
    return false;
  }
  WoodWorker* FirstWorker() const {
    for (const auto& w : parts.truck->workers())
      if (w) return w.get();
    return nullptr;
  }
  int ShownPieces(const std::vector<Ref<MeshRenderer>>& pieces) const {
    int n = 0;
    for (const auto& p : pieces)
      if (p && p->sceneObject().activeSelf()) ++n;
    return n;
  }

  fs::path dataDir;
  DataSettings settings;
  ManualInput input;
  std::unique_ptr<App> app;
  LogCapture logs;
  Currency* coin = nullptr;
  Currency* wood = nullptr;
  Currency* rock = nullptr;
  GameManager* gm = nullptr;
  SceneObject* canvas = nullptr;
  TextLabel* coinText = nullptr;
  BasePanelUI* goldPanel = nullptr;
  TruckParts parts;
};

}  // namespace truck_test
