#include "scenes/bee/BeeTemplates.h"

#include "engine/animation/AnimationController.h"
#include "engine/assets/AssetStore.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleBurst.h"
#include "game/modes/bee/colony/FollowTarget.h"
#include "game/modes/bee/colony/Worker.h"
#include "game/modes/bee/colony/WorkerStorage.h"
#include "game/modes/bee/hud/ResourceObjUI.h"
#include "game/modes/bee/hud/ShopUI.h"
#include "game/modes/bee/hud/WorkerUI.h"
#include "game/modes/bee/sources/ResourceObject.h"
#include "game/trade/DropItem.h"
#include "game/ui/StallUI.h"
#include "game/ui/StorageUI.h"
#include "scenes/bee/BeeParts.h"

namespace islehaul::bee {
namespace {
using engine::Color;
using engine::PrimitiveType;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// A bee's look: striped body, two wings, a stinger; `scale` sizes the whole bee.
void BeeBody(SceneObject& parent, const Color& body, float scale, float height) {
  SceneObject& b = Empty(parent, "Body", Vec3(0.0f, height, 0.0f));
  b.GetTransform().SetLocalScale(Vec3(scale));
  Shape(b, "Abdomen", PrimitiveType::Sphere, body, Vec3(0, 0, -0.15f), Vec3(0.55f, 0.5f, 0.75f));
  Shape(b, "Stripe", PrimitiveType::Cylinder, kBeeBlack, Vec3(0, 0, -0.15f), Vec3(0.57f, 0.12f, 0.57f), Vec3(90, 0, 0));
  Shape(b, "Stripe2", PrimitiveType::Cylinder, kBeeBlack, Vec3(0, 0, -0.38f), Vec3(0.42f, 0.1f, 0.42f), Vec3(90, 0, 0));
  Shape(b, "Head", PrimitiveType::Sphere, kBeeBlack, Vec3(0, 0.05f, 0.3f), Vec3(0.34f));
  for (float side : {-1.0f, 1.0f})
    Shape(b, "Wing", PrimitiveType::Sphere, kWing, Vec3(side * 0.28f, 0.3f, -0.05f), Vec3(0.42f, 0.06f, 0.26f),
          Vec3(0, side * 20.0f, side * 25.0f));
}

void BuildBee(SceneObject& root) {
  root.SetActive(false);  // a release sets it up before it flies
  root.SetTag("WorkerBee");
  BeeBody(root, kBeeYellow, 0.7f, 1.3f);
  SceneObject& piece = Shape(root, "Piece", PrimitiveType::Sphere, kPiece, Vec3(0, 0.9f, 0), Vec3(0.28f));
  piece.SetActive(false);
  auto& agent = root.AddComponent<engine::NavAgent>();
  // Slow enough that a trip to a flower beside the queen reads as a flight.
  agent.SetSpeed(4.5f);
  agent.SetAcceleration(30.0f);
  agent.SetAngularSpeed(720.0f);
  agent.SetRadius(0.2f);
  agent.SetUpdateRotation(false);
  // Reaches past the carve around a source (its clearance and a cell of rounding).
  // No body of its own: the sources, boxes and queens it meets carry one, and bees
  // crowding each other then cost no contact at all.
  auto& sphere = root.AddComponent<engine::SphereCollider>();
  sphere.SetRadius(0.6f);
  sphere.SetTrigger(true);
  auto& bee = root.AddComponent<FollowTarget>();
  bee._agent = &agent;
  bee._resourcePieceObj = &piece;
  bee._anim = &root.AddComponent<engine::AnimationController>();
}

void BuildWorkerQueen(SceneObject& root) {
  root.SetActive(false);  // the egg box hands it its points first
  root.SetTag("WorkerQueen");
  BeeBody(root, Color::FromHex(0xF4A6C8), 1.5f, 1.4f);
  Shape(root, "Crown", PrimitiveType::Cone, Color::FromHex(0xF2C94C), Vec3(0, 2.25f, 0.4f), Vec3(0.35f, 0.3f, 0.35f));
  auto& agent = root.AddComponent<engine::NavAgent>();
  agent.SetSpeed(4.5f);
  agent.SetAcceleration(12.0f);
  agent.SetRadius(0.4f);
  agent.SetStoppingDistance(0.3f);
  auto& seek = root.AddComponent<engine::SphereCollider>();
  seek.SetRadius(5.0f);
  seek.SetTrigger(true);
  auto& body = root.AddComponent<engine::PhysicsBody>();
  body.SetKinematic(true);
  body.SetUseGravity(false);
  auto& worker = root.AddComponent<Worker>();
  worker._workerType = BaseWorker::WorkerType::Worker;
  worker._seekingRadius = 5.0f;
  worker.workerCount = 6;
  worker.resAmountCapacity = 20;
  worker._agent = &agent;
  worker._anim = &root.AddComponent<engine::AnimationController>();
  SceneObject& delivery = Empty(root, "Delivery", Vec3(0.0f));
  delivery.SetTag("QueenDeliveryBox");
  auto& volume = delivery.AddComponent<engine::SphereCollider>();
  volume.SetRadius(1.6f);
  volume.SetTrigger(true);
  delivery.AddComponent<WorkerStorage>()._worker = &worker;
}

// A pickup lying in the grass: a trigger the wallet touches.
SceneObject& Pickup(SceneObject& root, const char* tag, PrimitiveType shape, const Color& color, const Vec3& scale) {
  root.SetActive(false);
  root.SetTag(tag);
  Shape(root, "Look", shape, color, Vec3(0, 0.35f, 0), scale);
  auto& sphere = root.AddComponent<engine::SphereCollider>();
  sphere.SetRadius(0.6f);
  sphere.SetTrigger(true);
  return root;
}

void BuildDrop(SceneObject& root, ResourceDropItem type, const Color& color) {
  Pickup(root, "SecondaryCurrency", PrimitiveType::Sphere, color, Vec3(0.45f));
  root.AddComponent<DropItem>()._dropItemType = type;
}


// The flower gardening grows: a source of a few pieces that leaves seeds.
void BuildGardenFlower(SceneObject& root) {
  root.SetActive(false);
  root.SetTag("ResourceBox");
  Shape(root, "Stem", PrimitiveType::Cylinder, kStem, Vec3(0, 0.6f, 0), Vec3(0.15f, 1.2f, 0.15f));
  for (int i = 0; i < 5; ++i) {
    const float a = static_cast<float>(i) * 1.2566f;
    Shape(root, "Petal", PrimitiveType::Sphere, Color::FromHex(0xFF7AA8),
          Vec3(std::cos(a) * 0.35f, 1.3f, std::sin(a) * 0.35f), Vec3(0.4f, 0.15f, 0.4f));
  }
  Shape(root, "Heart", PrimitiveType::Sphere, kBeeYellow, Vec3(0, 1.35f, 0), Vec3(0.3f, 0.2f, 0.3f));
  auto& box = root.AddComponent<engine::BoxCollider>();
  box.SetSize(Vec3(1.2f, 3.0f, 1.2f));
  box.SetCentre(Vec3(0, 1.0f, 0));
  box.SetTrigger(true);
  root.AddComponent<engine::NavObstacle>();
  StillBody(root);
  auto& source = root.AddComponent<ResourceObject>();
  source.BaseResourceType = BaseResourceType::Food;
  source._maxHp = 8;
  source._isDropable = true;
  source._dropChance = 1.0f;
  source._dropItemType = ResourceDropItem::Seed;
  source._minDropAmount = 1;
  source._maxDropAmount = 2;
}

// --- floating labels ---------------------------------------------------------------

engine::AnimationController& Pops(SceneObject& group) {
  auto& anim = group.AddComponent<engine::AnimationController>();
  return anim;
}

template <class T>
T& LabelRoot(SceneObject& root, Vec2 size, float showDuration) {
  root.SetActive(false);
  engine::UiRect& rect = engine::UiRect::Of(root);
  rect.SetAnchors(Vec2(0.0f), Vec2(0.0f));
  rect.SetPivot(Vec2(0.5f, -0.7f));  // sits above the point it follows
  rect.SetSize(size);
  auto& label = root.AddComponent<T>();
  label._displayGroup = &Pops(root);
  label._showDuration = showDuration;
  return label;
}

engine::Image& Bubble(SceneObject& root, Vec2 size, const Color& color) {
  return Picture(root.GetTransform(), "Bubble", "rounded", Vec2(0.0f), size, color);
}

void BuildWorkerLabel(SceneObject& root) {
  auto& label = LabelRoot<Thistlebay::UI::WorkerUI>(root, Vec2(150, 44), 3.0f);
  engine::UiRect::Of(root).SetPivot(Vec2(0.5f, -1.6f));  // clear of the queen's head and wings
  Bubble(root, Vec2(150, 44), Color(0.15f, 0.1f, 0.2f, 0.75f));
  Picture(root.GetTransform(), "BeeIcon", "worker", Vec2(-52, 0), Vec2(30, 30));
  label._unitAmountTMP =
      &Text(root.GetTransform(), "Units", "0", Vec2(-20, 0), Vec2(40, 36), 26, engine::colors::kWhite);
  Picture(root.GetTransform(), "LoadIcon", "pollen", Vec2(14, 0), Vec2(28, 28));
  label._resAmountTMP =
      &Text(root.GetTransform(), "Load", "0", Vec2(50, 0), Vec2(48, 36), 26, Color::FromHex(0xFFE08A));
  // White on a red tag above the bubble: it reads over the grass.
  engine::UiRect& fullTag = Rect(root.GetTransform(), "Full", Vec2(0.5f), Vec2(0.5f), Vec2(0, 38), Vec2(90, 32));
  SceneObject& full = fullTag.GetSceneObject();
  auto& tagBack = full.AddComponent<engine::Image>("rounded");
  tagBack.SetColor(Color::FromHex(0xE53935));
  tagBack.SetRaycastTarget(false);
  Text(fullTag.GetTransform(), "Text", "FULL", Vec2(0), Vec2(86, 30), 24, engine::colors::kWhite);
  full.SetActive(false);
  label._resFullObj = &full;
}

// The two most numerous labels are a bubble and a number on one object: every label
// is laid out and placed again each frame.
engine::TextLabel& BubbleWithNumber(SceneObject& root, const Color& bubble, const char* text, float fontSize) {
  auto& back = root.AddComponent<engine::Image>("rounded");
  back.SetColor(bubble);
  back.SetRaycastTarget(false);
  auto& label = root.AddComponent<engine::TextLabel>(text, fontSize);
  label.SetColor(engine::colors::kWhite);
  label.SetRaycastTarget(false);
  return label;
}

void BuildResourceLabel(SceneObject& root) {
  auto& label = LabelRoot<Thistlebay::UI::ResourceObjUI>(root, Vec2(70, 36), 2.5f);
  label._resAmountTMP = &BubbleWithNumber(root, Color(0.1f, 0.25f, 0.1f, 0.75f), "0", 24);
}

void BuildStorageLabel(SceneObject& root) {
  auto& label = LabelRoot<Thistlebay::UI::StorageUI>(root, Vec2(110, 40), 0.0f);
  label._fadeEnable = false;
  label._resAmountTMP = &BubbleWithNumber(root, Color(0.35f, 0.22f, 0.1f, 0.85f), "0/0", 26);
}

// "Trade Seed for coins" on two lines: narrow enough that the four stalls side by
// side keep their signs apart.
void BuildStallLabel(SceneObject& root) {
  auto& label = LabelRoot<Thistlebay::UI::StallUI>(root, Vec2(176, 70), 0.0f);
  label._fadeEnable = false;
  Bubble(root, Vec2(176, 70), Color(0.1f, 0.2f, 0.35f, 0.85f));
  label._icon = &Picture(root.GetTransform(), "Icon", "seed", Vec2(-66, 0), Vec2(34, 34));
  label._labelTMP = &Text(root.GetTransform(), "Label", "", Vec2(18, 0), Vec2(136, 64), 24, engine::colors::kWhite);
}

void BuildShopLabel(SceneObject& root) {
  auto& label = LabelRoot<ShopUI>(root, Vec2(200, 74), 0.0f);
  label._fadeEnable = false;
  Bubble(root, Vec2(200, 74), Color(0.3f, 0.12f, 0.4f, 0.85f));
  label._labelTMP = &Text(root.GetTransform(), "Label", "", Vec2(0, 16), Vec2(192, 34), 24, engine::colors::kWhite);
  engine::UiRect& tag = Rect(root.GetTransform(), "PriceTag", Vec2(0.5f), Vec2(0.5f), Vec2(0, -17), Vec2(130, 32));
  Picture(tag.GetTransform(), "Coin", "coin", Vec2(-44, 0), Vec2(28, 28));
  label._priceTMP = &Text(tag.GetTransform(), "Price", "0", Vec2(14, 0), Vec2(90, 30), 26, Color::FromHex(0xFFE08A));
  label._priceTagObject = &tag.GetSceneObject();
}

// Three signs, in order: empty, growing, ready.
void BuildPlotLabel(SceneObject& root) {
  auto& label = LabelRoot<UI_follow_worldObject>(root, Vec2(48, 48), 0.0f);
  label._fadeEnable = false;
  Picture(root.GetTransform(), "EmptySign", "seed", Vec2(0), Vec2(40, 40), Color(1, 1, 1, 0.9f));
  Picture(root.GetTransform(), "GrowingSign", "circle", Vec2(0), Vec2(36, 36), Color::FromHex(0x7CD65A));
  Picture(root.GetTransform(), "ReadySign", "tick", Vec2(0), Vec2(40, 40));
}

}  // namespace

void RegisterBeeTemplates() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  using engine::AssetStore;
  AssetStore::RegisterTemplate(kBeeTemplate, BuildBee);
  AssetStore::RegisterTemplate(std::string("Workers/") + kWorkerQueenName, BuildWorkerQueen);
  AssetStore::RegisterTemplate(kCoinTemplate, [](SceneObject& root) {
    Pickup(root, "Coin", PrimitiveType::Cylinder, Color::FromHex(0xF2C230), Vec3(0.7f, 0.12f, 0.7f));
    root.GetTransform().Find("Look")->SetLocalEulerAngles(Vec3(90, 0, 0));
  });
  AssetStore::RegisterTemplate(kSeedTemplate,
                               [](SceneObject& r) { BuildDrop(r, ResourceDropItem::Seed, Color::FromHex(0x8D5A2B)); });
  AssetStore::RegisterTemplate(kPollenDropTemplate,
                               [](SceneObject& r) { BuildDrop(r, ResourceDropItem::Pollen, kBeeYellow); });
  AssetStore::RegisterTemplate(kRockDropTemplate, [](SceneObject& r) { BuildDrop(r, ResourceDropItem::Rock, kRock); });
  AssetStore::RegisterTemplate(kMetalDropTemplate,
                               [](SceneObject& r) { BuildDrop(r, ResourceDropItem::Metal, Color::FromHex(0x6FA8DC)); });
  // The two puffs are template files (assets/Templates/Bee).
  AssetStore::RegisterTemplate(kGardenFlowerTemplate, BuildGardenFlower);
  AssetStore::RegisterTemplate(kWorkerLabelTemplate, BuildWorkerLabel);
  AssetStore::RegisterTemplate(kResourceLabelTemplate, BuildResourceLabel);
  AssetStore::RegisterTemplate(kStorageLabelTemplate, BuildStorageLabel);
  AssetStore::RegisterTemplate(kStallLabelTemplate, BuildStallLabel);
  AssetStore::RegisterTemplate(kShopLabelTemplate, BuildShopLabel);
  AssetStore::RegisterTemplate(kPlotLabelTemplate, BuildPlotLabel);
}

}  // namespace islehaul::bee
