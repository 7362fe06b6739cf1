// The colony scene: the meadow, its sources and sites, the queen, the HUD and the
// hint sequence. Tuning of the shops and the land lives in assets/BeeColony/.
#include "scenes/BeeColony.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/AnimationController.h"
#include "engine/assets/AssetStore.h"
#include "engine/navigation/NavMeshSystem.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/navigation/NavSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ContactShadow.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/runtime/Log.h"
#include "engine/scene/App.h"
#include "engine/scene/World.h"
#include "engine/scenefile/SceneFile.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "game/core/AnimParams.h"
#include "game/core/FXManager.h"
#include "game/core/PrefabManager.h"
#include "game/core/Tags.h"
#include "game/land/LandBuySlot.h"
#include "game/land/LandManager.h"
#include "game/land/Platform.h"
#include "game/modes/bee/colony/EggBox.h"
#include "game/modes/bee/colony/PlayerController.h"
#include "game/modes/bee/colony/SpiderNet.h"
#include "game/modes/bee/colony/StorageBox.h"
#include "game/modes/bee/colony/WorkerStorage.h"
#include "game/modes/bee/hud/Tutorials.h"
#include "game/modes/bee/shops/CapacityShopEvent.h"
#include "game/modes/bee/shops/RadiusShopEvent.h"
#include "game/modes/bee/shops/Shop.h"
#include "game/modes/bee/shops/SpeedShopEvent.h"
#include "game/modes/bee/sources/FarmManager.h"
#include "game/modes/bee/sources/GardeningPlot.h"
#include "game/modes/bee/sources/ResourceGenerator.h"
#include "game/modes/bee/sources/ResourceObject.h"
#include "game/progression/GoldPanelUI.h"
#include "game/trade/CurrencyCollector.h"
#include "game/trade/StallBox.h"
#include "game/ui/TopUIPanel.h"
#include "game/ui/UIManager.h"
#include "game/wallet/Currency.h"
#include "game/wallet/CurrencyDB.h"
#include "game/wallet/CurrencyIds.h"
#include "scenes/ModeHud.h"
#include "scenes/SceneTypes.h"
#include "scenes/Scenes.h"
#include "scenes/bee/BeeCameraRig.h"
#include "scenes/bee/BeeHud.h"
#include "scenes/bee/BeeLabelLayout.h"
#include "scenes/bee/BeeParts.h"
#include "scenes/bee/BeeSave.h"
#include "scenes/bee/BeeSceneState.h"
#include "scenes/bee/BeeTemplates.h"
#include "scenes/bee/BeeTuning.h"
#include "scenes/bee/BeeTutorialSteps.h"
#include "scenes/look/WingFlap.h"

