/*
 * Builds the truck scene from code and wires by hand the component fields the game classes read.
 * RegisterTemplates comes first, since MakeTruck loads the worker template by name and the piece
 * templates look up their currencies when built. MakeTruck then assembles the truck with its
 * detectors and hands back pointers to its parts, while MakeNode places the trees and rocks. The
 * pieces meet through tags: nodes carry theirs on a child volume, which the truck's two detectors
 * filter for, and drop pieces admit workers. DefaultTuning fills the numbers that the tests'
 * expected values are worked out from.
 */
#pragma once
// The truck island's pieces, for the truck tests and the frame bench alike: the
// piece and worker templates, the tuning the tests reason about, the truck with its
// volumes, bed pieces and joystick, and resource nodes.
#include <string>

#include "engine/animation/AnimationController.h"
#include "engine/assets/AssetStore.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Joystick.h"
#include "game/core/HitDetector.h"
#include "game/core/Tags.h"
#include "game/truck/DropHolder.h"
#include "game/truck/ResourceHolder.h"
#include "game/truck/RockResHolder.h"
#include "game/truck/Truck.h"
#include "game/truck/WoodCollectorSpawner.h"
#include "game/truck/WoodWorker.h"
#include "game/tuning/DataSettings.h"
#include "game/wallet/Currency.h"
#include "game/wallet/CurrencyDB.h"
#include "game/wallet/CurrencyIds.h"
#include "tests/support/WorldParts.h"

