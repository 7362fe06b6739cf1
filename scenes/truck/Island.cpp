// The island of the truck scene: the start area (tier 0) with the factory, the first
// trees and the broken truck; five tiers of tiles around it, each a platform whose
// land, scenery and price show as the tiers open; water all around.
#include <cmath>
#include <string>

#include "engine/animation/AnimationController.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/navigation/NavSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/Scene.h"
#include "game/core/Currency.h"
#include "game/core/HitDetector.h"
#include "game/land/AdjecentDetector.h"
#include "game/land/LandBuySlot.h"
#include "game/land/LandManager.h"
#include "game/land/LandShop.h"
#include "game/land/MapManager.h"
#include "game/land/Platform.h"
#include "game/truck/BrokenTruckDetector.h"
#include "game/truck/FactoryBox.h"
#include "game/truck/ResourceHolder.h"
#include "game/truck/ResourceTierGroup.h"
#include "game/truck/RockResHolder.h"
#include "scenes/truck/TruckParts.h"
#include "scenes/truck/TruckScene.h"

namespace islehaul::truck {
namespace {

using engine::Color;
using engine::PrimitiveType;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using Thistlebay::Map::Platform;

engine::TextLabel3D& Label3D(SceneObject& parent, std::string name, std::string text, const Vec3& localPos, float size,
                             const Color& color) {
  SceneObject& o = Empty(parent, std::move(name), localPos);
  auto& label = o.AddComponent<engine::TextLabel3D>(std::move(text), size);
  label.SetFacing(engine::Facing::Billboard);
  label.SetColor(color);
  return label;
}

// Owned land and the tiles' neighbour probes meet far below the ground, where no
// trigger of the truck, its workers or the signs reaches: at ground level every one
// of those touched every patch and probe on every physics step, for nothing.
constexpr float kProbeDepth = -20.0f;

// A flat walkable patch of grass with a sandy rim; its collider tells neighbouring
// tiles that this land is owned.
void LandPatch(SceneObject& land, const Vec2& size) {
  land.SetTag(kOwnedLandTag);
  auto& box = land.AddComponent<engine::BoxCollider>();
  box.SetSize(Vec3(size.x - 0.4f, 1.0f, size.y - 0.4f));
  box.SetCentre(Vec3(0.0f, kProbeDepth, 0.0f));
  Model()
      .Add(PrimitiveType::Box, kGrass, Vec3(0.0f, -0.5f, 0.0f), Vec3(size.x, 1.0f, size.y))
      .Add(PrimitiveType::Box, kSand, Vec3(0.0f, -0.62f, 0.0f), Vec3(size.x + 1.2f, 1.0f, size.y + 1.2f))
      .Attach(land, "land" + std::to_string(static_cast<int>(size.x)));
}

// --- resource nodes -------------------------------------------------------------

template <class Holder>
Holder& Node(SceneObject& parent, const std::string& name, const Vec3& localPos, Currency* currency, int level,
             float hitRadius) {
  SceneObject& o = Empty(parent, name, localPos);
  SceneObject& graphic = Empty(o, "Graphic");
  SceneObject& hit = Empty(o, "Hit", Vec3(0.0f, 0.5f, 0.0f));
  hit.SetTag(kResourceTag);
  auto& sphere = hit.AddComponent<engine::SphereCollider>();
  sphere.SetTrigger(true);
  sphere.SetRadius(hitRadius);
  o.AddComponent<engine::AnimationController>();
  auto& node = o.AddComponent<Holder>();
  node._resourceLevel = level;
  node._currency = currency;
  node._resGraphic = &graphic;
  node._collider = &sphere;
  node._shrinkOrigin = &o.GetTransform();
  return node;
}

void Tree(SceneObject& parent, const std::string& name, const Vec3& pos, Currency* wood, int level, float turn) {
  auto& node = Node<ResourceHolder>(parent, name, pos, wood, level, level == 1 ? 1.0f : 1.3f);
  SceneObject& g = *node._resGraphic;
  g.GetTransform().SetLocalEulerAngles(Vec3(0.0f, turn, 0.0f));
  if (level == 1) {
    Model()
        .Add(PrimitiveType::Cylinder, kTrunk, Vec3(0.0f, 0.8f, 0.0f), Vec3(0.45f, 1.6f, 0.45f))
        .Add(PrimitiveType::Cone, kLeaves, Vec3(0.0f, 2.5f, 0.0f), Vec3(2.2f, 2.6f, 2.2f))
        .Add(PrimitiveType::Cone, kLeaves, Vec3(0.0f, 3.5f, 0.0f), Vec3(1.5f, 1.8f, 1.5f))
        .Attach(g, "tree1");
  } else {
    Model()
        .Add(PrimitiveType::Cylinder, kTrunk, Vec3(0.0f, 1.1f, 0.0f), Vec3(0.7f, 2.2f, 0.7f))
        .Add(PrimitiveType::Sphere, kLeavesBig, Vec3(0.0f, 3.3f, 0.0f), Vec3(3.2f, 2.8f, 3.2f))
        .Add(PrimitiveType::Sphere, kLeavesBig, Vec3(0.7f, 4.3f, 0.3f), Vec3(1.8f, 1.6f, 1.8f))
        .Attach(g, "tree2");
  }
}

void Rock(SceneObject& parent, const std::string& name, const Vec3& pos, Currency* rock, float turn) {
  auto& node = Node<RockResHolder>(parent, name, pos, rock, 3, 1.4f);
  SceneObject& g = *node._resGraphic;
  g.GetTransform().SetLocalEulerAngles(Vec3(0.0f, turn, 0.0f));
  Model()
      .Add(PrimitiveType::Sphere, kStone, Vec3(0.0f, 0.7f, 0.0f), Vec3(2.2f, 1.6f, 1.9f))
      .Add(PrimitiveType::Box, kStoneDark, Vec3(0.9f, 0.45f, 0.5f), Vec3(1.0f, 0.9f, 0.9f), Vec3(10, 30, 15))
      .Add(PrimitiveType::Sphere, kStoneDark, Vec3(-0.9f, 0.3f, -0.6f), Vec3(0.8f, 0.6f, 0.7f))
      .Attach(g, "rock");
}

// A sign by a group of nodes: which tier it is and, while the tool is too weak,
// which tool level it needs.
void TierSign(SceneObject& parent, const Vec3& pos, int resLevel, int requiredLevel, float reach) {
  SceneObject& sign = Empty(parent, "TierSign" + std::to_string(resLevel), pos);
  Model()
      .Add(PrimitiveType::Box, kTrunk, Vec3(0.0f, 0.7f, 0.0f), Vec3(0.2f, 1.4f, 0.2f))
      .Add(PrimitiveType::Box, kPanelLight, Vec3(0.0f, 1.5f, 0.0f), Vec3(1.4f, 0.7f, 0.12f))
      .Attach(sign, "sign");
  Label3D(sign, "Number", std::to_string(resLevel), Vec3(0.0f, 1.5f, -0.1f), 0.55f, kInk);

  SceneObject& label = Empty(sign, "Label", Vec3(0.0f, 3.2f, 0.0f));
  label.AddComponent<engine::AnimationController>();
  auto& title = Label3D(label, "Title", "", Vec3(0.0f, 0.45f, 0.0f), 0.9f, engine::colors::kWhite);
  auto& desc = Label3D(label, "Hint", "", Vec3(0.0f, -0.45f, 0.0f), 0.6f, kGold);
  label.SetActive(false);

  SceneObject& area = Empty(sign, "Area");
  auto& sphere = area.AddComponent<engine::SphereCollider>();
  sphere.SetTrigger(true);
  sphere.SetRadius(reach);
  auto& detector = area.AddComponent<HitDetector>();
  detector._tagFilter = kPlayerTag;

  auto& group = sign.AddComponent<ResourceTierGroup>();
  group.resLevel = resLevel;
  group.requiredLevel = requiredLevel;
  group._tierLabelUI = label.GetComponent<engine::AnimationController>();
  group._titleText = "Tier {0}";
  group._tierLabelTitleTMP = &title;
  group._descText = "Needs tool level {0}";
  group._tierLabelDescTMP = &desc;
  group.detector = &detector;
}

// Nodes on a patch of land, set out on a few fixed spots.
void Grow(SceneObject& land, const Currencies& c, const std::string& prefix, int trees1, int trees2, int rocks) {
  static const Vec3 kSpots[] = {{-3.2f, 0, -1.8f}, {0.4f, 0, -3.4f}, {3.4f, 0, -0.8f},
                                {-1.6f, 0, 2.6f},  {2.2f, 0, 3.2f},  {-4.0f, 0, 1.4f}};
  int spot = 0;
  auto next = [&] { return kSpots[spot++ % 6]; };
  for (int k = 0; k < trees1; ++k) Tree(land, prefix + "Tree" + std::to_string(k), next(), c.wood, 1, 37.0f * k);
  for (int k = 0; k < trees2; ++k) Tree(land, prefix + "BigTree" + std::to_string(k), next(), c.wood, 2, 53.0f * k);
  for (int k = 0; k < rocks; ++k) Rock(land, prefix + "Rock" + std::to_string(k), next(), c.rock, 71.0f * k);
  if (trees2 > 0) TierSign(land, Vec3(-4.6f, 0.0f, -4.6f), 2, 2, 9.0f);
  if (rocks > 0) TierSign(land, Vec3(4.6f, 0.0f, -4.6f), 3, 3, 9.0f);
}

// Small things that appear one by one once a tile is bought.
void Scenery(SceneObject& env, int seed) {
  const Vec3 spots[] = {{-5.0f, 0, 4.8f}, {4.9f, 0, 4.6f}, {-5.2f, 0, -5.0f}, {5.1f, 0, -5.1f}, {0.0f, 0, 5.2f}};
  for (int k = 0; k < 5; ++k) {
    SceneObject& piece = Empty(env, "Piece" + std::to_string(k), spots[k]);
    Model m;
    switch ((seed + k) % 4) {
      case 0:
        m.Add(PrimitiveType::Sphere, kGrassDark, Vec3(0, 0.4f, 0), Vec3(1.4f, 0.9f, 1.2f));
        break;
      case 1:
        m.Add(PrimitiveType::Cylinder, kGrassDark, Vec3(0, 0.25f, 0), Vec3(0.08f, 0.5f, 0.08f))
            .Add(PrimitiveType::Sphere, Color::FromHex(0xF48FB1), Vec3(0, 0.55f, 0), Vec3(0.35f))
            .Add(PrimitiveType::Sphere, Color::FromHex(0xFFF176), Vec3(0.4f, 0.4f, 0.2f), Vec3(0.3f));
        break;
      case 2:
        m.Add(PrimitiveType::Sphere, kStone, Vec3(0, 0.15f, 0), Vec3(0.7f, 0.35f, 0.55f));
        break;
      default:
        m.Add(PrimitiveType::Cylinder, kTrunk, Vec3(0, 0.2f, 0), Vec3(0.6f, 0.4f, 0.6f));
        break;
    }
    m.Attach(piece, "scenery" + std::to_string((seed + k) % 4));
    piece.SetActive(false);
  }
}

// One purchasable tile on its platform.
Platform& BuildTile(SceneObject& group, const TileLayout& t, const Currencies& c, int index) {
  const std::string id = std::to_string(t.i) + "_" + std::to_string(t.j);
  SceneObject& o = Empty(group, "Tile" + id, CellCentre(t.i, t.j));

  SceneObject& land = Empty(o, "Land");
  LandPatch(land, Vec2(kCell));
  Grow(land, c, "T" + id, t.trees1, t.trees2, t.rocks);
  land.SetActive(false);

  SceneObject& env = Empty(o, "Scenery");
  Scenery(env, index);

  // What shows while the tile is on sale: shallows where it will be, its buy area,
  // and, next to owned land, the price.
  SceneObject& price = Empty(o, "Price");
  auto& shallows = Shape(price, "Shallows", PrimitiveType::Box, kSand.WithAlpha(0.55f), Vec3(0.0f, -0.3f, 0.0f),
                         Vec3(kCell - 0.4f, 0.1f, kCell - 0.4f));
  (void)shallows;
  SceneObject& tag = Empty(price, "PriceTag", Vec3(0.0f, 0.0f, 0.0f));
  Model()
      .Add(PrimitiveType::Cylinder, kTrunk, Vec3(0.0f, 1.0f, 0.0f), Vec3(0.25f, 2.0f, 0.25f))
      .Add(PrimitiveType::Cylinder, kGold.WithAlpha(0.6f), Vec3(0.0f, -0.2f, 0.0f), Vec3(5.0f, 0.05f, 5.0f))
      .Attach(tag, "pricetag");
  SceneObject& coinIcon = Empty(tag, "Coin", Vec3(-1.0f, 2.8f, 0.0f));
  coinIcon.AddComponent<engine::SpriteRenderer>(engine::sprites::Coin(), Vec2(1.4f))
      .SetFacing(engine::Facing::Billboard);
  auto& priceText = Label3D(tag, "Price", "0", Vec3(0.4f, 2.8f, 0.0f), 1.6f, engine::colors::kWhite);
  priceText.SetAnchor(engine::TextAnchor::MiddleLeft);
  priceText.SetAlignment(engine::TextAlign::Left);
  tag.SetActive(false);
  SceneObject& buy = Empty(price, "BuyArea");
  buy.SetTag(kLandSlotTag);
  auto& buyBox = buy.AddComponent<engine::BoxCollider>();
  buyBox.SetTrigger(true);
  buyBox.SetSize(Vec3(kCell, 3.0f, kCell));
  buyBox.SetCentre(Vec3(0.0f, 1.0f, 0.0f));
  auto& notice =
      Label3D(price, "NotEnoughCoins", "Not enough coins", Vec3(0.0f, 4.4f, 0.0f), 0.9f, Color::FromHex(0xFF6B5B));
  notice.GetSceneObject().SetActive(false);

  // Keeps the truck and its workers off the tile until it is bought.
  SceneObject& lock = Empty(o, "Lock");
  auto& obstacle = lock.AddComponent<engine::NavObstacle>();
  obstacle.SetSize(Vec3(kCell, 3.0f, kCell));
  obstacle.SetCenter(Vec3(0.0f, 1.0f, 0.0f));

  // Owned land touching an edge (not a corner) puts the price up. It sits with the
  // price, so only the tier on sale spends time on the contacts.
  SceneObject& adjacent = Empty(price, "Adjacent");
  for (const Vec3& size : {Vec3(kCell + 2.0f, 1.0f, kCell * 0.5f), Vec3(kCell * 0.5f, 1.0f, kCell + 2.0f)}) {
    auto& box = adjacent.AddComponent<engine::BoxCollider>();
    box.SetTrigger(true);
    box.SetSize(size);
    box.SetCentre(Vec3(0.0f, kProbeDepth, 0.0f));
  }
  adjacent.AddComponent<engine::PhysicsBody>().SetKinematic(true);
  auto& neighbours = adjacent.AddComponent<HitDetector>();
  neighbours._tagFilter = kOwnedLandTag;

  auto& platform = o.AddComponent<Platform>();
  auto& slot = o.AddComponent<LandBuySlot>();
  auto& adjacency = o.AddComponent<AdjecentDetector>();
  platform._tier = t.tier;
  platform._landSlot = &slot;
  platform._landGroup = &land.GetTransform();
  platform._environmentGroup = &env.GetTransform();
  platform._priceGroup = &price.GetTransform();
  // The platform's own obstacle is left out: the tier owner switches it on again when a
  // tier is completed, which would wall the player out of land just bought. The tile's
  // lock obstacle does the job for unbought land.
  slot._landObj = &land;
  slot._envTransformGroup = &env.GetTransform();
  slot._buyBoxCollider = &buyBox;
  slot._obstacle = &obstacle;
  slot._priceTagObj = &tag;
  slot._coinNotSufficient = &notice.GetSceneObject();
  slot._priceTMP = &priceText;
  slot.adjecentDetectorObj = &adjacent;
  adjacency._priceTagObj = &tag;
  adjacency.detector = &neighbours;
  return platform;
}

// --- the start area's buildings ---------------------------------------------------

FactoryBox& BuildFactory(SceneObject& start, const Currencies& c) {
  SceneObject& house = Empty(start, "FactoryHouse", kFactoryHouse);
  Model()
      .Add(PrimitiveType::Box, kBrick, Vec3(0.0f, 2.0f, 0.0f), Vec3(8.0f, 4.0f, 5.0f))
      .Add(PrimitiveType::Box, kRoof, Vec3(0.0f, 4.25f, 0.0f), Vec3(8.6f, 0.5f, 5.6f))
      .Add(PrimitiveType::Cylinder, kStoneDark, Vec3(2.6f, 5.6f, 0.8f), Vec3(0.9f, 2.6f, 0.9f))
      .Add(PrimitiveType::Box, kTruckDark, Vec3(0.0f, 1.4f, 2.52f), Vec3(3.2f, 2.8f, 0.1f))
      .Add(PrimitiveType::Box, kGold, Vec3(0.0f, 3.1f, 2.52f), Vec3(8.0f, 0.35f, 0.1f))
      .Attach(house, "factory");
  Label3D(house, "Sign", "FACTORY", Vec3(0.0f, 6.2f, 0.0f), 1.3f, engine::colors::kWhite);
  auto& wall = house.AddComponent<engine::NavObstacle>();
  wall.SetSize(Vec3(8.0f, 4.0f, 5.0f));
  wall.SetCenter(Vec3(0.0f, 2.0f, 0.0f));

  SceneObject& dock = Empty(start, "Factory", kFactoryDock);
  Model()
      // Above the road it lies on, so the two do not flicker through each other.
      .Add(PrimitiveType::Box, kGold.WithAlpha(0.8f), Vec3(0.0f, 0.06f, 0.0f), Vec3(5.0f, 0.04f, 4.0f))
      .Add(PrimitiveType::Cone, kGold, Vec3(0.0f, 0.14f, -0.4f), Vec3(1.6f, 0.1f, 1.6f))
      .Attach(dock, "dock");
  dock.AddComponent<engine::SphereCollider>().SetTrigger(true);
  auto& factory = dock.AddComponent<FactoryBox>();
  factory.SetRadius(2.6f);
  factory.BaseResourceType = ::BaseResourceType::House;
  factory._flyIconSprite = engine::sprites::Coin();
  factory._wooodCurrency = c.wood;
  factory._rockCurrency = c.rock;
  return factory;
}

SceneObject& BuildBrokenTruck(SceneObject& start) {
  SceneObject& o = Empty(start, "BrokenTruck", kBrokenTruck);
  SceneObject& body = Empty(o, "Body");
  body.GetTransform().SetLocalEulerAngles(Vec3(4.0f, 28.0f, -6.0f));
  Model wreck;
  wreck.Add(PrimitiveType::Box, kTruckDark, Vec3(0.0f, 0.55f, 0.0f), Vec3(2.3f, 0.4f, 4.6f))
      .Add(PrimitiveType::Box, kRust, Vec3(0.0f, 1.45f, 1.3f), Vec3(2.1f, 1.5f, 1.5f))
      .Add(PrimitiveType::Box, kRust, Vec3(0.0f, 1.05f, -0.9f), Vec3(2.2f, 0.7f, 2.6f))
      .Add(PrimitiveType::Box, Color::FromHex(0x5A6B78), Vec3(0.0f, 1.75f, 2.06f), Vec3(1.8f, 0.6f, 0.05f))
      .Add(PrimitiveType::Cylinder, kTruckDark, Vec3(2.4f, 0.18f, -1.8f), Vec3(0.9f, 0.35f, 0.9f))
      .Add(PrimitiveType::Box, kWoodPiece, Vec3(-0.4f, 1.6f, -1.0f), Vec3(0.9f, 0.8f, 0.9f), Vec3(0, 20, 0));
  for (float x : {-1.2f, 1.2f})
    wreck.Add(PrimitiveType::Cylinder, kTruckDark, Vec3(x, 0.45f, 1.5f), Vec3(0.9f, 0.35f, 0.9f), Vec3(0, 0, 90));
  wreck.Attach(body, "wreck");
  Label3D(o, "Caption", "Broken truck", Vec3(0.0f, 3.6f, 0.0f), 0.9f, kGold);
  auto& blocker = o.AddComponent<engine::NavObstacle>();
  blocker.SetSize(Vec3(3.4f, 3.0f, 5.0f));
  blocker.SetCenter(Vec3(0.0f, 1.0f, 0.0f));

  SceneObject& area = Empty(o, "Area");
  auto& sphere = area.AddComponent<engine::SphereCollider>();
  sphere.SetTrigger(true);
  sphere.SetRadius(6.0f);
  auto& detector = area.AddComponent<HitDetector>();
  detector._tagFilter = kPlayerTag;
  o.AddComponent<BrokenTruckDetector>().detector = &detector;  // its panel is wired by the HUD
  return o;
}

// Roads of packed earth between the truck's start, the factory and the trees, the
// bushes and a small pier: one model.
void StartDecor(SceneObject& start) {
  Model m;
  auto strip = [&](const Vec3& from, const Vec3& to) {
    const Vec3 mid = (from + to) * 0.5f;
    const Vec3 d = to - from;
    const bool alongX = std::abs(d.x) > std::abs(d.z);
    const Vec3 size = alongX ? Vec3(std::abs(d.x) + 3.2f, 0.04f, 3.2f) : Vec3(3.2f, 0.04f, std::abs(d.z) + 3.2f);
    m.Add(PrimitiveType::Box, kRoad, Vec3(mid.x, 0.02f, mid.z), size);
  };
  strip(Vec3(-11.0f, 0, -4.0f), Vec3(6.0f, 0, -4.0f));  // factory yard to the middle
  strip(Vec3(0.0f, 0, -4.0f), Vec3(0.0f, 0, 17.5f));    // north, to the first tile on sale
  strip(Vec3(0.0f, 0, 4.0f), Vec3(17.5f, 0, 4.0f));     // east
  strip(Vec3(-11.0f, 0, -4.0f), Vec3(-11.0f, 0, -6.0f));
  const Vec3 bushes[] = {
      {14.5f, 0, -14.0f}, {-15.5f, 0, 2.0f}, {5.5f, 0, -13.5f}, {15.0f, 0, -3.0f}, {-4.0f, 0, 15.0f}};
  for (const Vec3& p : bushes) m.Add(PrimitiveType::Sphere, kGrassDark, p + Vec3(0, 0.4f, 0), Vec3(1.6f, 1.0f, 1.3f));
  // A small pier on the south shore, for the look of an island.
  m.Add(PrimitiveType::Box, kWoodPiece, Vec3(6.0f, -0.05f, -20.5f), Vec3(2.4f, 0.2f, 5.0f));
  for (float z : {-19.0f, -22.5f})
    for (float x : {5.0f, 7.0f}) m.Add(PrimitiveType::Cylinder, kTrunk, Vec3(x, -0.4f, z), Vec3(0.3f, 0.8f, 0.3f));
  m.Attach(Empty(start, "Decor"), "startdecor");
}

}  // namespace

IslandParts BuildIsland(engine::Scene& scene, const Currencies& c) {
  IslandParts out;

  SceneObject& sea = Root(scene, "Sea", Vec3(0.0f, -0.35f, 6.0f));
  Shape(sea, "Water", PrimitiveType::Plane, kWater, Vec3(0.0f), Vec3(600.0f, 1.0f, 600.0f));
  // Two far islets so the sea does not look empty.
  Shape(sea, "Islet", PrimitiveType::Sphere, kGrassDark, Vec3(-70.0f, -1.0f, 60.0f), Vec3(18.0f, 5.0f, 14.0f));
  Shape(sea, "Islet2", PrimitiveType::Sphere, kSand, Vec3(64.0f, -1.2f, 30.0f), Vec3(12.0f, 4.0f, 10.0f));

  // Everything that can ever be land is walkable; unbought tiles carve themselves out.
  SceneObject& walk = Root(scene, "Walkable");
  auto& surface = walk.AddComponent<engine::NavSurface>();
  surface.SetSize(Vec3(5.0f * kCell, 1.0f, 6.0f * kCell));
  surface.SetCenter(Vec3(0.0f, -0.5f, 0.5f * kCell));

  SceneObject& group = Root(scene, "Platforms");
  out.platformGroup = &group;

  // The start area is a platform of tier 0: owned from the start, in no tier.
  SceneObject& start = Empty(group, "Start");
  SceneObject& startLand = Empty(start, "Land");
  LandPatch(startLand, Vec2(2.0f * kStartHalf));
  for (int k = 0; k < 6; ++k) {
    static const Vec3 grove[] = {{-3.0f, 0, -2.5f}, {0.5f, 0, -3.5f}, {3.5f, 0, -1.0f},
                                 {-2.5f, 0, 2.0f},  {1.5f, 0, 2.5f},  {4.5f, 0, 3.5f}};
    Tree(startLand, "StartTree" + std::to_string(k), kStartGrove + grove[k], c.wood, 1, 41.0f * k);
  }
  TierSign(startLand, kStartGrove + Vec3(-5.5f, 0.0f, -5.5f), 1, 1, 9.0f);
  StartDecor(startLand);
  out.factory = &BuildFactory(startLand, c);
  out.brokenTruck = &BuildBrokenTruck(startLand);
  auto& startPlatform = start.AddComponent<Platform>();
  auto& startSlot = start.AddComponent<LandBuySlot>();
  startPlatform._tier = 0;
  startPlatform._landSlot = &startSlot;
  startPlatform._landGroup = &startLand.GetTransform();
  startSlot._landObj = &startLand;

  int index = 0;
  for (const TileLayout& t : Tiles()) {
    Platform& p = BuildTile(group, t, c, index++);
    if (t.i == kTutorialTileI && t.j == kTutorialTileJ) out.tutorialTile = &p.GetSceneObject();
  }

  SceneObject& manager = Root(scene, "LandManager");
  auto& lands = manager.AddComponent<LandManager>();
  lands._platformGroup = &group.GetTransform();
  lands._currentTier = 0;
  lands._maxTier = 5;
  lands.UpdateTierLand();  // the tier list, as the designer's button would store it
  manager.AddComponent<Thistlebay::Map::MapManager>()._platformGroup = &group.GetTransform();
  manager.AddComponent<LandShop>();
  out.lands = &lands;
  return out;
}

}  // namespace islehaul::truck