namespace islehaul {
namespace {
using namespace bee;
using engine::Color;
using engine::PrimitiveType;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

using parts::Root;

// Loaded once per tile by BuildTile, which expects children named Land, Scenery and Price, a
// PriceTag under Price, and a Platform on the root. These names are part of the contract with the
// scene file: BuildTile uses what it finds without a null test.
constexpr const char* kBeeLandTile = "Scenes/BeeColony/LandTile";

// May give null, which LabelTemplate and the coin loop test before use. The result is a shared
// template, not an object placed in the scene; the coins, for instance, are clones of it.
SceneObject* Template(const char* path) { return engine::AssetStore::LoadTemplate(path); }

// --- the meadow -------------------------------------------------------------------

void BuildMeadow(engine::Scene& scene) {
  SceneObject& ground = Root(scene, "Ground");
  ground.SetTag(tags::Ground);
  // The full side of the square meadow. The walkable surface has exactly this size, while the
  // collider reaches 10 further on each side and the drawn grass 15, so neither ends at the hedge.
  const float size = 2.0f * kMeadowHalf;
  auto& box = ground.AddComponent<engine::BoxCollider>();
  box.SetSize(Vec3(size + 20.0f, 1.0f, size + 20.0f));
  // Half the height of 1 below zero, which puts the top face at y = 0. The surface and the drawn
  // grass use the same centre and height, so the three agree on where the ground is.
  box.SetCentre(Vec3(0.0f, -0.5f, 0.0f));
  auto& surface = ground.AddComponent<engine::NavSurface>();
  surface.SetSize(Vec3(size, 1.0f, size));
  surface.SetCenter(Vec3(0.0f, -0.5f, 0.0f));
  Shape(ground, "Grass", PrimitiveType::Box, kGrass, Vec3(0.0f, -0.5f, 0.0f), Vec3(size + 30.0f, 1.0f, size + 30.0f));
  // Mown stripes, so that movement reads at a glance.
  for (float x = -kMeadowHalf + 3.0f; x < kMeadowHalf; x += 6.0f)
    Shape(ground, "Stripe", PrimitiveType::Box, kGrassDark, Vec3(x, 0.004f, 0.0f), Vec3(3.0f, 0.01f, size));
  // A hedge around the meadow keeps the queen in.
  for (int i = 0; i < 4; ++i) {
    // Hedges 0 and 1 run along x at the two z edges, 2 and 3 run along z at the two x edges; s
    // flips the side within each pair.
    const bool alongX = i < 2;
    const float s = (i % 2 == 0) ? -1.0f : 1.0f;
    const Vec3 at = alongX ? Vec3(0.0f, 0.8f, s * (kMeadowHalf + 1.0f)) : Vec3(s * (kMeadowHalf + 1.0f), 0.8f, 0.0f);
    // The extra 4 closes the corners: each hedge ends at kMeadowHalf + 2, while its neighbour,
    // centred at + 1 and 1.6 thick, covers + 0.2 to + 1.8.
    const Vec3 extent = alongX ? Vec3(size + 4.0f, 1.6f, 1.6f) : Vec3(1.6f, 1.6f, size + 4.0f);
    SceneObject& hedge = Shape(ground, "Hedge", PrimitiveType::Box, Color::FromHex(0x3E8E3A), at, extent);
    auto& wall = hedge.AddComponent<engine::BoxCollider>();
    // Relative to the hedge's own scale: 1 keeps its length and thickness, 4 makes the wall four
    // times as high as what is drawn. That is 1.6 * 4 = 6.4 centred at 0.8, so it reaches up to
    // 4.0 for a queen who flies.
    wall.SetSize(Vec3(1.0f, 4.0f, 1.0f));
  }
  // Trees outside the hedge.
  for (int i = 0; i < 16; ++i) {
    // 0.3927 radians is a sixteenth of a full turn, which spreads the 16 trees evenly. The radius
    // cycles through + 6, + 7 and + 8, still on the drawn grass, which ends at + 15.
    const float a = static_cast<float>(i) * 0.3927f;
    const float r = kMeadowHalf + 6.0f + static_cast<float>(i % 3);
    SceneObject& tree = Empty(ground, "Tree", Vec3(std::cos(a) * r, 0.0f, std::sin(a) * r));
    Shape(tree, "Trunk", PrimitiveType::Cylinder, kWoodDark, Vec3(0, 1.2f, 0), Vec3(0.7f, 2.4f, 0.7f));
    Shape(tree, "Crown", PrimitiveType::Cone, Color::FromHex(0x2F7D32), Vec3(0, 4.0f, 0), Vec3(3.4f, 4.2f, 3.4f));
  }
}

// --- resource sources ---------------------------------------------------------------

enum class SourceKind { Flower, Plant, Rock };

// Builds one source under `parent`, with `at` relative to it: common fields first, then the look,
// drop and collider size of the kind, then the trigger, obstacle and body. BuildSources uses it
// for the open meadow and BuildTile for hidden pieces. The length of `name` picks a flower's
// colour and a rock's drop, so changing how names are formed changes the sources.
ResourceObject& BuildSource(SceneObject& parent, const std::string& name, SourceKind kind, const Vec3& at, int hp) {
  SceneObject& o = Empty(parent, name, at);
  o.SetTag(tags::ResourceBox);
  auto& source = o.AddComponent<ResourceObject>();
  source.BaseResourceType = BaseResourceType::Food;
  source._maxHp = hp;
  source._origin = &Empty(o, "Origin", Vec3(0.0f)).GetTransform();
  source._isDropable = true;
  source._minDropAmount = 1;
  source._maxDropAmount = 2;
  // Flowers keep this size; the plant and rock cases replace it before the collider is made below
  // the switch.
  Vec3 colliderSize(1.4f, 3.0f, 1.4f);
  switch (kind) {
    case SourceKind::Flower: {
      static const Color petals[] = {Color::FromHex(0xFF6FA5), Color::FromHex(0xFFFFFF), Color::FromHex(0xB28DFF),
                                     Color::FromHex(0xFF9F43)};
      // Chosen by name length, so the same name has the same colour on each run. "flower3" has 7
      // characters and 7 % 4 = 3 gives the fourth colour; "flower12" has 8 and gets the first.
      const Color petal = petals[name.size() % 4];
      Shape(o, "Stem", PrimitiveType::Cylinder, kStem, Vec3(0, 0.8f, 0), Vec3(0.18f, 1.6f, 0.18f));
      Shape(o, "Leaf", PrimitiveType::Sphere, kStem, Vec3(0.25f, 0.6f, 0), Vec3(0.5f, 0.1f, 0.25f), Vec3(0, 0, 25));
      for (int i = 0; i < 6; ++i) {
        // 1.0472 radians is 60 degrees, so six petals close the circle.
        const float a = static_cast<float>(i) * 1.0472f;
        Shape(o, "Petal", PrimitiveType::Sphere, petal, Vec3(std::cos(a) * 0.45f, 1.7f, std::sin(a) * 0.45f),
              Vec3(0.55f, 0.18f, 0.55f));
      }
      Shape(o, "Heart", PrimitiveType::Sphere, kBeeYellow, Vec3(0, 1.75f, 0), Vec3(0.42f, 0.28f, 0.42f));
      source._dropItemType = ResourceDropItem::Pollen;
      source._dropChance = 0.7f;
      break;
    }
    case SourceKind::Plant:
      Shape(o, "Bush", PrimitiveType::Sphere, Color::FromHex(0x4CAF50), Vec3(0, 0.6f, 0), Vec3(1.6f, 1.2f, 1.6f));
      Shape(o, "Bush2", PrimitiveType::Sphere, Color::FromHex(0x66BB6A), Vec3(0.3f, 1.1f, 0.2f),
            Vec3(1.0f, 0.9f, 1.0f));
      // A quarter turn between berries, each 0.1 higher than the last, from 0.9 to 1.2, so they
      // wind up around the bush.
      for (int i = 0; i < 4; ++i)
        Shape(o, "Berry", PrimitiveType::Sphere, Color::FromHex(0xE53935),
              Vec3(std::cos(i * 1.57f) * 0.7f, 0.9f + 0.1f * i, std::sin(i * 1.57f) * 0.7f), Vec3(0.22f));
      source._dropItemType = ResourceDropItem::Seed;
      source._dropChance = 0.8f;
      colliderSize = Vec3(1.8f, 3.0f, 1.8f);
      break;
    case SourceKind::Rock:
      Shape(o, "Stone", PrimitiveType::Sphere, kRock, Vec3(0, 0.5f, 0), Vec3(1.8f, 1.1f, 1.5f), Vec3(0, 25, 0));
      Shape(o, "Stone2", PrimitiveType::Sphere, Color::FromHex(0x80868C), Vec3(0.5f, 0.35f, 0.4f),
            Vec3(0.9f, 0.7f, 0.9f));
      Shape(o, "Ore", PrimitiveType::Box, Color::FromHex(0x6FA8DC), Vec3(-0.3f, 0.9f, 0.1f), Vec3(0.3f),
            Vec3(30, 40, 0));
      // Odd name lengths drop metal, even ones rock: "rock7" has 5 characters and gives metal,
      // "rock10" has 6 and gives rock. On a tile, "tile2rock1" has 10 and gives rock.
      source._dropItemType = name.size() % 2 ? ResourceDropItem::Metal : ResourceDropItem::Rock;
      source._dropChance = 0.8f;
      colliderSize = Vec3(1.9f, 3.0f, 1.9f);
      break;
  }
  auto& box = o.AddComponent<engine::BoxCollider>();
  box.SetSize(colliderSize);
  // With a height of 3 the volume spans y = -0.5 to 2.5, from below the grass to above the tallest
  // of the shapes.
  box.SetCentre(Vec3(0.0f, 1.0f, 0.0f));
  // A trigger reports overlaps without pushing anything away; keeping agents off the source is
  // left to the NavObstacle.
  box.SetTrigger(true);
  o.AddComponent<engine::NavObstacle>();
  StillBody(o);
  return source;
}

// Numbers the sources with one counter for the whole list, not one per kind, so names stay unique:
// rock, flower, rock become rock0, flower1, rock2. Reordering the list renames the sources, and a
// change in the number of digits can change a colour or a drop in BuildSource.
void BuildSources(SceneObject& group, const std::vector<SourceSpot>& spots) {
  int i = 0;
  for (const SourceSpot& s : spots) {
    // Any text other than "plant" and "rock", an empty one included, makes a flower. BuildTile
    // repeats this mapping, so a new kind has to be added in both places.
    const SourceKind kind = s.kind == "plant"  ? SourceKind::Plant
                            : s.kind == "rock" ? SourceKind::Rock
                                               : SourceKind::Flower;
    BuildSource(group, s.kind + std::to_string(i++), kind, s.position, s.hp);
  }
}

// --- boxes and sites ---------------------------------------------------------------

SceneObject& Crate(engine::Scene& scene, std::string name, const Vec3& at, const Color& color, float size) {
  SceneObject& o = Root(scene, std::move(name), at);
  Shape(o, "Box", PrimitiveType::Box, color, Vec3(0, size * 0.5f, 0), Vec3(size));
  // The box stands on the ground from 0 to size; the lid, 0.16 thick, is centred 0.08 above that
  // and rests on it. An egg box of 1.6 has its lid from 1.6 to 1.76, with the eggs centred at
  // 1.85.
  Shape(o, "Lid", PrimitiveType::Box, kWoodDark, Vec3(0, size + 0.08f, 0), Vec3(size * 1.08f, 0.16f, size * 1.08f));
  return o;
}

// Shared setup of the egg boxes, the storage box and the net: tag, trigger sphere, still body,
// then the Box component. The sphere gets no radius here; it is handed to the component through
// SetRadius, which is why the sphere is added first. A Box type needs a BaseResourceType member,
// SetRadius and SetMaxStorageCount.
template <class Box>
Box& DeliveryBox(SceneObject& o, const char* tag, BaseResourceType type, float radius, int maxCount) {
  o.SetTag(tag);
  auto& sphere = o.AddComponent<engine::SphereCollider>();
  sphere.SetTrigger(true);
  StillBody(o);
  auto& box = o.AddComponent<Box>();
  box.BaseResourceType = type;
  box.SetRadius(radius);
  box.SetMaxStorageCount(maxCount);
  return box;
}

// A bare marker whose transform is handed to an egg box. It stands at the root of the scene rather
// than under the box, so it stays where it is when BuildTile moves the box under a hidden piece.
SceneObject& Point(engine::Scene& scene, std::string name, const Vec3& at) { return Root(scene, std::move(name), at); }

// Takes its three positions in world coordinates; a caller that thinks in tile offsets has to add
// the tile's position first. The two markers are named after the box, so "EggBox1" brings
// "EggBox1Gathering" and "EggBox1Storage".
EggBox& BuildEggBox(engine::Scene& scene, const std::string& name, const Vec3& at, const Vec3& gathering,
                    const Vec3& storage) {
  SceneObject& o = Crate(scene, name, at, Color::FromHex(0xF6E7C1), 1.6f);
  for (int i = 0; i < 3; ++i)
    Shape(o, "Egg", PrimitiveType::Sphere, Color::FromHex(0xFFFDF5), Vec3(-0.45f + 0.45f * i, 1.85f, 0.0f),
          Vec3(0.38f, 0.5f, 0.38f));
  auto& box = DeliveryBox<EggBox>(o, "House", BaseResourceType::House, 1.8f, 20);
  box._workerPrefabName = kWorkerQueenName;
  box._gatheringPoint = &Point(scene, name + "Gathering", gathering).GetTransform();
  box._storagePoint = &Point(scene, name + "Storage", storage).GetTransform();
  return box;
}

void BuildStall(engine::Scene& scene, const std::string& name, const Vec3& at, ResourceDropItem item,
                const Color& awning) {
  SceneObject& o = Root(scene, name, at);
  o.SetTag(tags::Stall);
  Shape(o, "Counter", PrimitiveType::Box, kWood, Vec3(0, 0.5f, 0), Vec3(2.4f, 1.0f, 1.2f));
  for (float x : {-1.1f, 1.1f})
    Shape(o, "Pole", PrimitiveType::Cylinder, kWoodDark, Vec3(x, 1.4f, 0.45f), Vec3(0.12f, 1.8f, 0.12f));
  Shape(o, "Awning", PrimitiveType::Box, awning, Vec3(0, 2.35f, 0.2f), Vec3(2.8f, 0.15f, 1.6f), Vec3(-12, 0, 0));
  auto& area = o.AddComponent<engine::BoxCollider>();
  // Deeper than the counter, which is 1.2: the trigger reaches 0.5 beyond it in front and behind,
  // so standing beside the counter is enough to be inside.
  area.SetSize(Vec3(2.6f, 3.0f, 2.2f));
  area.SetCentre(Vec3(0, 1.0f, 0));
  area.SetTrigger(true);
  auto& stall = o.AddComponent<StallBox>();
  // The item is what sets one stall's component apart from another's; the sprites below are the
  // full set for each stall, whichever item it deals in.
  stall._itemType = item;
  stall._seedSpr = engine::sprites::Seed();
  stall._pollenSpr = engine::sprites::Pollen();
  stall._minionSpr = engine::sprites::Worker();
  stall._rockSpr = engine::sprites::Rock();
  stall._metalSpr = engine::sprites::Metal();
}

// Builds a shop pad with its Shop, one ShopItem per price in the plan, and the Upgrade component
// that goes with it. Returns the upgrade because each type names its rate differently, so the
// caller sets that field itself.
template <class Upgrade>
Upgrade& BuildShop(engine::Scene& scene, const std::string& name, const Vec3& at, const ShopPlan& plan,
                   const Color& color) {
  SceneObject& o = Root(scene, name, at);
  Shape(o, "Pad", PrimitiveType::Cylinder, color, Vec3(0, 0.05f, 0), Vec3(3.2f, 0.1f, 3.2f));
  // Wider and lower than the pad: its top is at 0.06 against 0.1, so it shows as a white ring 0.15
  // wide around it.
  Shape(o, "Rim", PrimitiveType::Cylinder, Color::FromHex(0xFFFFFF), Vec3(0, 0.03f, 0), Vec3(3.5f, 0.06f, 3.5f));
  Shape(o, "Sign", PrimitiveType::Box, color, Vec3(0, 2.2f, 1.9f), Vec3(1.6f, 1.0f, 0.15f));
  Shape(o, "Post", PrimitiveType::Cylinder, kWoodDark, Vec3(0, 1.0f, 1.9f), Vec3(0.15f, 2.0f, 0.15f));
  auto& area = o.AddComponent<engine::SphereCollider>();
  // Half of the pad's width of 3.2, so the trigger matches the disc that is drawn.
  area.SetRadius(1.6f);
  area.SetTrigger(true);
  auto& shop = o.AddComponent<Shop>();
  shop.mainLabelText = plan.label;
  shop.onBoughtLabelText = plan.boughtLabel;
  shop.onMaxLabelText = plan.maxLabel;
  // List position gives the level, counted from 1: prices of 10, 25 and 60 make Level1 to Level3
  // with level 1 to 3. An empty price list leaves a shop without items.
  for (size_t i = 0; i < plan.prices.size(); ++i) {
    SceneObject& level = Empty(o, "Level" + std::to_string(i + 1), Vec3(0.0f));
    auto& item = level.AddComponent<ShopItem>();
    item.itemName = plan.label;
    item.level = static_cast<int>(i) + 1;
    item.price = plan.prices[i];
    // Starts at the full price; the two fields have to agree when the level is created.
    item.leftPrice = static_cast<float>(plan.prices[i]);
    shop._shopItems.emplace_back(&item);
  }
  auto& upgrade = o.AddComponent<Upgrade>();
  // Shop and upgrade point at each other, so both links are made here, once the two components
  // exist.
  upgrade._shop = &shop;
  shop._shopEvent = &upgrade;
  return upgrade;
}

// Makes a garden plot: soil, a trigger over it, a hidden plant, and an empty child for the ripe
// resources. The plot component gets the last two as transforms and the growing time in
// `duration`.
Thistlebay::Gardening::GardeningPlot& BuildPlot(engine::Scene& scene, const std::string& name, const Vec3& at,
                                                float duration) {
  SceneObject& o = Root(scene, name, at);
  Shape(o, "Soil", PrimitiveType::Box, Color::FromHex(0x7A5230), Vec3(0, 0.08f, 0), Vec3(2.6f, 0.16f, 2.6f));
  // Three furrows at x = -0.8, 0 and 0.8. Their tops are at 0.19 and the soil's at 0.16, so they
  // stand out instead of flickering in the same plane.
  for (int i = 0; i < 3; ++i)
    Shape(o, "Furrow", PrimitiveType::Box, Color::FromHex(0x5E3D22), Vec3(-0.8f + 0.8f * i, 0.17f, 0),
          Vec3(0.25f, 0.04f, 2.3f));
  SceneObject& plant = Empty(o, "Plant", Vec3(0, 0.15f, 0));
  Shape(plant, "Sprout", PrimitiveType::Cone, kStem, Vec3(0, 0.5f, 0), Vec3(0.6f, 1.0f, 0.6f));
  Shape(plant, "Bud", PrimitiveType::Sphere, Color::FromHex(0xFF8FB8), Vec3(0, 1.05f, 0), Vec3(0.35f));
  // The whole plant goes dark through its parent object, so sprout and bud need no switching of
  // their own.
  plant.SetActive(false);
  auto& area = o.AddComponent<engine::BoxCollider>();
  area.SetSize(Vec3(2.6f, 3.0f, 2.6f));
  area.SetCentre(Vec3(0, 1.0f, 0));
  area.SetTrigger(true);
  auto& plot = o.AddComponent<Thistlebay::Gardening::GardeningPlot>();
  plot.growingDuration = duration;
  plot._plantTransform = &plant.GetTransform();
  plot._resourceParentTransform = &Empty(o, "Ripe", Vec3(0.0f)).GetTransform();
  return plot;
}

// Like BuildPlot, with the same two child transforms and a growing time, but round and without a
// trigger volume, so there is nothing here for the queen to step into.
void BuildGenerator(engine::Scene& scene, const std::string& name, const Vec3& at, float duration) {
  SceneObject& o = Root(scene, name, at);
  Shape(o, "Bed", PrimitiveType::Cylinder, Color::FromHex(0x6B4A2B), Vec3(0, 0.1f, 0), Vec3(2.4f, 0.2f, 2.4f));
  Shape(o, "Ring", PrimitiveType::Cylinder, Color::FromHex(0xC8A165), Vec3(0, 0.06f, 0), Vec3(2.8f, 0.12f, 2.8f));
  SceneObject& plant = Empty(o, "Plant", Vec3(0, 0.2f, 0));
  Shape(plant, "Sprout", PrimitiveType::Cone, kStem, Vec3(0, 0.5f, 0), Vec3(0.6f, 1.0f, 0.6f));
  plant.SetActive(false);
  auto& gen = o.AddComponent<Thistlebay::Gardening::ResourceGenerator>();
  gen.growingDuration = duration;
  gen._plantTransform = &plant.GetTransform();
  gen._resourceParentTransform = &Empty(o, "Ripe", Vec3(0.0f)).GetTransform();
}

// A tile of land for sale: hidden flowers come out when it is bought.
void BuildTile(engine::Scene& scene, SceneObject& platforms, int index, const TilePlan& plan) {
  // Fills one loaded land tile: turf under Land, hidden pieces under Scenery, and the plot, fence
  // and coin under Price. The reveal positions are offsets from the tile's centre.
  const Vec3& at = plan.position;
  const std::vector<SourceSpot>& reveal = plan.reveal;
  // The land tile template as this colony has it (assets/Scenes/BeeColony/LandTile.json).
  const std::vector<SceneObject*> made = engine::SceneFile::LoadUnder(kBeeLandTile, platforms);
  // A tile that does not load is left out, and the rest of the scene is still built.
  if (made.empty()) return;
  SceneObject& o = *made.front();
  o.SetName("Tile" + std::to_string(index));
  o.GetTransform().SetPosition(at);
  SceneObject& land = *FindChild(o, "Land");
  Shape(land, "Turf", PrimitiveType::Box, Color::FromHex(0x9AD86B), Vec3(0, 0.03f, 0), Vec3(9.6f, 0.06f, 9.6f));
  SceneObject& env = *FindChild(o, "Scenery");
  // Runs on across sources and egg box: three sources take Piece0 to Piece2, the egg box Piece3.
  int n = 0;
  for (const SourceSpot& s : reveal) {
    // Each source gets a wrapper at no offset, and the wrapper is what is switched off. The source
    // below it keeps its own active state and appears when the piece is switched on.
    SceneObject& piece = Empty(env, "Piece" + std::to_string(n), Vec3(0.0f));
    const SourceKind kind = s.kind == "plant"  ? SourceKind::Plant
                            : s.kind == "rock" ? SourceKind::Rock
                                               : SourceKind::Flower;
    BuildSource(piece, "tile" + std::to_string(index) + s.kind + std::to_string(n), kind, s.position, s.hp);
    piece.SetActive(false);
    ++n;
  }
  // Land bought brings a new egg box: a place for the queen's load and one more worker queen.
  if (plan.eggBox) {
    SceneObject& piece = Empty(env, "Piece" + std::to_string(n), Vec3(0.0f));
    // The box's place is an offset added to the tile's position, and the bees gather at the tile's
    // centre. The storage point is passed as it is, so the plan has to give it in world
    // coordinates.
    EggBox& egg = BuildEggBox(scene, "TileEggBox" + std::to_string(index), at + *plan.eggBox, at, plan.eggStorage);
    // BuildEggBox placed the box in the world, so that place is kept while the box moves under the
    // piece. From here on it hides and shows with the piece; its two markers do not.
    egg.GetTransform().SetParent(&piece.GetTransform(), true);
    piece.SetActive(false);
  }
  SceneObject& price = *FindChild(o, "Price");
  Shape(price, "Plot", PrimitiveType::Box, Color::FromHex(0xC9B78A), Vec3(0, 0.02f, 0), Vec3(9.4f, 0.04f, 9.4f));
  // The pairs work as for the hedge: sides 0 and 1 run along x, 2 and 3 along z. The rails lie 4.8
  // out, half of their length of 9.6, so they meet at the corners of the turf.
  for (int side = 0; side < 4; ++side) {
    const float s = side % 2 ? 1.0f : -1.0f;
    const bool alongX = side < 2;
    Shape(price, "Fence", PrimitiveType::Box, kWood, alongX ? Vec3(0, 0.4f, s * 4.8f) : Vec3(s * 4.8f, 0.4f, 0),
          alongX ? Vec3(9.6f, 0.2f, 0.2f) : Vec3(0.2f, 0.2f, 9.6f));
  }
  Shape(*FindChild(price, "PriceTag"), "Coin", PrimitiveType::Cylinder, Color::FromHex(0xF2C230), Vec3(-1.2f, 0.6f, 0),
        Vec3(1.0f, 0.12f, 1.0f), Vec3(90, 0, 0));
  // Has to be set before BuildBeeColony calls UpdateTierLand, which reads the tiers from the
  // platforms.
  o.GetComponent<Thistlebay::Map::Platform>()->_tier = plan.tier;
}

// --- the queen ------------------------------------------------------------------------

PlayerController& BuildQueen(engine::Scene& scene, const QueenPlan& plan, engine::Joystick& joystick, Currency* coins) {
  // Puts the queen together from the outside in: drawn body, range ring, colliders, the delivery
  // and wallet children, and last the PlayerController that ties them to the joystick and the
  // plan. `coins` may be null and is passed on as it is.
  SceneObject& q = Root(scene, "Queen", Vec3(0.0f, kQueenHeight + 0.05f, -2.0f));
  q.SetTag(tags::Queen);
  // A child of its own, so that the scale of 1.9 and the animation act on what is drawn and leave
  // the queen's colliders alone.
  SceneObject& body = Empty(q, "Body", Vec3(0.0f, 0.3f, 0.0f));
  body.GetTransform().SetLocalScale(Vec3(1.9f));
  Shape(body, "Abdomen", PrimitiveType::Sphere, kBeeYellow, Vec3(0, 0, 0.2f), Vec3(0.6f, 0.55f, 0.95f));
  Shape(body, "Stripe", PrimitiveType::Cylinder, kBeeBlack, Vec3(0, 0, 0.2f), Vec3(0.62f, 0.14f, 0.62f),
        Vec3(90, 0, 0));
  Shape(body, "Stripe2", PrimitiveType::Cylinder, kBeeBlack, Vec3(0, 0, 0.5f), Vec3(0.46f, 0.12f, 0.46f),
        Vec3(90, 0, 0));
  Shape(body, "Thorax", PrimitiveType::Sphere, kQueenPurple, Vec3(0, 0.05f, -0.25f), Vec3(0.42f));
  Shape(body, "Head", PrimitiveType::Sphere, kBeeBlack, Vec3(0, 0.12f, -0.52f), Vec3(0.34f));
  Shape(body, "Crown", PrimitiveType::Cone, Color::FromHex(0xF2C94C), Vec3(0, 0.42f, -0.52f), Vec3(0.3f, 0.26f, 0.3f));
  for (float side : {-1.0f, 1.0f})
    Shape(body, "Wing", PrimitiveType::Sphere, kWing, Vec3(side * 0.36f, 0.38f, -0.05f), Vec3(0.55f, 0.06f, 0.34f),
          Vec3(0, side * -20.0f, side * 25.0f));
  body.AddComponent<look::WingFlap>();
  // Hung below the queen to lie just over the grass: kQueenHeight + 0.05 from her start, minus
  // kQueenHeight, plus 0.06 gives a height of 0.11. That clears the mown stripes.
  SceneObject& ring = Empty(q, "Ring", Vec3(0.0f, -kQueenHeight + 0.06f, 0.0f));
  // A sprite stands upright by default; a quarter turn about x lays it flat.
  ring.GetTransform().SetLocalEulerAngles(Vec3(90, 0, 0));
  auto& ringSprite = ring.AddComponent<engine::SpriteRenderer>(engine::sprites::Ring(), Vec2(6.0f));
  ring.SetActive(false);

  auto& cc = q.AddComponent<engine::CharacterController>();
  cc.SetRadius(0.5f);
  cc.SetHeight(2.0f);
  auto& seek = q.AddComponent<engine::SphereCollider>();
  // The same plan value goes to _seekingRadius below. Change both together, or the trigger and the
  // controller disagree about her reach.
  seek.SetRadius(plan.seekingRadius);
  seek.SetTrigger(true);

  // An object carries one tag, so the queen needs a child for each role: seeking on herself,
  // delivery within 1.8 here, and coin collecting within 1.1 on the Wallet. Whatever meets a
  // trigger can tell by its tag which one it touched.
  SceneObject& delivery = Empty(q, "Delivery", Vec3(0.0f));
  delivery.SetTag(tags::QueenDeliveryBox);
  auto& volume = delivery.AddComponent<engine::SphereCollider>();
  volume.SetRadius(1.8f);
  volume.SetTrigger(true);
  delivery.AddComponent<WorkerStorage>();

  SceneObject& walletObj = Empty(q, "Wallet", Vec3(0.0f));
  walletObj.SetTag(tags::QueenCollector);
  auto& walletArea = walletObj.AddComponent<engine::SphereCollider>();
  walletArea.SetRadius(1.1f);
  walletArea.SetTrigger(true);
  auto& wallet = walletObj.AddComponent<CurrencyCollector>();
  wallet.mainCurrency = coins;

  // The queen flies above the grass: her disc keeps its darkness up there.
  auto& contact = q.AddComponent<engine::ContactShadow>(1.0f, 0.4f);
  contact.SetFadeHeight(kQueenHeight + 4.0f);
  // Added after the parts it links to, so that the character controller, ring and body can be
  // handed over directly.
  auto& queen = q.AddComponent<PlayerController>();
  queen._workerType = BaseWorker::WorkerType::Player;
  queen._seekingRadius = plan.seekingRadius;
  queen.workerCount = plan.workerCount;
  queen.resAmountCapacity = plan.capacity;
  queen._spawnSpeed = plan.spawnSpeed;
  queen._moveSpeed = plan.moveSpeed;
  queen._variableJoystick = &joystick;
  queen._characterController = &cc;
  queen._radiusRingObj = &ringSprite;
  queen._anim = &body.AddComponent<engine::AnimationController>();
  return queen;
}

// --- HUD ------------------------------------------------------------------------------

// A panel of the row at the top: an icon and its number. BeeHud places it.
template <class T>
T& HudPanel(engine::Transform& canvas, std::string name, float width, const std::string& icon,
            engine::TextLabel*& text) {
  // Builds the plate, icon and number, then adds the panel component T. The label comes back
  // through `text` because the panel types keep it in different fields: _uiTextTMP in the gold
  // panel, _currencyTMP in a count panel. The caller has to make that link.
  engine::UiRect& r =
      Rect(canvas, std::move(name), Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f), Vec2(0.0f), Vec2(width, BeeHud::kPanelHeight));
  // Nearly solid: the meadow and its labels do not show through.
  auto& back = r.GetSceneObject().AddComponent<engine::Image>("rounded");
  back.SetColor(Color(0.12f, 0.1f, 0.05f, 0.85f));
  back.SetRaycastTarget(false);
  // Offsets count from the panel's centre. At a width of 130 the icon is centred at -36 and covers
  // -57 to -15; the number runs from -9 to 57, which leaves 8 free at the right edge.
  Picture(r.GetTransform(), "Icon", icon, Vec2(-0.5f * width + 29.0f, 0.0f), Vec2(42.0f, 42.0f));
  // From beside the icon to the right edge: five digits of coins, three of a count.
  text = &Text(r.GetTransform(), "Amount", "{0}", Vec2(24.0f, 0.0f), Vec2(width - 64.0f, 48.0f), 30.0f,
               engine::colors::kWhite);
  text->SetAlignment(engine::TextLabel::Alignment::MiddleLeft);
  return r.GetSceneObject().AddComponent<T>();
}

TopUIPanel& CountPanel(engine::Transform& canvas, std::string name, const std::string& icon) {
  engine::TextLabel* text = nullptr;
  auto& panel = HudPanel<TopUIPanel>(canvas, std::move(name), 130.0f, icon, text);
  panel._currencyTMP = text;
  return panel;
}

// A hint across the top; BeeHud sizes and places it below the panels.
engine::SceneObject& Hint(engine::Transform& parent, std::string name, const std::string& text) {
  // Made hidden and returned as an object, which the tutorial unit then holds as its gameObj. The
  // text is 32 narrower and 12 lower than the plate, a margin of 16 at the sides and 6 above and
  // below.
  engine::UiRect& r = Rect(parent, std::move(name), Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, -80.0f),
                           Vec2(BeeHud::kHintWidth, BeeHud::kHintHeight));
  auto& back = r.GetSceneObject().AddComponent<engine::Image>("rounded");
  back.SetColor(Color(1.0f, 0.98f, 0.9f, 0.95f));
  back.SetRaycastTarget(false);
  Text(r.GetTransform(), "Text", text, Vec2(0.0f), Vec2(BeeHud::kHintWidth - 32.0f, BeeHud::kHintHeight - 12.0f), 28.0f,
       Color::FromHex(0x3B2A1A));
  r.GetSceneObject().AddComponent<engine::AnimationController>();
  r.GetSceneObject().SetActive(false);
  return r.GetSceneObject();
}

