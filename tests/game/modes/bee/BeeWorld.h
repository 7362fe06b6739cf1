/*
 * The fixture gives each test its own data folder, templates and App, then holds back the creation
 * steps of whatever the test places. While they are held, Services, Queen, Source and the box
 * helpers create objects and set their fields directly. Ready lets the steps run once; Frame, Run,
 * RunUntil and FlyTo call it themselves, so the first frame ends the load even if the test does
 * not. From then on the test steers through ManualInput and advances time in fixed frames, reading
 * results from the scene. TearDown destroys the App before it clears the stores the App ran on.
 */
#pragma once
// A small headless colony for the bee tests: flat walkable ground with a floor the
// queen stands on, the mode's services (HUD manager with every label template, the
// effect and template managers, the farm), the player's queen with its delivery
// volume and wallet, and helpers that place sources, boxes, shops and plots as the
// scene does. Driven by whole engine frames.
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
#include "engine/navigation/NavMeshSystem.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/navigation/NavSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/scene/App.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/core/FXManager.h"
#include "game/core/PrefabManager.h"
#include "game/core/Tags.h"
#include "game/modes/bee/colony/EggBox.h"
#include "game/modes/bee/colony/FollowTarget.h"
#include "game/modes/bee/colony/PlayerController.h"
#include "game/modes/bee/colony/SpiderNet.h"
#include "game/modes/bee/colony/StorageBox.h"
#include "game/modes/bee/colony/Worker.h"
#include "game/modes/bee/colony/WorkerStorage.h"
#include "game/modes/bee/hud/ResourceObjUI.h"
#include "game/modes/bee/hud/ShopUI.h"
#include "game/modes/bee/hud/WorkerUI.h"
#include "game/modes/bee/sources/FarmManager.h"
#include "game/modes/bee/sources/ResourceObject.h"
#include "game/progression/GoldPanelUI.h"
#include "game/trade/CurrencyCollector.h"
#include "game/trade/DropItem.h"
#include "game/ui/StallUI.h"
#include "game/ui/StorageUI.h"
#include "game/ui/TopUIPanel.h"
#include "game/ui/UIManager.h"
#include "game/wallet/Currency.h"
#include "tests/support/ManualInput.h"