namespace truck_test {

using namespace engine;
using test_world::Child;
using test_world::kFrame;

// RegisterTemplates stores the worker under this name and MakeTruck loads it by the same name.
inline constexpr const char* kWorkerTemplate = "Test/WoodWorker";
constexpr int kBedPieces = 6;

// The currency database must already exist, because its instance is used without a check.
inline Currency* CurrencyById(const char* id) { return CurrencyDB::Instance()->GetCurrencyByID(id); }

// The piece template of a currency: a pick-up sphere that admits workers.
inline void BuildPiece(SceneObject& root, const char* currencyId) {
  // The currency is looked up when this runs, not when the template is registered, so the currency
  // database has to be in place by then.
  root.SetTag(tags::Drop);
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

// A tagged trigger box of `size` standing on `parent`'s ground.
inline SceneObject& TriggerBox(SceneObject& parent, const char* name, const char* tag, const Vec3& size) {
  SceneObject& o = Child(parent, name);
  o.SetTag(tag);
  auto& box = o.AddComponent<BoxCollider>();
  box.SetTrigger(true);
  box.SetSize(size);
  // Raises the centre by half the height so the box stands on the parent's origin: a height of 2
  // puts the centre at 1 and the box spans 0 to 2.
  box.SetCentre(Vec3(0, size.y * 0.5f, 0));
  return o;
}

// `animated`: with the animation controller the game gives a worker.
inline void BuildWorker(SceneObject& root, bool animated = true) {
  root.SetTag(tags::Workers);
  auto& agent = root.AddComponent<NavAgent>();
  agent.SetRadius(0.4f);
  agent.SetAcceleration(60.0f);
  agent.SetAngularSpeed(720.0f);
  // Kinematic, so the navigation agent and not physical forces moves the worker.
  root.AddComponent<PhysicsBody>().SetKinematic(true);
  auto& body = root.AddComponent<SphereCollider>();
  body.SetRadius(0.5f);
  // A radius of 0.5 around a centre at 0.5 makes the sphere just touch the ground.
  body.SetCentre(Vec3(0, 0.5f, 0));
  if (animated) root.AddComponent<AnimationController>();
  auto& worker = root.AddComponent<WoodWorker>();
  SceneObject& graphic = Child(root, "Graphic", Vec3(0, 0.5f, 0));
  graphic.AddComponent<MeshRenderer>(PrimitiveType::Capsule);
  SceneObject& wood = Child(root, "WoodPiece", Vec3(0, 1.2f, 0));
  // Both carried pieces start hidden, as a new worker has nothing in hand.
  wood.SetActive(false);
  SceneObject& rock = Child(root, "RockPiece", Vec3(0, 1.2f, 0));
  rock.SetActive(false);
  worker._workerGraphic = &graphic;
  worker._woodResPiece = &wood;
  worker._rockResPiece = &rock;
}

// Call this before MakeTruck; otherwise the worker template is not there to load. The builders run
// with no captured state, and the worker is always the animated kind.
inline void RegisterTemplates() {
  AssetStore::RegisterTemplate("Res/WoodDrop", [](SceneObject& r) { BuildPiece(r, currency_ids::Wood); });
  AssetStore::RegisterTemplate("Res/RockDrop", [](SceneObject& r) { BuildPiece(r, currency_ids::Rock); });
  AssetStore::RegisterTemplate(kWorkerTemplate, [](SceneObject& r) { BuildWorker(r); });
}

// Tuning the tests reason about: round numbers, quick respawns.
inline void DefaultTuning(DataSettings& s) {
  // Tests override single values after this and before they build. The numbers combine simply: a
  // level 1 tree of 40 takes two hits of 20, and its 2 pieces sell for 2 * 5 = 10 coins.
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
  // Long enough that a dead node stays dead while ResourceTest watches it; the tests about
  // respawning set a shorter time.
  s.woodRes_lvl_1.respawnTime = 30.0f;
  s.woodRes_lvl_2.maxHp = 60;
  s.woodRes_lvl_2.dropAmount = 3;
  s.woodRes_lvl_2.respawnTime = 30.0f;
  s.stoneRes_lvl_1.maxHp = 40;
  s.stoneRes_lvl_1.dropAmount = 2;
  s.stoneRes_lvl_1.respawnTime = 30.0f;
  // A percentage of the base speed, not units per second: 100 leaves the speed as it is and 120
  // makes 8 into 9.6.
  s.moveSpeed.baseValue = 100;
  s.capacity.baseValue = 5;
  s.workerAmount.baseValue = 1;
  s.tool.baseValue = 1;
}

// Plain pointers that own nothing and go stale once the truck is destroyed. The joystick stays
// null when there is no canvas.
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

// The truck at `pos`, facing +Z, with its volumes and bed pieces; its joystick on
// `canvas` when there is one.
inline TruckParts MakeTruck(const Vec3& pos, Currency* wood, Currency* rock, SceneObject* canvas) {
  TruckParts t;
  SceneObject& o = SceneObject::Create("Truck");
  t.object = &o;
  o.SetTag(tags::Player);
  o.GetTransform().SetPosition(pos);
  t.agent = &o.AddComponent<NavAgent>();
  t.agent->SetRadius(1.0f);
  t.agent->SetAngularSpeed(720.0f);
  t.agent->SetAcceleration(100.0f);
  // The agent moves the truck but does not turn it.
  t.agent->SetUpdateRotation(false);
  o.AddComponent<PhysicsBody>().SetKinematic(true);
  auto& body = o.AddComponent<BoxCollider>();
  body.SetSize(Vec3(2.0f, 1.5f, 3.0f));
  body.SetCentre(Vec3(0, 0.75f, 0));

  t.truck = &o.AddComponent<Truck>();
  // Both agent fields refer to the one agent on the truck.
  t.truck->_navAgent = t.agent;
  t.truck->_truckAgent = t.agent;
  t.truck->_woodCurrency = wood;
  t.truck->_rockCurrency = rock;
  SceneObject* workerTemplate = AssetStore::LoadTemplate(kWorkerTemplate);
  // With no template registered the prefab is null, and the truck is still built.
  t.truck->_workerPrefab = workerTemplate ? workerTemplate->GetComponent<WoodWorker>() : nullptr;

  t.spawner = &o.AddComponent<WoodCollectorSpawner>();
  WoodCollectorSpawner& s = *t.spawner;
  s._workerSpawner = &Child(o, "ReturnPoint").GetTransform();

  SceneObject& house = TriggerBox(o, "House", "House", Vec3(3.0f, 2.0f, 4.0f));
  t.house = &house.AddComponent<HitDetector>();
  t.house->_tagFilter = "ResourceObj";
  s._truckDetector = t.house;

  // Workers are meant to meet this volume by its tag; unlike the house it carries no detector of
  // its own.
  t.bed = &TriggerBox(o, "Bed", "WorkerDisable", Vec3(2.5f, 2.0f, 3.5f));

  SceneObject& reach = Child(o, "Reach");
  auto& sphere = reach.AddComponent<SphereCollider>();
  sphere.SetTrigger(true);
  // Not the size the tests play with: a node 5 units out is listed under a truckRadius of 7,
  // farther than this radius plus the node's own 0.8 would reach.
  sphere.SetRadius(1.0f);
  auto& reachDetector = reach.AddComponent<HitDetector>();
  reachDetector._tagFilter = "ResourceObj";
  s._resourceDetector = &reachDetector;

  SceneObject& woodBed = Child(o, "WoodBed", Vec3(0, 1.5f, 0));
  SceneObject& rockBed = Child(o, "RockBed", Vec3(0, 1.5f, 0));
  // Both beds get the same number of pieces, so either kind of load can show up to kBedPieces.
  for (int i = 0; i < kBedPieces; ++i) {
    Child(woodBed, "Log" + std::to_string(i)).AddComponent<MeshRenderer>(PrimitiveType::Box);
    Child(rockBed, "Stone" + std::to_string(i)).AddComponent<MeshRenderer>(PrimitiveType::Sphere);
  }
  s._capacityHolder = &woodBed;
  s._capacityHolder_rock = &rockBed;
  s._currencyWood = wood;
  s._currencyRock = rock;
  s._truck = t.truck;
  // Created at the scene root rather than under the truck, so destroying the truck object does not
  // take the sign with it.
  t.fullSign = &SceneObject::Create("FullSign");
  s.fullCapcityUI = t.fullSign;
  if (canvas) {
    t.joystick = &Joystick::Create(canvas->GetTransform());
    s._joystick = t.joystick;
  }
  return t;
}

// A node: the component on the root, the graphic and the "ResourceObj" volume below;
// `animated`: with the animation controller the game gives a node.
template <class Holder = ResourceHolder>
Holder& MakeNode(const std::string& name, const Vec3& pos, Currency* currency, int level = 1, bool animated = true) {
  // Holder has to offer the fields set below, as ResourceHolder and classes derived from it do.
  SceneObject& o = SceneObject::Create(name);
  o.GetTransform().SetPosition(pos);
  SceneObject& graphic = Child(o, "Graphic", Vec3(0, 1.0f, 0));
  graphic.AddComponent<MeshRenderer>(PrimitiveType::Cylinder);
  SceneObject& hit = Child(o, "Hit");
  // The tag sits on this child and not on the root, so the truck's detectors react to the hit
  // volume.
  hit.SetTag(tags::ResourceObj);
  auto& sphere = hit.AddComponent<SphereCollider>();
  sphere.SetTrigger(true);
  sphere.SetRadius(0.8f);
  sphere.SetCentre(Vec3(0, 0.5f, 0));
  if (animated) o.AddComponent<AnimationController>();
  auto& node = o.AddComponent<Holder>();
  // The level selects the tuning record, level 2 reading woodRes_lvl_2 for a tree. These fields
  // are filled only after AddComponent returns, so the tests call this inside Build, before the
  // node's first frame.
  node._resourceLevel = level;
  node._currency = currency;
  node._resGraphic = &graphic;
  // The node switches this same sphere off when it dies and on again when it respawns.
  node._collider = &sphere;
  return node;
}

}  // namespace truck_test