// A red cone, turned over so that its tip points down, 3.6 above the place it marks. It starts
// hidden; the position is taken once, so it does not follow something that moves.
SceneObject& Pointer(engine::Scene& scene, std::string name, const Vec3& at) {
  SceneObject& p = Root(scene, std::move(name), at + Vec3(0.0f, 3.6f, 0.0f));
  Shape(p, "Arrow", PrimitiveType::Cone, Color::FromHex(0xFF5A4E), Vec3(0.0f), Vec3(0.8f, 1.2f, 0.8f), Vec3(180, 0, 0));
  auto& anim = p.AddComponent<engine::AnimationController>();
  anim.Play(anim_params::Walk);
  p.SetActive(false);
  return p;
}

// Null when there is no CurrencyDB; callers pass the result on without needing to know why.
Currency* FindCurrency(std::string_view id) {
  const CurrencyDB* db = CurrencyDB::Instance();
  return db ? db->GetCurrencyByID(id) : nullptr;
}

// Null when the template is missing or has no UI_follow_worldObject on its root, so the label
// fields of the UIManager can end up empty.
UI_follow_worldObject* LabelTemplate(const char* path) {
  SceneObject* t = Template(path);
  return t ? t->GetComponent<UI_follow_worldObject>() : nullptr;
}

}  // namespace

