#pragma once
// A small headless colony for the ant tests: flat walkable ground, the food
// currency (brought into the currency list as the scene does), the hole with its
// house volume and range, the resource registry, the hole's panel, the worker
// template, and helpers that lay down food heaps. Driven by whole frames.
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
#include "game/core/HitDetector.h"
#include "game/modes/ant/AntResource.h"
#include "game/modes/ant/AntResourceManager.h"
#include "game/modes/ant/AntWorker.h"
#include "game/modes/ant/HoleSpawner.h"
#include "game/modes/ant/HoleUI.h"
#include "game/progression/BasePanelUI.h"
#include "tests/support/ManualInput.h"

namespace ant_test {

using namespace engine;
namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;
inline constexpr const char* kWorkerTemplate = "Test/AntWorker";

inline SceneObject& Child(SceneObject& parent, const std::string& name, const Vec3& local = Vec3(0.0f)) {
  SceneObject& o = SceneObject::Create(name, &parent.scene());
  o.transform().SetParent(&parent.transform(), false);
  o.transform().SetLocalPosition(local);
  return o;
}

inline void BuildWorker(SceneObject& root) {
  auto& agent = root.AddComponent<NavAgent>();
  agent.SetSpeed(5.0f);
  agent.SetAcceleration(60.0f);
  agent.SetAngularSpeed(900.0f);
  agent.SetRadius(0.3f);
  agent.SetStoppingDistance(0.1f);
  root.AddComponent<PhysicsBody>().SetKinematic(true);
  auto& body = root.AddComponent<SphereCollider>();
  body.SetRadius(0.3f);
  body.SetCentre(Vec3(0, 0.3f, 0));
  SceneObject& graphic = Child(root, "Graphic");
  auto& anim = graphic.AddComponent<AnimationController>();
  SceneObject& piece = Child(graphic, "Piece", Vec3(0, 0.5f, 0));
  piece.SetActive(false);
  auto& worker = root.AddComponent<AntWorker>();
  worker._pickupDuration = 0.5f;
  worker._resourcePiece = &piece;
  worker._graphic = &graphic;
  worker._anim = &anim;
}

struct HoleParts {
  SceneObject* object = nullptr;
  HoleSpawner* hole = nullptr;
  HitDetector* range = nullptr;
  Joystick* joystick = nullptr;
};

class AntWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    Log::SetPrinting(false);
    Random::InitState(7);
    Input::SetScreenSize({1280.0f, 720.0f});
    dataDir =
        fs::temp_directory_path() / ("islehaul-ant-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    fs::create_directories(dataDir);
    DataFolder::SetOverride(dataDir);
    KeyValueStore::ResetForTests(dataDir / "prefs.json");
    AssetStore::SetRoot(fs::path(GAME_ASSETS_DIR));
    AssetStore::ResetForTests();
    AssetStore::RegisterTemplate(kWorkerTemplate, BuildWorker);
    app = std::make_unique<App>();
    app->SetInputSource(&input);
    food = AssetStore::Load<Currency>("Ant/Currency/Food");
    ASSERT_TRUE(food);
    CurrencyDB::Instance()->_currencys.push_back(food);
    food->SetMax(1000);
    food->SetAmount(0);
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

  // The hole's panel, the currency manager with a food panel, and a camera.
  void Services() {
    SceneObject& cam = SceneObject::Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition(Vec3(0, 20, -12));
    cam.transform().LookAt(Vec3(0.0f));
    cam.AddComponent<Camera>();
    canvas = &SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    UiRect& panelRect = UiRect::CreateObject("FoodPanel", canvas->transform());
    auto& panelText = panelRect.sceneObject().AddComponent<TextLabel>("{0}");
    foodPanel = &panelRect.sceneObject().AddComponent<BasePanelUI>();
    foodPanel->_currency = food;
    foodPanel->_uiTextTMP = &panelText;
    SceneObject::Create("CurrencyManager").AddComponent<CurrencyManager>()._goldPanel = foodPanel;
    UiRect& follow = UiRect::CreateObject("HolePanel", canvas->transform());
    holeUi = &follow.sceneObject().AddComponent<HoleUI>();
    holeUi->_mainCurrency = food;
    holeUi->_anim = &follow.sceneObject().AddComponent<AnimationController>();
    holeUi->_followHoleGroup = &follow.sceneObject();
    holeUi->_resourceFullGroup = &UiRect::CreateObject("Full", follow.transform()).sceneObject();
    holeUi->_resourceCount_TMP =
        &UiRect::CreateObject("Count", follow.transform()).sceneObject().AddComponent<TextLabel>();
    holeUi->_workerAmountTMP =
        &UiRect::CreateObject("Workers", follow.transform()).sceneObject().AddComponent<TextLabel>();
    holeUi->_capacityAmountTMP =
        &UiRect::CreateObject("Capacity", follow.transform()).sceneObject().AddComponent<TextLabel>();
    holeUi->_showDuration = 1.0f;
    manager = &SceneObject::Create("Resources").AddComponent<AntResourceManager>();
  }

  HoleParts& MakeHole(const Vec3& at = Vec3(0.0f), float range = 8.0f) {
    SceneObject& o = SceneObject::Create("Hole");
    o.SetTag("House");
    o.transform().SetPosition(at);
    o.AddComponent<PhysicsBody>().SetKinematic(true);
    auto& house = o.AddComponent<SphereCollider>();
    house.SetTrigger(true);
    house.SetRadius(1.8f);
    HoleSpawner& h = o.AddComponent<HoleSpawner>();
    SceneObject& rangeObject = Child(o, "Range");
    auto& sphere = rangeObject.AddComponent<SphereCollider>();
    sphere.SetTrigger(true);
    sphere.SetRadius(range);
    auto& detector = rangeObject.AddComponent<HitDetector>();
    detector._tagFilter = "ResourceObj";
    h._detector = &detector;
    h._workerSpawner = &Child(o, "Spawn").transform();
    SceneObject* worker = AssetStore::LoadTemplate(kWorkerTemplate);
    h._workerPrefab = worker ? worker->GetComponent<AntWorker>() : nullptr;
    h._rimSize = 1.2f;
    h._moveSpeed = 4.0f;
    h._resourceDetectRange = range;
    h._dirGraphic = &Child(o, "Dir");
    h._graphic = &Child(o, "Graphic");
    if (canvas) {
      hole.joystick = &Joystick::Create(canvas->transform());
      h._variableJoystick = hole.joystick;
    }
    hole.object = &o;
    hole.hole = &h;
    hole.range = &detector;
    return hole;
  }

  // Services, ground and hole, built as one scene load.
  HoleParts& Colony(float range = 8.0f) {
    Build([&] {
      Services();
      Ground();
      MakeHole(Vec3(0.0f), range);
    });
    return hole;
  }

  // A heap: the component and body on the root, the "ResourceObj" contact below.
  AntResource& Heap(const Vec3& pos, int health, Currency* currency = nullptr, float radius = 0.6f) {
    SceneObject& o = SceneObject::Create("Heap");
    o.transform().SetPosition(pos);
    auto& r = o.AddComponent<AntResource>();
    r._currency = currency ? currency : food;
    r._maxHealth = health;
    r._skinThickness = 0.3f;
    r._targetHeight = 0.4f;
    r._randomAngleRange = 10.0f;
    auto& body = o.AddComponent<SphereCollider>();
    body.SetRadius(radius);
    body.SetCentre(Vec3(0, 0.4f, 0));
    r._collider = &body;
    r._shrinkOrigin = &Child(o, "Foot").transform();
    SceneObject& contact = Child(o, "Contact", Vec3(0, 0.4f, 0));
    contact.SetTag("ResourceObj");
    auto& c = contact.AddComponent<SphereCollider>();
    c.SetTrigger(true);
    c.SetRadius(radius + 0.8f);
    return r;
  }

  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) app->Frame(kFrame);
  }
  void Run(float seconds) { Frame(static_cast<int>(seconds / kFrame + 0.5f)); }
  bool RunUntil(const std::function<bool()>& done, float maxSeconds) {
    for (float t = 0.0f; t < maxSeconds; t += kFrame) {
      app->Frame(kFrame);
      if (done()) return true;
    }
    return false;
  }
  void Steer(Vec2 axes) { input.next.scriptedAxes = axes; }

  int Holding() const {
    int n = 0;
    for (const auto& w : hole.hole->_workers)
      if (w && w->IsHolding()) ++n;
    return n;
  }

  fs::path dataDir;
  ManualInput input;
  std::unique_ptr<App> app;
  LogCapture logs;
  Currency* food = nullptr;
  SceneObject* canvas = nullptr;
  BasePanelUI* foodPanel = nullptr;
  HoleUI* holeUi = nullptr;
  AntResourceManager* manager = nullptr;
  HoleParts hole;
};

}  // namespace ant_test