namespace bee_test {

using namespace engine;
namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;
inline constexpr const char* kBeeTemplate = "Test/Bee";
// Egg hands this bare name to the box, while RegisterTemplates puts the folder in front of it;
// change both together.
inline constexpr const char* kQueenName = "TestQueen";  // under "Workers/"
inline constexpr const char* kSeedTemplate = "Test/Seed";
inline constexpr const char* kPollenTemplate = "Test/Pollen";
inline constexpr const char* kFxTemplate = "Test/Puff";
inline constexpr const char* kFlowerTemplate = "Test/Flower";

// The child is created in the parent's own scene, and its position is set after parenting, so
// `local` is an offset in the parent's space: (0, 0.9, 0) puts a bee's piece 0.9 above the bee's
// origin.
inline SceneObject& Child(SceneObject& parent, const std::string& name, const Vec3& local = Vec3(0.0f)) {
  SceneObject& o = SceneObject::Create(name, &parent.GetScene());
  o.GetTransform().SetParent(&parent.GetTransform(), false);
  o.GetTransform().SetLocalPosition(local);
  return o;
}

inline TextLabel& LabelText(SceneObject& root, const std::string& name) {
  return UiRect::CreateObject(name, root.GetTransform()).GetSceneObject().AddComponent<TextLabel>("");
}

// A bee like the scene's: a fast agent with a kinematic body and a trigger sphere.
inline void BuildBee(SceneObject& root) {
  // Built inactive so that a clone can be given its owner and target before SetActive(true) brings
  // it to life, the order the box tests follow.
  root.SetActive(false);
  root.SetTag(tags::WorkerBee);
  SceneObject& piece = Child(root, "Piece", Vec3(0, 0.9f, 0));
  piece.SetActive(false);
  auto& agent = root.AddComponent<NavAgent>();
  agent.SetSpeed(7.0f);
  agent.SetAcceleration(40.0f);
  agent.SetAngularSpeed(720.0f);
  agent.SetRadius(0.2f);
  // FollowTarget turns the bee towards its target at _lookAtSpeed; an agent that also wrote the
  // rotation would work against it.
  agent.SetUpdateRotation(false);
  auto& sphere = root.AddComponent<SphereCollider>();
  sphere.SetRadius(0.6f);
  sphere.SetTrigger(true);  // no body: what it meets carries one
  auto& bee = root.AddComponent<FollowTarget>();
  bee._agent = &agent;
  bee._resourcePieceObj = &piece;
  bee._anim = &root.AddComponent<AnimationController>();
}

inline void BuildWorkerQueen(SceneObject& root) {
  root.SetActive(false);
  root.SetTag(tags::WorkerQueen);
  auto& agent = root.AddComponent<NavAgent>();
  agent.SetSpeed(5.0f);
  agent.SetAcceleration(20.0f);
  agent.SetRadius(0.4f);
  agent.SetStoppingDistance(0.3f);
  auto& seek = root.AddComponent<SphereCollider>();
  // The trigger and _seekingRadius below describe the same reach of 4, so change them together.
  seek.SetRadius(4.0f);
  seek.SetTrigger(true);
  root.AddComponent<PhysicsBody>().SetKinematic(true);
  auto& worker = root.AddComponent<Worker>();
  worker._seekingRadius = 4.0f;
  worker.workerCount = 4;
  worker.resAmountCapacity = 6;
  worker._agent = &agent;
  SceneObject& delivery = Child(root, "Delivery");
  // The delivery volume sits on a child because it needs its own tag and a smaller sphere (1.6)
  // than the seeking one on the root.
  delivery.SetTag(tags::QueenDeliveryBox);
  auto& volume = delivery.AddComponent<SphereCollider>();
  volume.SetRadius(1.6f);
  volume.SetTrigger(true);
  delivery.AddComponent<WorkerStorage>()._worker = &worker;
}

// Seeds and pollen differ in `type` alone; the registered lambdas below supply it.
inline void BuildDrop(SceneObject& root, ResourceDropItem type) {
  root.SetActive(false);
  root.SetTag(tags::SecondaryCurrency);
  auto& sphere = root.AddComponent<SphereCollider>();
  sphere.SetRadius(0.5f);
  sphere.SetTrigger(true);
  root.AddComponent<DropItem>()._dropItemType = type;
}

// A source of a few pieces, as gardening grows it.
inline void BuildFlower(SceneObject& root) {
  root.SetActive(false);
  root.SetTag(tags::ResourceBox);
  auto& box = root.AddComponent<BoxCollider>();
  box.SetSize(Vec3(1.2f, 3.0f, 1.2f));
  // With a height of 3 and its centre at 1, the box runs from y -0.5 to 2.5, so it dips below the
  // ground and meets volumes centred at ground level.
  box.SetCentre(Vec3(0, 1.0f, 0));
  box.SetTrigger(true);
  // Bees carry no body of their own, so the source must have one for their trigger contacts to be
  // reported.
  root.AddComponent<PhysicsBody>().SetKinematic(true);
  auto& source = root.AddComponent<ResourceObject>();
  source.BaseResourceType = BaseResourceType::Food;
  source._maxHp = 3;
}

// Adds the parts shared by the floating labels and returns the component, so the caller can fill
// in its own text fields. T needs _displayGroup, _showDuration and _fadeEnable.
template <class T>
T& LabelRoot(SceneObject& root, float showDuration, bool fade = true) {
  root.SetActive(false);
  UiRect::Of(root).SetSize(Vec2(100, 40));
  auto& label = root.AddComponent<T>();
  label._displayGroup = &root.AddComponent<AnimationController>();
  label._showDuration = showDuration;
  label._fadeEnable = fade;
  return label;
}

// Has to run before Services, which loads these templates by path to fill the managers' prefab
// fields.
inline void RegisterTemplates() {
  AssetStore::RegisterTemplate(kBeeTemplate, BuildBee);
  AssetStore::RegisterTemplate(std::string("Workers/") + kQueenName, BuildWorkerQueen);
  AssetStore::RegisterTemplate(kSeedTemplate, [](SceneObject& r) { BuildDrop(r, ResourceDropItem::Seed); });
  AssetStore::RegisterTemplate(kPollenTemplate, [](SceneObject& r) { BuildDrop(r, ResourceDropItem::Pollen); });
  AssetStore::RegisterTemplate(kFxTemplate, [](SceneObject& r) { r.SetTag(tags::Fx); });
  AssetStore::RegisterTemplate(kFlowerTemplate, BuildFlower);
  AssetStore::RegisterTemplate("Test/WorkerLabel", [](SceneObject& r) {
    auto& l = LabelRoot<Thistlebay::UI::WorkerUI>(r, 2.0f);
    l._unitAmountTMP = &LabelText(r, "Units");
    l._resAmountTMP = &LabelText(r, "Load");
    l._resFullObj = &LabelText(r, "Full").GetSceneObject();
    // The "full" sign starts hidden, as a new worker queen has no load.
    l._resFullObj->SetActive(false);
  });
  AssetStore::RegisterTemplate("Test/ResourceLabel", [](SceneObject& r) {
    LabelRoot<Thistlebay::UI::ResourceObjUI>(r, 2.0f)._resAmountTMP = &LabelText(r, "Amount");
  });
  AssetStore::RegisterTemplate("Test/StorageLabel", [](SceneObject& r) {
    LabelRoot<Thistlebay::UI::StorageUI>(r, 0.0f, false)._resAmountTMP = &LabelText(r, "Amount");
  });
  AssetStore::RegisterTemplate("Test/StallLabel", [](SceneObject& r) {
    auto& l = LabelRoot<Thistlebay::UI::StallUI>(r, 0.0f, false);
    l._labelTMP = &LabelText(r, "Label");
    l._icon = &UiRect::CreateObject("Icon", r.GetTransform()).GetSceneObject().AddComponent<Image>("seed");
  });
  AssetStore::RegisterTemplate("Test/ShopLabel", [](SceneObject& r) {
    auto& l = LabelRoot<ShopUI>(r, 0.0f, false);
    l._labelTMP = &LabelText(r, "Label");
    SceneObject& tag = UiRect::CreateObject("PriceTag", r.GetTransform()).GetSceneObject();
    // The price hangs below the tag object, so hiding the tag hides the price with it.
    l._priceTMP = &LabelText(tag, "Price");
    l._priceTagObject = &tag;
  });
  AssetStore::RegisterTemplate("Test/PlotLabel", [](SceneObject& r) {
    LabelRoot<UI_follow_worldObject>(r, 0.0f, false);
    // No field is assigned for these three signs, so their names and their order under the root
    // are all that identifies them; keep both.
    for (const char* sign : {"Empty", "Growing", "Ready"}) UiRect::CreateObject(sign, r.GetTransform());
  });
}

// Looks the component up by its base type, so one helper serves the different label kinds. The
// result is null when the template does not load or has no such component.
inline UI_follow_worldObject* LabelTemplate(const char* path) {
  SceneObject* t = AssetStore::LoadTemplate(path);
  return t ? t->GetComponent<UI_follow_worldObject>() : nullptr;
}

// Call Services before Queen, or use Colony, which does both. Fields that the creation steps read
// should be set before the first Ready or frame.
class BeeWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    Log::SetPrinting(false);
    Random::InitState(5);
    Input::SetScreenSize({1280.0f, 720.0f});
    // The process id separates test programs running side by side, and the counter separates tests
    // within one: process 1234 uses islehaul-bee-1234-0, then islehaul-bee-1234-1.
    dataDir =
        fs::temp_directory_path() / ("islehaul-bee-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    fs::create_directories(dataDir);
    // Points saved data and preferences at the temporary folder, so a test neither reads nor
    // changes a player's real ones.
    DataFolder::SetOverride(dataDir);
    KeyValueStore::ResetForTests(dataDir / "prefs.json");
    // Reset comes first so that it cannot drop the templates registered on the next line.
    AssetStore::ResetForTests();
    RegisterTemplates();
    app = std::make_unique<App>();
    app->SetInputSource(&input);
    NavMeshSettings nav;
    nav.agentRadius = 0.2f;  // as the scene: bees slip close to the sources they work
    app->System<NavMeshSystem>().SetSettings(nav);
    // `coins` is static and shared by the tests in this program, so its values are written afresh
    // here; otherwise one test's earnings would show up in the next.
    coins.id = "coin";
    coins.max = 100000;
    coins.amount = 0;
    // From here on, creation steps wait for Ready, which lets helpers add a component first and
    // fill its fields afterwards.
    app->GetWorld().HoldLifecycle();
  }
  void TearDown() override {
    // The App goes first, while the stores, templates and data folder its objects may still use
    // are in place. The folder is deleted last.
    app.reset();
    Time::SetTimeScale(1.0f);
    AssetStore::ResetForTests();
    KeyValueStore::ResetForTests();
    DataFolder::SetOverride({});
    std::error_code ec;
    // The error_code overload does not throw, so a folder that cannot be deleted does not fail the
    // test.
    fs::remove_all(dataDir, ec);
  }

