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
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/Scene.h"
#include "engine/scenefile/SceneFile.h"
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
#include "game/wallet/Currency.h"
#include "scenes/SceneTypes.h"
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

// World labels on a dark plate read over grass, sand and sea alike. Where labels
// meet on screen the higher priority stays (engine/layout/WorldLabelLayout.h).
const Color kLabelPlate(0.1f, 0.14f, 0.2f, 0.78f);
constexpr int kPrioritySign = 3;  // the price (1) and the notice (5) are in the land tile file

// Keeps the truck and the workers off a thing standing on the ground. The box grows
// by the truck's half width over the thing's own size, so the body stops at it
// rather than its middle.
void Solid(SceneObject& parent, std::string name, const Vec3& localPos, const Vec2& size) {
  constexpr float kTruckHalfWidth = 0.7f;  // beyond the clearance the navigation mesh keeps already
  SceneObject& o = Empty(parent, std::move(name), localPos);
  auto& obstacle = o.AddComponent<engine::NavObstacle>();
  obstacle.SetSize(Vec3(size.x + 2.0f * kTruckHalfWidth, 2.0f, size.y + 2.0f * kTruckHalfWidth));
  obstacle.SetCenter(Vec3(0.0f, 1.0f, 0.0f));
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
  // A felled tree falls and sinks on its graphic (look::NodeMotion) instead of
  // shrinking as a whole; the node itself keeps its size until it hides.
  auto& anim = o.AddComponent<engine::AnimationController>();
  anim.MapState("Die", engine::PoseClip::Of(engine::PoseKind::None, 2.0f));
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
  // The boulder, and two chunks of their own that part from it a little at each blow.
  Model().Add(PrimitiveType::Sphere, kStone, Vec3(0.0f, 0.7f, 0.0f), Vec3(2.2f, 1.6f, 1.9f)).Attach(g, "rock0");
  Model()
      .Add(PrimitiveType::Box, kStoneDark, Vec3(0.0f), Vec3(1.0f, 0.9f, 0.9f), Vec3(10, 30, 15))
      .Attach(Empty(g, "Chunk1", Vec3(0.9f, 0.45f, 0.5f)), "rock1");
  Model()
      .Add(PrimitiveType::Sphere, kStoneDark, Vec3(0.0f), Vec3(0.8f, 0.6f, 0.7f))
      .Attach(Empty(g, "Chunk2", Vec3(-0.9f, 0.3f, -0.6f)), "rock2");
}

// A sign by a group of nodes: which tier it is and, while the tool is too weak,
// which tool level it needs.
void TierSign(SceneObject& parent, const Vec3& pos, int resLevel, int requiredLevel, float reach) {
  SceneObject& sign = Empty(parent, "TierSign" + std::to_string(resLevel), pos);
  Model()
      .Add(PrimitiveType::Box, kTrunk, Vec3(0.0f, 0.7f, 0.0f), Vec3(0.2f, 1.4f, 0.2f))
      .Add(PrimitiveType::Box, kPanelLight, Vec3(0.0f, 1.5f, 0.0f), Vec3(1.4f, 0.7f, 0.12f))
      .Attach(sign, "sign");
  // Painted on the board: it faces the way the camera looks from.
  Label3D(sign, "Number", std::to_string(resLevel), Vec3(0.0f, 1.5f, -0.1f), 0.55f, kInk)
      .SetFacing(engine::Facing::Fixed);

  Solid(sign, "Solid", Vec3(0.0f), Vec2(1.4f, 0.4f));

  // The title grows up and the hint down from the same point, so the two stay apart
  // at any size the screen needs.
  SceneObject& label = Empty(sign, "Label", Vec3(0.0f, 3.0f, 0.0f));
  label.AddComponent<engine::AnimationController>();
  auto& title = Label3D(label, "Title", "", Vec3(0.0f, 0.12f, 0.0f), 1.0f, engine::colors::kWhite);
  title.SetAnchor(engine::TextAnchor::LowerCenter);
  auto& desc = Label3D(label, "Hint", "", Vec3(0.0f, -0.12f, 0.0f), 0.85f, kGold);
  desc.SetAnchor(engine::TextAnchor::UpperCenter);
  for (engine::TextLabel3D* l : {&title, &desc}) {
    l->SetPlateColor(kLabelPlate);
    l->SetLayoutPriority(kPrioritySign);
  }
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
    const int kind = (seed + k) % 4;
    switch (kind) {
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
    m.Attach(piece, "scenery" + std::to_string(kind));
    // Bushes, stones and stumps stop the truck; it rolls over flowers.
    if (kind == 0) Solid(piece, "Solid", Vec3(0.0f), Vec2(1.4f, 1.2f));
    if (kind == 2) Solid(piece, "Solid", Vec3(0.0f), Vec2(0.7f, 0.55f));
    if (kind == 3) Solid(piece, "Solid", Vec3(0.0f), Vec2(0.6f, 0.6f));
    piece.SetActive(false);
  }
}

