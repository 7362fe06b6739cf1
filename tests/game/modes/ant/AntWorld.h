/*
 * The fixture works in two phases. SetUp registers the worker template and puts the food currency,
 * reset to zero, into the currency database. Colony then builds the scene inside a single Build
 * call, running Services, Ground and MakeHole in that order. MakeHole depends on both phases: it
 * loads the template registered by SetUp and looks at the canvas made by Services to decide
 * whether the hole gets a joystick. The panels and, by default, the heaps share one Currency
 * object, so a test can compare them through `food`.
 */
#pragma once
// A small headless colony for the ant tests: flat walkable ground, the food
// currency (brought into the currency list as the scene does), the hole with its
// house volume and range, the resource registry, the hole's panel, the worker
// template, and helpers that lay down food heaps. Driven by whole frames.
#include <string>

#include "engine/animation/AnimationController.h"
#include "engine/assets/AssetStore.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/core/HitDetector.h"
#include "game/core/Tags.h"
#include "game/modes/ant/AntResource.h"
#include "game/modes/ant/AntResourceManager.h"
#include "game/modes/ant/AntWorker.h"
#include "game/modes/ant/HoleSpawner.h"
#include "game/modes/ant/HoleUI.h"
#include "game/wallet/BasePanelUI.h"
#include "game/wallet/Currency.h"
#include "game/wallet/CurrencyDB.h"
#include "game/wallet/CurrencyManager.h"
#include "tests/support/HeadlessWorld.h"