  // Runs the held creation steps, as the end of a scene load does (once).
  void Ready() {
    // `held` makes repeated calls harmless: the first releases the steps and later ones do
    // nothing, which is why the frame helpers can call it freely.
    if (held) app->GetWorld().ReleaseLifecycle(true);
    held = false;
  }

  // Ground, camera, canvas with the HUD row, and the mode's services.
  void Services() {
    SceneObject& g = SceneObject::Create("Ground");
    // A slab 1 thick centred at -0.5 has its top at y = 0, the height the helpers place things at.
    // The collider reaches 45 from the centre and the walkable surface 40, leaving 5 of solid
    // floor past the walkable edge.
    g.GetTransform().SetPosition(Vec3(0, -0.5f, 0));
    g.AddComponent<NavSurface>().SetSize(Vec3(80.0f, 1.0f, 80.0f));
    g.AddComponent<BoxCollider>().SetSize(Vec3(90.0f, 1.0f, 90.0f));
    SceneObject& cam = SceneObject::Create("Main Camera");
    cam.SetTag(tags::MainCamera);
    cam.GetTransform().SetPosition(Vec3(0, 20, -16));
    cam.GetTransform().LookAt(Vec3(0.0f));
    cam.AddComponent<Camera>();
    canvas = &SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    // Reads `canvas` when called, so the canvas must exist before the first panel is made.
    const auto panel = [this](const char* name) -> TextLabel& {
      return UiRect::CreateObject(name, canvas->GetTransform()).GetSceneObject().AddComponent<TextLabel>("{0}");
    };
    coinText = &panel("GoldPanel");
    auto& gold = coinText->GetSceneObject().AddComponent<GoldPanelUI>();
    gold._currency = &coins;
    gold._uiTextTMP = coinText;
    SceneObject& systems = SceneObject::Create("Systems");
    ui = &systems.AddComponent<UIManager>();
    ui->_goldPanel = &gold;
    // Holds the addresses of the fixture's own pointers, so the loop fills the members themselves.
    // Slots and names pair up by index: slot 2 is rockPanel and gets "Rock".
    TopUIPanel** slots[] = {&seedPanel, &pollenPanel, &rockPanel, &metalPanel};
    const char* names[] = {"Seed", "Pollen", "Rock", "Metal"};
    for (int i = 0; i < 4; ++i) {
      TextLabel& text = panel(names[i]);
      *slots[i] = &text.GetSceneObject().AddComponent<TopUIPanel>();
      (*slots[i])->_currencyTMP = &text;
    }
    ui->_seedPanel = seedPanel;
    ui->_pollenPanel = pollenPanel;
    ui->_rockPanel = rockPanel;
    ui->_metalPanel = metalPanel;
    Transform& labels = UiRect::CreateObject("Labels", canvas->GetTransform()).GetTransform();
    // The label kinds all share one parent, so they cannot be told apart by where they hang;
    // LabelOf searches by component type and followed object instead.
    ui->_parentTransform = ui->_parentTransform_gardenPlot = ui->_parentTransform_worker = &labels;
    ui->_parentTransform_storage = ui->_parentTransform_stall = ui->_parentTransform_shop = &labels;
    ui->_resourceGroupPrefab = LabelTemplate("Test/ResourceLabel");
    ui->_gardenPlotGroupPrefab = LabelTemplate("Test/PlotLabel");
    ui->_workerUIPrefab = LabelTemplate("Test/WorkerLabel");
    ui->_storageUIPrefab = LabelTemplate("Test/StorageLabel");
    ui->_stallUIPrefab = LabelTemplate("Test/StallLabel");
    ui->_shopUIPrefab = LabelTemplate("Test/ShopLabel");
    auto& fx = systems.AddComponent<FXManager>();
    // Both effects use one template, so Effects reports them alike and cannot say which of the two
    // played.
    fx.datas.spawnGood = AssetStore::LoadTemplate(kFxTemplate);
    fx.datas.spawnGold = AssetStore::LoadTemplate(kFxTemplate);
    auto& prefabs = systems.AddComponent<PrefabManager>();
    prefabs._workerUnitPrefab = AssetStore::LoadTemplate(kBeeTemplate);
    prefabs._dropSeedPrefab = AssetStore::LoadTemplate(kSeedTemplate);
    prefabs._dropPollenPrefab = AssetStore::LoadTemplate(kPollenTemplate);
    systems.AddComponent<FarmManager>().samepleBaseResource = AssetStore::LoadTemplate(kFlowerTemplate);
    // Queen copies this pointer, so a queen made before Services would be left with a null
    // joystick.
    joystick = &Joystick::Create(canvas->GetTransform());
  }