// Land not yet bought: wild ground a step below the owned grass, with a few tufts.
void WildLand(SceneObject& lock, int index) {
  static const Color kWild = Color::FromHex(0xC4BE84);  // dry meadow, clearly not the owned grass
  static const Vec3 kTufts[] = {
      {-3.5f, 0, 2.0f}, {2.5f, 0, -3.0f}, {4.0f, 0, 3.5f}, {-2.0f, 0, -4.0f}, {0.5f, 0, 1.0f}};
  Model m;
  m.Add(PrimitiveType::Box, kWild, Vec3(0.0f, -0.72f, 0.0f), Vec3(kCell, 1.0f, kCell));
  for (int k = 0; k < 3; ++k)
    m.Add(PrimitiveType::Sphere, kGrassDark, kTufts[(index + 2 * k) % 5] + Vec3(0.0f, -0.2f, 0.0f),
          Vec3(1.2f, 0.5f, 1.0f));
  m.Attach(Empty(lock, "Wild"), "wildland" + std::to_string(index % 5));
}

// The island's extent, every tile included: the beach runs around it, and the sea's
// light band fades out from it.
constexpr float kIslandMinX = -2.5f * kCell, kIslandMaxX = 2.5f * kCell;
constexpr float kIslandMinZ = -2.5f * kCell, kIslandMaxZ = 3.5f * kCell;
constexpr float kBeachReach = 1.5f;  // the beach's straight edge beyond the tiles

// The coast around the whole island: a beach with a ragged edge, so the first view
// shows an island in the sea. The shallows beyond it are the water's own band.
void Coast(engine::Scene& scene) {
  const float minX = kIslandMinX, maxX = kIslandMaxX, minZ = kIslandMinZ, maxZ = kIslandMaxZ;
  const Vec3 centre((minX + maxX) * 0.5f, 0.0f, (minZ + maxZ) * 0.5f);
  const Vec2 size(maxX - minX, maxZ - minZ);
  Model m;
  m.Add(PrimitiveType::Box, kSand, centre + Vec3(0.0f, -0.76f, 0.0f),
        Vec3(size.x + 2.0f * kBeachReach, 1.0f, size.y + 2.0f * kBeachReach));
  // Round bays and spits along every side, the same each run.
  uint32_t seed = 0x2545F491u;
  auto next = [&seed] {
    seed ^= seed << 13, seed ^= seed >> 17, seed ^= seed << 5;
    return static_cast<float>(seed & 0xFFFF) / 65535.0f;
  };
  const float step = 4.5f;
  for (int side = 0; side < 4; ++side) {
    const bool alongX = side < 2;
    const float length = alongX ? size.x : size.y;
    for (float t = 0.0f; t <= length; t += step) {
      const float out = 0.5f + 1.5f * next();
      const float r = 3.5f + 2.5f * next();
      Vec3 p = alongX ? Vec3(minX + t, 0.0f, side == 0 ? minZ - out : maxZ + out)
                      : Vec3(side == 2 ? minX - out : maxX + out, 0.0f, minZ + t);
      m.Add(PrimitiveType::Sphere, kSand, p + Vec3(0.0f, -0.7f, 0.0f), Vec3(2.0f * r, 0.88f, 2.0f * r));
    }
  }
  m.Attach(Root(scene, "Coast"), "coast");
}