// Builds the colony in an order set by its links: registrations and navigation settings, the
// ground, the canvas with joystick and label parents, the services that refer to them, the queen,
// then sites, land and hints. Moving a block up usually means that a pointer it hands out does not
// exist yet.
void BuildBeeColony(engine::Scene& scene) {
  // Both registrations come before the first template or scene file is asked for; the labels,
  // drops, coins and land tiles below depend on them.
  RegisterBeeTemplates();
  RegisterSceneFileTypes();
  // A local that is gone when this function returns, so nothing built here may keep a pointer or
  // reference into it.
  const BeeTuning tuning = BeeTuning::Load();
  engine::NavMeshSettings nav;
  nav.agentRadius = 0.2f;  // bees slip close to the sources they work
  nav.maxAgents = 1024;
  // Set before BuildMeadow adds the walkable surface, so that the surface and the bees start out
  // with these values.
  engine::App::Current().System<engine::NavMeshSystem>().SetSettings(nav);

  BuildMeadow(scene);
  SceneObject& sources = Root(scene, "Sources");
  BuildSources(sources, tuning.sources);

  // --- camera ---
  SceneObject& cameraObj = Root(scene, "Main Camera", Vec3(0.0f, 20.0f, -17.0f));
  cameraObj.SetTag(tags::MainCamera);
  // Looking down 52 degrees from a height of 20, the middle of the view meets the ground 20 / tan
  // 52, about 15.6, ahead. From z = -17 that is z = -1.4, close to the queen's start at -2.
  cameraObj.GetTransform().SetEulerAngles(Vec3(52.0f, 0.0f, 0.0f));
  auto& camera = cameraObj.AddComponent<engine::Camera>();
  camera.SetBackgroundColor(Color::FromHex(0xA7DDF7));
  camera.SetSky(true);
  camera.SetFieldOfView(50.0f);
  camera.SetClipPlanes(0.3f, 300.0f);

  // --- canvas, HUD, label parents ---
  SceneObject& canvasObj = Root(scene, "Canvas");
  canvasObj.AddComponent<engine::Canvas>();
  canvasObj.AddComponent<ModeHud>();
  engine::Transform& canvas = canvasObj.GetTransform();
  // Children of the canvas drawn later lie in front, so the order of creation is the order of
  // depth: world labels at the back, then the joystick area, the panels, and the hints on top.
  engine::UiRect& labels = engine::UiRect::CreateObject("Labels", canvas);
  labels.Stretch();
  // Each kind of label gets a full-size parent of its own under Labels, created in the order of
  // the calls below.
  const auto parent = [&labels](const char* name) -> engine::Transform& {
    engine::UiRect& r = engine::UiRect::CreateObject(name, labels.GetTransform());
    r.Stretch();
    return r.GetTransform();
  };
  // The labels give way to those of the parents above them (the world-label layout
  // places them in hierarchy order): a queen's load and bees come first.
  engine::Transform& workerLabels = parent("Workers");
  engine::Transform& shopLabels = parent("Shops");
  engine::Transform& stallLabels = parent("Stalls");
  engine::Transform& storageLabels = parent("Storage");
  engine::Transform& plotLabels = parent("Plots");
  engine::Transform& resourceLabels = parent("Resources");
  engine::UiRect& stickArea = engine::UiRect::CreateObject("JoystickArea", canvas);
  stickArea.Stretch();
  engine::Joystick& joystick = engine::Joystick::Create(stickArea.GetTransform(), 90.0f, true);

  // One Currency object shared by the gold panel and the queen's wallet, so coins she collects
  // count toward the amount the panel shows.
  Currency* coins = FindCurrency(currency_ids::Coin);
  engine::TextLabel* coinText = nullptr;
  auto& gold = HudPanel<GoldPanelUI>(canvas, "GoldPanel", 176.0f, "coin", coinText);
  gold._currency = coins;
  gold._uiTextTMP = coinText;
  TopUIPanel& seedPanel = CountPanel(canvas, "SeedPanel", "seed");
  TopUIPanel& pollenPanel = CountPanel(canvas, "PollenPanel", "pollen");
  TopUIPanel& rockPanel = CountPanel(canvas, "RockPanel", "rock");
  TopUIPanel& metalPanel = CountPanel(canvas, "MetalPanel", "metal");

  engine::UiRect& hints = engine::UiRect::CreateObject("Tutorials", canvas);
  hints.Stretch();
  auto& hud = canvasObj.AddComponent<BeeHud>();
  // The list's type is written out because it mixes GoldPanelUI and TopUIPanel pointers, from
  // which no common type would be deduced. BeeHud receives the panels in this order.
  for (engine::Component* panel :
       std::initializer_list<engine::Component*>{&gold, &seedPanel, &pollenPanel, &rockPanel, &metalPanel})
    hud.panels.emplace_back(&engine::UiRect::Of(panel->GetSceneObject()));
  hud.hints = &hints;
  // The parents are given in the same order as they were created above; a new kind of label has to
  // be added to both lists at the same rank.
  auto& labelLayout = canvasObj.AddComponent<BeeLabelLayout>();
  for (engine::Transform* t : {&workerLabels, &shopLabels, &stallLabels, &storageLabels, &plotLabels, &resourceLabels})
    labelLayout.parents.emplace_back(t);

  // --- services ---
  SceneObject& systems = Root(scene, "ColonySystems");
  // The UIManager gets, for each kind of label, a parent to put it under and a template to make it
  // from. The plain _parentTransform is the one for resources and belongs with
  // _resourceGroupPrefab.
  auto& ui = systems.AddComponent<UIManager>();
  ui._goldPanel = &gold;
  ui._seedPanel = &seedPanel;
  ui._pollenPanel = &pollenPanel;
  ui._rockPanel = &rockPanel;
  ui._metalPanel = &metalPanel;
  ui._parentTransform = &resourceLabels;
  ui._parentTransform_gardenPlot = &plotLabels;
  ui._parentTransform_worker = &workerLabels;
  ui._parentTransform_storage = &storageLabels;
  ui._parentTransform_stall = &stallLabels;
  ui._parentTransform_shop = &shopLabels;
  ui._resourceGroupPrefab = LabelTemplate(kResourceLabelTemplate);
  ui._gardenPlotGroupPrefab = LabelTemplate(kPlotLabelTemplate);
  ui._workerUIPrefab = LabelTemplate(kWorkerLabelTemplate);
  ui._storageUIPrefab = LabelTemplate(kStorageLabelTemplate);
  ui._stallUIPrefab = LabelTemplate(kStallLabelTemplate);
  ui._shopUIPrefab = LabelTemplate(kShopLabelTemplate);
  auto& fx = systems.AddComponent<FXManager>();
  fx.datas.spawnGood = Template(kSpawnGoodTemplate);
  fx.datas.spawnGold = Template(kSpawnGoldTemplate);
  auto& prefabs = systems.AddComponent<PrefabManager>();
  prefabs._workerUnitPrefab = Template(kBeeTemplate);
  prefabs._dropSeedPrefab = Template(kSeedTemplate);
  prefabs._dropPollenPrefab = Template(kPollenDropTemplate);
  prefabs._dropRockPrefab = Template(kRockDropTemplate);
  prefabs._dropMetalPrefab = Template(kMetalDropTemplate);
  systems.AddComponent<FarmManager>().samepleBaseResource = Template(kGardenFlowerTemplate);

  // --- the queen and the camera rig ---
  PlayerController& queen = BuildQueen(scene, tuning.queen, joystick, coins);
  // Added to the camera this late because it needs the queen as its target.
  auto& rig = cameraObj.AddComponent<BeeCameraRig>();
  rig.target = &queen.GetTransform();
  rig.offset = Vec3(0.0f, 20.0f, -16.0f);

  // --- boxes, stalls, shops, gardens, land ---
  std::vector<EggBox*> eggBoxes;
  for (size_t i = 0; i < tuning.eggBoxes.size(); ++i) {
    const EggBoxSpot& e = tuning.eggBoxes[i];
    // Collects the boxes that stand from the start, so the deliver pointer can use the first.
    // Those that come with land are built in BuildTile and are not in this list.
    eggBoxes.push_back(&BuildEggBox(scene, "EggBox" + std::to_string(i + 1), e.position, e.gathering, e.storage));
  }
  SceneObject& storageObj = Crate(scene, "StorageBox", tuning.storageBox, Color::FromHex(0xE0B15E), 2.2f);
  DeliveryBox<StorageBox>(storageObj, "Storage", BaseResourceType::Storage, 2.4f, tuning.storageMax);
  SceneObject& netObj = Root(scene, "SpiderNet", tuning.net);
  // Four strands through one centre, 45 degrees apart, make eight spokes. At 2.4 long and centred
  // 1.2 up, the upright one just touches the ground.
  for (int i = 0; i < 4; ++i)
    Shape(netObj, "Strand", PrimitiveType::Box, Color(0.95f, 0.95f, 1.0f, 1.0f), Vec3(0, 1.2f, 0),
          Vec3(2.4f, 0.05f, 0.05f), Vec3(0, 0, 45.0f * i));
  Shape(netObj, "Web", PrimitiveType::Cylinder, Color(0.9f, 0.9f, 0.95f, 1.0f), Vec3(0, 1.2f, 0),
        Vec3(1.8f, 0.02f, 1.8f), Vec3(90, 0, 0));
  for (int i = 0; i < 3; ++i)
    Shape(netObj, "TrappedBee", PrimitiveType::Sphere, kBeeYellow,
          Vec3(-0.5f + 0.5f * i, 1.1f + 0.2f * (i % 2), -0.05f), Vec3(0.3f));
  for (float x : {-1.3f, 1.3f})
    Shape(netObj, "Stick", PrimitiveType::Cylinder, kWoodDark, Vec3(x, 1.1f, 0), Vec3(0.12f, 2.2f, 0.12f));
  DeliveryBox<SpiderNet>(netObj, "Net", BaseResourceType::Net, 1.8f, tuning.netMax)._addedMinionAmount =
      tuning.netMinions;

  // Stall positions are read by index, so the tuning has to list four of them in this order: seed,
  // pollen, rock, metal.
  BuildStall(scene, "SeedStall", tuning.stalls[0], ResourceDropItem::Seed, Color::FromHex(0xD35400));
  BuildStall(scene, "PollenStall", tuning.stalls[1], ResourceDropItem::Pollen, Color::FromHex(0xF1C40F));
  BuildStall(scene, "RockStall", tuning.stalls[2], ResourceDropItem::Rock, Color::FromHex(0x7F8C8D));
  BuildStall(scene, "MetalStall", tuning.stalls[3], ResourceDropItem::Metal, Color::FromHex(0x3498DB));

  // The position comes from the same plan as labels and prices; the upgrade's own rate is set on
  // the component that BuildShop returns.
  BuildShop<CapacityShopEvent>(scene, "CapacityShop", tuning.capacityShop.position, tuning.capacityShop,
                               Color::FromHex(0xE67E22))
      .capRate = tuning.capRate;
  BuildShop<RadiusShopEvent>(scene, "RadiusShop", tuning.radiusShop.position, tuning.radiusShop,
                             Color::FromHex(0x27AE60))
      .radiusRate = tuning.radiusRate;
  BuildShop<SpeedShopEvent>(scene, "SpeedShop", tuning.speedShop.position, tuning.speedShop, Color::FromHex(0x2980B9))
      .spawnSpeedRate = tuning.spawnSpeedRate;

  for (size_t i = 0; i < tuning.plots.size(); ++i)
    BuildPlot(scene, "GardenPlot" + std::to_string(i + 1), tuning.plots[i], tuning.plotDuration);
  for (size_t i = 0; i < tuning.generators.size(); ++i)
    BuildGenerator(scene, "Generator" + std::to_string(i + 1), tuning.generators[i], tuning.generatorDuration);

  for (const Vec3& c : tuning.coins) {
    if (SceneObject* coin = Template(kCoinTemplate)) {
      // Each coin is a copy, switched on explicitly whatever the state of the template. Without
      // the template there are simply no coins on the ground.
      SceneObject& copy = engine::Clone(*coin, c, engine::Quat(1, 0, 0, 0));
      copy.SetActive(true);
    }
  }

  SceneObject& platforms = Root(scene, "Platforms");
  for (size_t i = 0; i < tuning.tiles.size(); ++i) BuildTile(scene, platforms, static_cast<int>(i), tuning.tiles[i]);
  SceneObject& landObj = Root(scene, "LandManager");
  landObj.SetActive(false);  // tiers are read from the platforms before the manager starts
  auto& lands = landObj.AddComponent<LandManager>();
  lands._platformGroup = &platforms.GetTransform();
  // Starts at 1, so a colony without tiles still has a valid highest tier. Tiles of tier 1, 3 and
  // 2 give 3.
  int tiers = 1;
  for (const TilePlan& tile : tuning.tiles) tiers = std::max(tiers, tile.tier);
  lands._maxTier = tiers;
  // Needs the platform group and highest tier set just above, and the tiles built with their
  // tiers. The costs follow, and the manager is switched on last, with its data complete.
  lands.UpdateTierLand();
  lands.SetData(tuning.landCosts);
  landObj.SetActive(true);

  // --- the hint sequence ---
  SceneObject& tutorialObj = Root(scene, "Tutorials");
  auto& tutorials = tutorialObj.AddComponent<Tutorials>();
  tutorials._isEnable = tuning.tutorialEnabled;
  // Numbers the units by their place in the tuning's hint list, from 0, so reordering the list
  // reorders the units.
  int index = 0;
  for (const HintPlan& h : tuning.hints) {
    Tutorials::TutorialUnit unit;
    unit.id = h.id;
    unit.index = index++;
    unit.gameObj = &Hint(hints.GetTransform(), "Hint" + h.id, h.text);
    unit.displayDuration = h.displayDuration;
    // A plain cast without a range check: the number in the tuning has to be one of the
    // TutorialSeq values.
    unit.tutorialSeq = static_cast<Tutorials::TutorialSeq>(h.seq);
    tutorials._tutorialUnits.push_back(std::move(unit));
  }
  // Placed over the first source in the list, or over the middle of the meadow when there is none.
  // The deliver pointer does the same with the first egg box.
  SceneObject& gatherPointer =
      Pointer(scene, "GatherPointer", tuning.sources.empty() ? Vec3(0.0f) : tuning.sources.front().position);
  SceneObject& deliverPointer =
      Pointer(scene, "DeliverPointer", eggBoxes.empty() ? Vec3(0.0f) : eggBoxes.front()->GetTransform().GetPosition());
  tutorials.tut_BaseResource = &gatherPointer;
  tutorials.tut_houseObj = &deliverPointer;
  // Goes through the finished list and hooks up the units of the Gathering and Deliver steps;
  // others get no handler. The handlers look the Tutorials up when called instead of holding a
  // reference, and do nothing when there is no instance.
  for (auto& unit : tutorials._tutorialUnits) {
    if (unit.tutorialSeq == Tutorials::TutorialSeq::Gathering)
      unit.addedEvent->Add(&tutorials, std::function<void()>([] {
        if (auto* t = Tutorials::Instance()) t->Tutorial_Gathering();
      }));
    if (unit.tutorialSeq == Tutorials::TutorialSeq::Deliver)
      unit.addedEvent->Add(&tutorials, std::function<void()>([] {
        if (auto* t = Tutorials::Instance()) t->Tutorial_Deliver();
      }));
  }
  auto& steps = systems.AddComponent<BeeTutorialSteps>();
  // The same two pointer objects that the Tutorials hold, so both components act on one pair.
  steps.gatherPointer = &gatherPointer;
  steps.deliverPointer = &deliverPointer;

  // The scene state and the save are added at the end, when the queen, shops, land and hints are
  // already in the scene.
  systems.AddComponent<BeeSceneState>().startCoins = tuning.startCoins;
  systems.AddComponent<BeeSave>();
}

}  // namespace islehaul