  // The player's queen as the scene builds it: controller, seeking sphere, the
  // delivery volume its bees come home to, and the wallet on a child.
  PlayerController& Queen(const Vec3& at = Vec3(0, 0, 0), int bees = 8, float seekingRadius = 3.5f) {
    SceneObject& q = SceneObject::Create("Queen");
    q.SetTag(tags::Queen);
    // The controller is 2 high, so its lower end is 1 below its centre. Lifting the centre by 1.05
    // starts the queen 0.05 above the ground instead of inside it.
    q.GetTransform().SetPosition(at + Vec3(0, 1.05f, 0));
    auto& cc = q.AddComponent<CharacterController>();
    cc.SetRadius(0.5f);
    cc.SetHeight(2.0f);
    auto& seek = q.AddComponent<SphereCollider>();
    // `seekingRadius` also goes into _seekingRadius below, keeping the trigger and the
    // controller's own number equal.
    seek.SetRadius(seekingRadius);
    seek.SetTrigger(true);
    SceneObject& ring = Child(q, "Ring");
    auto& ringSprite = ring.AddComponent<SpriteRenderer>();
    SceneObject& delivery = Child(q, "Delivery");
    delivery.SetTag(tags::QueenDeliveryBox);
    auto& volume = delivery.AddComponent<SphereCollider>();
    volume.SetRadius(1.8f);
    volume.SetTrigger(true);
    delivery.AddComponent<WorkerStorage>();
    SceneObject& walletObj = Child(q, "Wallet");
    walletObj.SetTag(tags::QueenCollector);
    auto& area = walletObj.AddComponent<SphereCollider>();
    area.SetRadius(1.1f);
    area.SetTrigger(true);
    wallet = &walletObj.AddComponent<CurrencyCollector>();
    wallet->mainCurrency = &coins;
    queen = &q.AddComponent<PlayerController>();
    queen->_workerType = BaseWorker::WorkerType::Player;
    queen->_seekingRadius = seekingRadius;
    queen->workerCount = bees;
    queen->_moveSpeed = 7.0f;
    queen->_variableJoystick = joystick;
    queen->_characterController = &cc;
    queen->_radiusRingObj = &ringSprite;
    return *queen;
  }