// The sea: ripples, and shallows fading out from the beach.
void Sea(SceneObject& sea) {
  SceneObject& water = Shape(sea, "Water", PrimitiveType::Plane, kWater, Vec3(0.0f), Vec3(600.0f, 1.0f, 600.0f));
  engine::WaterLook& look = water.GetComponent<engine::MeshRenderer>()->GetMaterial().water;
  look.enabled = true;
  look.bandColor = Color::FromHex(0x86D6EA);
  look.coastCentre = Vec2((kIslandMinX + kIslandMaxX) * 0.5f, (kIslandMinZ + kIslandMaxZ) * 0.5f);
  look.coastHalfSize =
      Vec2((kIslandMaxX - kIslandMinX) * 0.5f + kBeachReach, (kIslandMaxZ - kIslandMinZ) * 0.5f + kBeachReach);
  look.coastRound = 6.0f;
  look.bandWidth = 16.0f;
}

// One purchasable tile: the land tile template, with what grows on it and the wild
// land shown until it is bought.
Platform* BuildTile(SceneObject& group, const TileLayout& t, const Currencies& c, int index) {
  const std::string id = std::to_string(t.i) + "_" + std::to_string(t.j);
  SceneObject* made = PlaceTemplate(group, kLandTileTemplate, "Tile" + id, CellCentre(t.i, t.j));
  if (!made) return nullptr;
  SceneObject& o = *made;

  SceneObject& land = *FindChild(o, "Land");
  LandPatch(land, Vec2(kCell));
  Grow(land, c, "T" + id, t.trees1, t.trees2, t.rocks);
  Scenery(*FindChild(o, "Scenery"), index);
  WildLand(*FindChild(o, "Lock"), index);

  // The platform's own obstacle is left out (the template has none): the tier owner
  // switches it on again when a tier is completed, which would wall the player out of
  // land just bought. The tile's lock obstacle does the job for unbought land.
  auto* platform = o.GetComponent<Platform>();
  platform->_tier = t.tier;
  return platform;
}

// --- the start area's buildings ---------------------------------------------------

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
  // Off the ways into the tiles around (the middle of each side of a tile).
  const Vec3 bushes[] = {
      {14.5f, 0, -14.0f}, {-15.5f, 0, 7.0f}, {5.5f, 0, -13.5f}, {15.0f, 0, -3.0f}, {-15.5f, 0, 15.5f}};
  for (const Vec3& p : bushes) m.Add(PrimitiveType::Sphere, kGrassDark, p + Vec3(0, 0.4f, 0), Vec3(1.6f, 1.0f, 1.3f));
  int bush = 0;
  for (const Vec3& p : bushes) Solid(start, "Bush" + std::to_string(bush++), p, Vec2(1.6f, 1.3f));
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
  Sea(sea);
  Coast(scene);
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
  // Beside the grove, off the road that runs east below it.
  TierSign(startLand, kStartGrove + Vec3(-5.5f, 0.0f, -0.5f), 1, 1, 9.0f);
  StartDecor(startLand);
  // The factory and the broken truck (its panel is wired by the HUD).
  for (SceneObject* o : engine::SceneFile::LoadUnder(kStartBuildings, startLand)) {
    if (auto* factory = o->GetComponent<FactoryBox>()) out.factory = factory;
    if (o->GetComponent<BrokenTruckDetector>()) out.brokenTruck = o;
  }
  auto& startPlatform = start.AddComponent<Platform>();
  auto& startSlot = start.AddComponent<LandBuySlot>();
  startPlatform._tier = 0;
  startPlatform._landSlot = &startSlot;
  startPlatform._landGroup = &startLand.GetTransform();
  startSlot._landObj = &startLand;

  int index = 0;
  for (const TileLayout& t : Tiles()) {
    Platform* p = BuildTile(group, t, c, index++);
    if (p && t.i == kTutorialTileI && t.j == kTutorialTileJ) out.tutorialTile = &p->GetSceneObject();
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