namespace ant_test {

using namespace engine;
namespace fs = std::filesystem;

using test_world::Child;
using test_world::kFrame;
// SetUp registers the builder under this key and MakeHole loads it by the same key, so the two
// uses must not drift apart.
inline constexpr const char* kWorkerTemplate = "Test/AntWorker";

inline void BuildWorker(SceneObject& root) {
  auto& agent = root.AddComponent<NavAgent>();
  agent.SetSpeed(5.0f);
  agent.SetAcceleration(60.0f);
  agent.SetAngularSpeed(900.0f);
  agent.SetRadius(0.3f);
  agent.SetStoppingDistance(0.1f);
  // Kinematic, because the NavAgent above moves the worker and simulated forces must not push it
  // as well.
  root.AddComponent<PhysicsBody>().SetKinematic(true);
  auto& body = root.AddComponent<SphereCollider>();
  body.SetRadius(0.3f);
  // Raised by exactly its radius: the sphere spans y 0 to 0.6 and rests on the ground when the
  // worker's origin does.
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

// Non-owning pointers into the scene. The joystick stays null when a hole is made without a
// canvas.
struct HoleParts {
  SceneObject* object = nullptr;
  HoleSpawner* hole = nullptr;
  HitDetector* range = nullptr;
  Joystick* joystick = nullptr;
};

// Build the scene with Colony, or call Services before MakeHole yourself; the scene pointers below
// are null until then.
class AntWorld : public test_world::HeadlessWorld {
 protected:
  AntWorld() : HeadlessWorld("ant", 7) {}
  void SetUp() override {
    HeadlessWorld::SetUp();
    AssetStore::RegisterTemplate(kWorkerTemplate, BuildWorker);
    food = AssetStore::Load<Currency>("Ant/Currency/Food");
    // A fatal failure in SetUp makes googletest skip the test body, so tests may use `food`
    // without checking it.
    ASSERT_TRUE(food);
    CurrencyDB::Instance()->_currencys.push_back(food);
    // Each test starts from 0 of 1000, whatever numbers the loaded asset carries.
    food->SetMax(1000);
    food->SetAmount(0);
  }

  // The hole's panel, the currency manager with a food panel, and a camera.
  void Services() {
    SceneObject& cam = SceneObject::Create("Main Camera");
    cam.SetTag(tags::MainCamera);
    // From 20 up and 12 back, the view slopes down to the origin at about 59 degrees (atan of
    // 20/12).
    cam.GetTransform().SetPosition(Vec3(0, 20, -12));
    cam.GetTransform().LookAt(Vec3(0.0f));
    cam.AddComponent<Camera>();
    canvas = &SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    UiRect& panelRect = UiRect::CreateObject("FoodPanel", canvas->GetTransform());
    auto& panelText = panelRect.GetSceneObject().AddComponent<TextLabel>("{0}");
    foodPanel = &panelRect.GetSceneObject().AddComponent<BasePanelUI>();
    foodPanel->_currency = food;
    foodPanel->_uiTextTMP = &panelText;
    SceneObject::Create("CurrencyManager").AddComponent<CurrencyManager>()._goldPanel = foodPanel;
    UiRect& follow = UiRect::CreateObject("HolePanel", canvas->GetTransform());
    holeUi = &follow.GetSceneObject().AddComponent<HoleUI>();
    holeUi->_mainCurrency = food;
    holeUi->_anim = &follow.GetSceneObject().AddComponent<AnimationController>();
    // The group is the panel's own object, so switching it off hides the Full, Count, Workers and
    // Capacity children too.
    holeUi->_followHoleGroup = &follow.GetSceneObject();
    holeUi->_resourceFullGroup = &UiRect::CreateObject("Full", follow.GetTransform()).GetSceneObject();
    holeUi->_resourceCount_TMP =
        &UiRect::CreateObject("Count", follow.GetTransform()).GetSceneObject().AddComponent<TextLabel>();
    holeUi->_workerAmountTMP =
        &UiRect::CreateObject("Workers", follow.GetTransform()).GetSceneObject().AddComponent<TextLabel>();
    holeUi->_capacityAmountTMP =
        &UiRect::CreateObject("Capacity", follow.GetTransform()).GetSceneObject().AddComponent<TextLabel>();
    holeUi->_showDuration = 1.0f;
    manager = &SceneObject::Create("Resources").AddComponent<AntResourceManager>();
  }

  // Returns the fixture's single `hole` record. A second call overwrites it, and references from
  // an earlier call then show the new hole.
  HoleParts& MakeHole(const Vec3& at = Vec3(0.0f), float range = 8.0f) {
    SceneObject& o = SceneObject::Create("Hole");
    o.SetTag(tags::House);
    o.GetTransform().SetPosition(at);
    o.AddComponent<PhysicsBody>().SetKinematic(true);
    auto& house = o.AddComponent<SphereCollider>();
    house.SetTrigger(true);
    house.SetRadius(1.8f);
    HoleSpawner& h = o.AddComponent<HoleSpawner>();
    SceneObject& rangeObject = Child(o, "Range");
    auto& sphere = rangeObject.AddComponent<SphereCollider>();
    sphere.SetTrigger(true);
    // The same `range` also goes to _resourceDetectRange below; keep the volume and the number
    // equal.
    sphere.SetRadius(range);
    auto& detector = rangeObject.AddComponent<HitDetector>();
    // Has to match the tag that Heap puts on its Contact child, or the detector passes over the
    // heaps.
    detector._tagFilter = "ResourceObj";
    h._detector = &detector;
    h._workerSpawner = &Child(o, "Spawn").GetTransform();
    SceneObject* worker = AssetStore::LoadTemplate(kWorkerTemplate);
    // A template that fails to load leaves the prefab null instead of being dereferenced here.
    h._workerPrefab = worker ? worker->GetComponent<AntWorker>() : nullptr;
    h._rimSize = 1.2f;
    h._moveSpeed = 4.0f;
    h._resourceDetectRange = range;
    h._dirGraphic = &Child(o, "Dir");
    h._graphic = &Child(o, "Graphic");
    if (canvas) {
      hole.joystick = &Joystick::Create(canvas->GetTransform());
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
    // With no currency given, the heap pays in `food`.
    SceneObject& o = SceneObject::Create("Heap");
    o.GetTransform().SetPosition(pos);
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
    r._shrinkOrigin = &Child(o, "Foot").GetTransform();
    SceneObject& contact = Child(o, "Contact", Vec3(0, 0.4f, 0));
    contact.SetTag(tags::ResourceObj);
    auto& c = contact.AddComponent<SphereCollider>();
    c.SetTrigger(true);
    // The contact reaches 0.8 beyond the solid body: 1.4 for the default radius of 0.6. A range of
    // 8 therefore touches a heap whose centre is about 9.4 away.
    c.SetRadius(radius + 0.8f);
    return r;
  }

  // Needs MakeHole first, since it reads through hole.hole. Null worker entries are skipped.
  int Holding() const {
    int n = 0;
    for (const auto& w : hole.hole->_workers)
      if (w && w->IsHolding()) ++n;
    return n;
  }

  Currency* food = nullptr;
  SceneObject* canvas = nullptr;
  BasePanelUI* foodPanel = nullptr;
  HoleUI* holeUi = nullptr;
  AntResourceManager* manager = nullptr;
  HoleParts hole;
};

}  // namespace ant_test