  // Services, ground and the queen, built as one scene load.
  PlayerController& Colony(int bees = 8, const Vec3& at = Vec3(0.0f)) {
    // Creation steps are still held on return, so a test can adjust the queen (her capacity, say)
    // or add sources before calling Ready.
    Services();
    Queen(at, bees);
    return *queen;
  }

  ResourceObject& Source(const Vec3& at, int hp = 10, const std::string& name = "Flower") {
    SceneObject& o = SceneObject::Create(name);
    o.SetTag(tags::ResourceBox);
    o.GetTransform().SetPosition(at);
    auto& source = o.AddComponent<ResourceObject>();
    source.BaseResourceType = BaseResourceType::Food;
    source._maxHp = hp;
    source._origin = &Child(o, "Origin").GetTransform();
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize(Vec3(1.4f, 3.0f, 1.4f));
    box.SetCentre(Vec3(0.0f, 1.0f, 0.0f));
    box.SetTrigger(true);
    o.AddComponent<NavObstacle>();
    o.AddComponent<PhysicsBody>().SetKinematic(true);
    return source;
  }

  // A box with its maximum set to `max`; 0 leaves the box's own default.
  template <class Box>
  Box& DeliveryBox(const std::string& name, const Vec3& at, const char* tag, BaseResourceType type, int max,
                   float radius = 1.8f) {
    SceneObject& o = SceneObject::Create(name);
    o.GetTransform().SetPosition(at);
    o.SetTag(tag);
    o.AddComponent<SphereCollider>().SetTrigger(true);
    // Bees have no body, so the box carries the one that lets their arrival be reported.
    o.AddComponent<PhysicsBody>().SetKinematic(true);
    auto& box = o.AddComponent<Box>();
    box.BaseResourceType = type;
    box.SetRadius(radius);
    if (max > 0) box.SetMaxStorageCount(max);
    return box;
  }
  EggBox& Egg(const Vec3& at, const Vec3& gathering, const Vec3& storage, int max = 0) {
    EggBox& box = DeliveryBox<EggBox>("EggBox", at, "House", BaseResourceType::House, max);
    box._workerPrefabName = kQueenName;
    // The two points are objects of their own, not children of the box: the box is destroyed when
    // it hatches, and the new worker queen goes on using them.
    SceneObject& g = SceneObject::Create("Gathering");
    g.GetTransform().SetPosition(gathering);
    SceneObject& s = SceneObject::Create("StoragePoint");
    s.GetTransform().SetPosition(storage);
    box._gatheringPoint = &g.GetTransform();
    box._storagePoint = &s.GetTransform();
    return box;
  }
  StorageBox& Storage(const Vec3& at, int max = 20) {
    return DeliveryBox<StorageBox>("StorageBox", at, "Storage", BaseResourceType::Storage, max, 2.4f);
  }
  SpiderNet& Net(const Vec3& at, int max = 20) {
    return DeliveryBox<SpiderNet>("SpiderNet", at, "Net", BaseResourceType::Net, max);
  }

