// The player's truck with its volumes, load and wallet; the worker and the dropped
// pieces as templates; the camera that follows the truck.
#include <string>

#include "engine/animation/AnimationController.h"
#include "engine/assets/AssetStore.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ContactShadow.h"
#include "engine/render/ParticleBurst.h"
#include "engine/scene/Scene.h"
#include "engine/scenefile/SceneFile.h"
#include "game/core/HitDetector.h"
#include "game/core/Tags.h"
#include "game/trade/CurrencyCollector.h"
#include "game/truck/DropHolder.h"
#include "game/truck/Truck.h"
#include "game/truck/TruckCamera.h"
#include "game/truck/WobbleTween.h"
#include "game/truck/WoodCollectorSpawner.h"
#include "game/truck/WoodWorker.h"
#include "game/wallet/Currency.h"
#include "game/wallet/CurrencyDB.h"
#include "game/wallet/CurrencyIds.h"
#include "scenes/SceneTypes.h"
#include "scenes/look/TruckSway.h"
#include "scenes/truck/TruckBits.h"
#include "scenes/truck/TruckParts.h"
#include "scenes/truck/TruckScene.h"

namespace islehaul::truck {
namespace {

using engine::Color;
using engine::PrimitiveType;
using engine::SceneObject;
using engine::Vec3;

// Adds a box that detects overlaps without blocking anything. The tag tells others what the volume
// means, and the object is returned so that the caller can hang a detector on it.
SceneObject& Volume(SceneObject& parent, std::string name, const char* tag, const Vec3& size, const Vec3& centre) {
  SceneObject& o = Empty(parent, std::move(name));
  o.SetTag(tag);
  auto& box = o.AddComponent<engine::BoxCollider>();
  box.SetTrigger(true);
  box.SetSize(size);
  box.SetCentre(centre);
  return o;
}

void TruckModel(SceneObject& truck) {
  Model m;
  m.Add(PrimitiveType::Box, kTruckDark, Vec3(0.0f, 0.55f, 0.0f), Vec3(2.2f, 0.45f, 4.4f))
      .Add(PrimitiveType::Box, kTruckRed, Vec3(0.0f, 1.45f, 1.35f), Vec3(2.1f, 1.4f, 1.5f))
      .Add(PrimitiveType::Box, Color::FromHex(0xA8DDF5), Vec3(0.0f, 1.7f, 2.11f), Vec3(1.8f, 0.6f, 0.05f))
      .Add(PrimitiveType::Box, Color::FromHex(0xB8372F), Vec3(0.0f, 2.2f, 1.35f), Vec3(2.15f, 0.12f, 1.55f))
      .Add(PrimitiveType::Box, kTruckRed, Vec3(0.0f, 0.9f, -0.85f), Vec3(2.2f, 0.25f, 2.7f))
      .Add(PrimitiveType::Box, Color::FromHex(0xB8372F), Vec3(0.0f, 1.25f, -2.2f), Vec3(2.2f, 0.5f, 0.1f));
  for (float x : {-1.05f, 1.05f})
    m.Add(PrimitiveType::Box, Color::FromHex(0xB8372F), Vec3(x, 1.25f, -0.85f), Vec3(0.1f, 0.5f, 2.7f));
  for (float x : {-1.15f, 1.15f})
    for (float z : {1.35f, -1.3f})
      m.Add(PrimitiveType::Cylinder, Color::FromHex(0x222222), Vec3(x, 0.42f, z), Vec3(0.85f, 0.3f, 0.85f),
            Vec3(0, 0, 90));
  for (float x : {-0.7f, 0.7f}) m.Add(PrimitiveType::Box, kGold, Vec3(x, 0.8f, 2.22f), Vec3(0.35f, 0.2f, 0.05f));
  SceneObject& model = Empty(truck, "Model");
  m.Attach(model, "truck");
  model.AddComponent<look::TruckSway>();
}

// The pieces shown on the bed: logs lying across in layers, or a heap of stones.
SceneObject& BedLoad(SceneObject& load, const std::string& name, bool rocks, int count) {
  SceneObject& holder = Empty(load, name);
  for (int k = 0; k < count; ++k) {
    // Four pieces make a layer. Piece 6 is layer 1, slot 2: as a log it lies at height 0.5 and z
    // 0.15, as a stone at x 0.34, height 0.52 and z -1.0.
    const int layer = k / 4, slot = k % 4;
    if (rocks) {
      const Vec3 p(-0.55f + 0.37f * slot + 0.15f * (layer % 2), 0.22f + 0.3f * layer,
                   -0.9f + 0.6f * (slot % 2) - 0.1f * layer);
      Shape(holder, "Stone" + std::to_string(k), PrimitiveType::Sphere, k % 3 ? kStone : kStoneDark, p,
            Vec3(0.55f, 0.4f, 0.5f));
    } else {
      const Vec3 p(0.0f, 0.2f + 0.3f * layer, -0.95f + 0.55f * slot);
      Shape(holder, "Log" + std::to_string(k), PrimitiveType::Cylinder, kWoodPiece, p, Vec3(0.32f, 0.95f, 0.32f),
            Vec3(0, 0, 90));
    }
  }
  // One body on the holder makes the whole pile sway as a unit. Gravity is off so that it stays on
  // the bed, and the high angular drag calms the swing.
  auto& body = holder.AddComponent<engine::PhysicsBody>();
  body.SetUseGravity(false);
  body.SetAngularDrag(8.0f);
  return holder;
}

}  // namespace

Currencies FindCurrencies() {
  Currencies c;
  if (CurrencyDB* db = CurrencyDB::Instance()) {
    c.coin = db->GetCurrencyByID(currency_ids::Coin);
    c.wood = db->GetCurrencyByID(currency_ids::Wood);
    c.rock = db->GetCurrencyByID(currency_ids::Rock);
  }
  return c;
}

// The dropped pieces, the worker and the rock burst are template files under
// assets/Templates.
// The truck scene's camera.
constexpr const char* kTruckCamera = "Scenes/WoodCollect/Camera";

void RegisterTruckTemplates() { RegisterSceneFileTypes(); }

TruckParts BuildTruck(engine::Scene& scene, const Currencies& c) {
  TruckParts out;
  SceneObject& o = Root(scene, "Truck", kTruckStart);
  out.object = &o;
  o.SetTag(kPlayerTag);
  auto& agent = o.AddComponent<engine::NavAgent>();
  // Small, so that workers stepping out of the bed slide past it: the truck is
  // steered along the surface and never walks a path of its own.
  agent.SetRadius(0.2f);
  agent.SetAngularSpeed(540.0f);
  agent.SetAcceleration(100.0f);
  agent.SetUpdateRotation(false);  // the cargo logic turns the truck itself
  o.AddComponent<engine::PhysicsBody>().SetKinematic(true);
  auto& body = o.AddComponent<engine::BoxCollider>();
  body.SetSize(Vec3(2.2f, 1.6f, 4.4f));
  body.SetCentre(Vec3(0.0f, 0.8f, 0.0f));
  TruckModel(o);
  // One soft disc under each axle: a long truck on one round disc looks afloat at its ends.
  for (float z : {-1.3f, 1.3f})
    Empty(o, "ContactShadow", Vec3(0.0f, 0.0f, z)).AddComponent<engine::ContactShadow>(2.1f, 0.55f);

  auto& truck = o.AddComponent<Truck>();
  out.truck = &truck;
  truck._navAgent = &agent;
  truck._truckAgent = &agent;
  truck._woodCurrency = c.wood;
  truck._rockCurrency = c.rock;
  SceneObject* workerTemplate = engine::AssetStore::LoadTemplate(kWorkerTemplate);
  truck._workerPrefab = workerTemplate ? workerTemplate->GetComponent<WoodWorker>() : nullptr;

  auto& spawner = o.AddComponent<WoodCollectorSpawner>();
  out.spawner = &spawner;
  spawner._workerSpawner = &Empty(o, "ReturnPoint", Vec3(0.0f, 0.0f, -2.6f)).GetTransform();
  // Workers hand pieces in here; a node that touches the truck leaves its reach.
  SceneObject& house = Volume(o, "House", kHouseTag, Vec3(3.0f, 2.0f, 5.4f), Vec3(0.0f, 1.0f, -0.2f));
  auto& houseDetector = house.AddComponent<HitDetector>();
  houseDetector._tagFilter = kResourceTag;
  spawner._truckDetector = &houseDetector;
  // Inside the bed a worker hides and rides along.
  Volume(o, "Bed", kWorkerDisableTag, Vec3(2.4f, 2.0f, 4.6f), Vec3(0.0f, 1.0f, 0.0f));
  SceneObject& reach = Empty(o, "Reach");
  auto& sphere = reach.AddComponent<engine::SphereCollider>();
  sphere.SetTrigger(true);
  sphere.SetRadius(7.0f);  // sized from the tuning when first active
  auto& reachDetector = reach.AddComponent<HitDetector>();
  reachDetector._tagFilter = kResourceTag;
  spawner._resourceDetector = &reachDetector;

  SceneObject& load = Empty(o, "Load", Vec3(0.0f, 1.0f, -0.85f));
  SceneObject& woodBed = BedLoad(load, "WoodLoad", false, 16);
  SceneObject& rockBed = BedLoad(load, "RockLoad", true, 16);
  rockBed.SetActive(false);
  auto& wobble = load.AddComponent<WobbleTween>();
  wobble.wobbleList = {woodBed.GetComponent<engine::PhysicsBody>(), rockBed.GetComponent<engine::PhysicsBody>()};
  load.AddComponent<BedSpring>().bodies = wobble.wobbleList;
  spawner._capacityHolder = &woodBed;
  spawner._capacityHolder_rock = &rockBed;
  spawner._currencyWood = c.wood;
  spawner._currencyRock = c.rock;
  spawner._wobble = &wobble;
  spawner._truck = &truck;

  // The wallet pays for land while it stands in a tile's buy area.
  SceneObject& wallet = Empty(o, "Wallet");
  auto& walletBox = wallet.AddComponent<engine::BoxCollider>();
  walletBox.SetTrigger(true);
  walletBox.SetSize(Vec3(2.4f, 2.0f, 4.8f));
  walletBox.SetCentre(Vec3(0.0f, 1.0f, 0.0f));
  wallet.AddComponent<CurrencyCollector>().mainCurrency = c.coin;
  return out;
}

engine::Camera& BuildCamera(engine::Scene& scene, const TruckParts& truck) {
  // The camera, how it fits the window, follows the truck and opens the run: Camera.json.
  const std::vector<SceneObject*> loaded = engine::SceneFile::LoadObjects(kTruckCamera, &scene);
  if (loaded.empty()) {
    // The loader said why; a bare camera still shows the scene.
    SceneObject& bare = Root(scene, "Main Camera");
    bare.SetTag(tags::MainCamera);
    return bare.AddComponent<engine::Camera>();
  }
  SceneObject& o = *loaded.front();
  if (auto* follow = o.GetComponent<TruckCamera>()) {
    follow->_target = &truck.object->GetTransform();
    follow->_truck = truck.truck;
    follow->_truckAgent = truck.spawner;
    // Behind the truck where it starts, looking just ahead of it.
    const Vec3 start = truck.object->GetTransform().GetPosition();
    o.GetTransform().SetPosition(start + follow->_offset);
    o.GetTransform().LookAt(start + Vec3(0.0f, 0.0f, 1.5f));
  }
  return *o.GetComponent<engine::Camera>();
}

}  // namespace islehaul::truck