  // Frame(0) just releases the held steps without advancing time.
  void Frame(int n = 1) {
    Ready();
    for (int i = 0; i < n; ++i) app->Frame(kFrame);
  }
  void Run(float seconds) {
    Ready();
    // Adding 0.5 rounds to the nearest frame. Run(0.2f) means 12 frames, but a float quotient a
    // hair under 12 would be cut to 11 without it.
    Frame(static_cast<int>(seconds / kFrame + 0.5f));
  }
  bool RunUntil(const std::function<bool()>& done, float maxSeconds) {
    Ready();
    // The condition is checked after each frame, never before the first, so one that already holds
    // still costs a frame. With maxSeconds at 0, no frame runs and the result is false.
    for (float t = 0.0f; t < maxSeconds; t += kFrame) {
      app->Frame(kFrame);
      if (done()) return true;
    }
    return false;
  }
  // A tap: the pointer goes down and up in the next frame (a lift of the finger).
  void Tap() {
    // The position is the middle of the 1280 by 720 screen set in SetUp. Press and release are
    // both queued before the one frame runs, so that frame sees the whole tap.
    input.Down(Vec2(640, 360));
    input.next.pointerReleased = true;
    Frame();
  }
  // Flies the queen with the stick until it is within `reach` of `to` on the ground.
  bool FlyTo(const Vec3& to, float reach = 0.5f, float maxSeconds = 20.0f) {
    Ready();
    // The condition doubles as the steering: after each frame it sets the stick for the next one.
    // Beyond 1 unit the stick is pushed fully, so an offset of (6, 8) gives (0.6, 0.8); closer in,
    // its strength equals the distance, to limit overshoot. Dividing by `len` happens only when it
    // exceeds `reach`, which must not be negative.
    const bool ok = RunUntil(
        [&] {
          Vec3 d = to - queen->GetTransform().GetPosition();
          d.y = 0.0f;
          const float len = glm::length(d);
          input.next.scriptedAxes = len > reach ? Vec2(d.x, d.z) / len * std::min(1.0f, len) : Vec2(0.0f);
          return len <= reach;
        },
        maxSeconds);
    // The stick is let go on a timeout too, and the extra frame makes the game see it before the
    // test goes on.
    input.next.scriptedAxes = Vec2(0.0f);
    Frame();
    return ok;
  }
  // The floating label of kind T that follows `obj`, or null.
  template <class T>
  static T* LabelOf(const SceneObject& obj) {
    // Returns the first label whose Obj is this very object, compared by address.
    for (T* label : FindComponents<T>(true))
      if (label->Obj.Get() == &obj) return label;
    return nullptr;
  }
  // Effects playing now, with their scales.
  static std::vector<float> Effects() {
    std::vector<float> out;
    // Takes the x scale alone, which stands for the whole size as long as effects are scaled
    // evenly.
    for (SceneObject* fx : FindAllWithTag(tags::Fx)) out.push_back(fx->GetTransform().GetLocalScale().x);
    return out;
  }
  int BeesOut() const { return static_cast<int>(FindComponents<FollowTarget>().size()); }
  std::string Text(const Ref<TextLabel>& label) const { return label ? label->GetText() : std::string("<none>"); }

  fs::path dataDir;
  ManualInput input;
  // Declared after `input`, so it is destroyed first even if TearDown has not run, and never
  // outlives the input source it points to.
  std::unique_ptr<App> app;
  bool held = true;
  static inline Currency coins;  // a data asset outlives every scene
  // Non-owning pointers into the App's world: null until Services or Queen fills them, and
  // dangling once TearDown has reset the App.
  SceneObject* canvas = nullptr;
  TextLabel* coinText = nullptr;
  TopUIPanel* seedPanel = nullptr;
  TopUIPanel* pollenPanel = nullptr;
  TopUIPanel* rockPanel = nullptr;
  TopUIPanel* metalPanel = nullptr;
  UIManager* ui = nullptr;
  Joystick* joystick = nullptr;
  PlayerController* queen = nullptr;
  CurrencyCollector* wallet = nullptr;
};

}  // namespace bee_test
