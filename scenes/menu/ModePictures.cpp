/*
 * Draws a mode's card picture from plain UI images: the scene name picks one drawing function,
 * which builds its parts through Band, for areas that stretch with the picture, and Spot, for
 * things of a fixed size. Parts are made from back to front, so the order of the calls is the
 * order of the layers and moving a call can hide a part. Places are fractions of the picture with
 * y upwards; sizes and nudges are in canvas units.
 */
#include "scenes/menu/ModePictures.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "scenes/SheepHerdingParts.h"
#include "scenes/ant/AntTemplates.h"
#include "scenes/bee/BeeParts.h"
#include "scenes/truck/TruckParts.h"

namespace islehaul::menu {
namespace {

using engine::Color;
using engine::Transform;
using engine::Vec2;

engine::Image& Paint(engine::UiRect& r, const char* sprite, const Color& color) {
  auto& image = r.GetSceneObject().AddComponent<engine::Image>(sprite);
  image.SetColor(color);
  image.SetRaycastTarget(false);  // the whole card is the button
  return image;
}

// A part stretched between two points of the picture, as fractions of its size.
engine::Image& Band(Transform& pic, std::string name, Vec2 from, Vec2 to, const Color& color,
                    const char* sprite = "white") {
  engine::UiRect& r = engine::UiRect::CreateObject(std::move(name), pic);
  // The anchors are the two corners themselves, and with no offset or extra size the part fills
  // just the space between them, whatever size the picture has.
  r.SetAnchors(from, to);
  r.SetPivot(Vec2(0.5f));
  r.SetAnchoredPosition(Vec2(0.0f));
  r.SetSizeDelta(Vec2(0.0f));
  return Paint(r, sprite, color);
}

// A part of a fixed size (canvas units) centred on a point of the picture (fractions),
// moved by `nudge` units.
engine::Image& Spot(Transform& pic, std::string name, const char* sprite, Vec2 at, Vec2 size, const Color& color,
                    Vec2 nudge = Vec2(0.0f)) {
  engine::UiRect& r = engine::UiRect::CreateObject(std::move(name), pic);
  // Both anchors on one point: the place follows the picture's size while the part keeps its own.
  // Parts of one thing stay together on a wider card as long as they share `at` and differ only by
  // `nudge`.
  r.SetAnchors(at, at);
  r.SetPivot(Vec2(0.5f));
  r.SetAnchoredPosition(nudge);
  r.SetSize(size);
  return Paint(r, sprite, color);
}

void Tree(Transform& pic, Vec2 at, float size) {
  using namespace truck;
  // The trunk goes first so that the crown covers its top. At size 30 the trunk spans 6 to 21
  // units below the centre and the crown reaches down 15, so 6 units of trunk show.
  Spot(pic, "Trunk", "white", at, Vec2(size * 0.22f, size * 0.5f), kTrunk, Vec2(0.0f, -size * 0.45f));
  Spot(pic, "Crown", "circle", at, Vec2(size), kLeaves);
  Spot(pic, "Shade", "circle", at, Vec2(size * 0.55f), kLeavesBig, Vec2(size * 0.12f, -size * 0.12f));
}

void TruckIsland(Transform& pic) {
  using namespace truck;
  Band(pic, "Water", Vec2(0.0f), Vec2(1.0f), kWater);
  Band(pic, "Island", Vec2(0.05f, 0.08f), Vec2(0.95f, 0.92f), kGrass, "rounded");
  Band(pic, "Land", Vec2(0.62f, 0.14f), Vec2(0.92f, 0.86f), kGrassDark, "rounded");
  Band(pic, "Road", Vec2(0.05f, 0.36f), Vec2(0.95f, 0.5f), kRoad);
  Band(pic, "Pad", Vec2(0.08f, 0.12f), Vec2(0.24f, 0.32f), kGold, "rounded");
  // Trees at 0.7, 0.8 and 0.9 across; the remainder drops the middle one from 0.72 to 0.68, so the
  // row is not straight.
  for (int i = 0; i < 3; ++i) Tree(pic, Vec2(0.7f + 0.1f * i, 0.72f - 0.04f * (i % 2)), 30.0f);
  Tree(pic, Vec2(0.76f, 0.24f), 26.0f);
  Spot(pic, "Rock", "circle", Vec2(0.2f, 0.74f), Vec2(30.0f, 22.0f), kStone);
  Spot(pic, "RockTop", "circle", Vec2(0.2f, 0.74f), Vec2(16.0f, 10.0f), kStoneDark, Vec2(4.0f, 3.0f));
  // The truck, driving right along the road with wood in its bed.
  const Vec2 truckAt(0.42f, 0.46f);
  // The truck's parts all hang on `truckAt` and are set apart by nudges. The bed reaches 13 units
  // below that point and the wheels 21.5, so 8.5 units of wheel show.
  Spot(pic, "Bed", "rounded", truckAt, Vec2(54.0f, 26.0f), kTruckRed);
  Spot(pic, "Load", "wood", truckAt, Vec2(26.0f), engine::colors::kWhite, Vec2(-4.0f, 12.0f));
  Spot(pic, "Cab", "rounded", truckAt, Vec2(24.0f, 30.0f), kTruckRed, Vec2(34.0f, 2.0f));
  Spot(pic, "Window", "rounded", truckAt, Vec2(12.0f, 10.0f), Color::FromHex(0xA8DDF5), Vec2(37.0f, 8.0f));
  Spot(pic, "WheelBack", "circle", truckAt, Vec2(15.0f), kTruckDark, Vec2(-16.0f, -14.0f));
  Spot(pic, "WheelFront", "circle", truckAt, Vec2(15.0f), kTruckDark, Vec2(32.0f, -14.0f));
  Spot(pic, "Coin", "coin", Vec2(0.16f, 0.22f), Vec2(26.0f), engine::colors::kWhite, Vec2(0.0f, 6.0f));
}

void Flower(Transform& pic, Vec2 at, const Color& petals) {
  using namespace bee;
  Spot(pic, "Stem", "white", at, Vec2(4.0f, 18.0f), kStem, Vec2(0.0f, -10.0f));
  Spot(pic, "Petals", "circle", at, Vec2(20.0f), petals);
  Spot(pic, "Heart", "circle", at, Vec2(8.0f), kBeeYellow);
}

void Bee(Transform& pic, std::string name, Vec2 at, float size, const Color& head) {
  using namespace bee;
  // `name` goes before each part's name to tell the bees apart. The wings come first, behind the
  // body; the head, half a size to the right, makes the bee face right. At size 46 the body is
  // about 46 by 33 and the head 19 across.
  Spot(pic, name + "WingL", "circle", at, Vec2(size * 0.55f, size * 0.4f), kWing.WithAlpha(0.9f),
       Vec2(-size * 0.22f, size * 0.36f));
  Spot(pic, name + "WingR", "circle", at, Vec2(size * 0.55f, size * 0.4f), kWing.WithAlpha(0.9f),
       Vec2(size * 0.22f, size * 0.36f));
  Spot(pic, name + "Body", "circle", at, Vec2(size, size * 0.72f), kBeeYellow);
  Spot(pic, name + "Stripe1", "white", at, Vec2(size * 0.12f, size * 0.62f), kBeeBlack, Vec2(-size * 0.14f, 0.0f));
  Spot(pic, name + "Stripe2", "white", at, Vec2(size * 0.12f, size * 0.56f), kBeeBlack, Vec2(size * 0.12f, 0.0f));
  Spot(pic, name + "Head", "circle", at, Vec2(size * 0.42f), head, Vec2(size * 0.5f, size * 0.06f));
}

void BeeColony(Transform& pic) {
  using namespace bee;
  // Five stripes, each a fifth of the height, from the bottom up; the even ones, bottom and top
  // included, take kGrass.
  for (int i = 0; i < 5; ++i)
    Band(pic, "Grass" + std::to_string(i), Vec2(0.0f, 0.2f * i), Vec2(1.0f, 0.2f * (i + 1)),
         i % 2 ? kGrassDark : kGrass);
  Flower(pic, Vec2(0.14f, 0.68f), kPiece);
  Flower(pic, Vec2(0.3f, 0.82f), Color::FromHex(0xF48FB1));
  Flower(pic, Vec2(0.84f, 0.7f), kPiece);
  Flower(pic, Vec2(0.72f, 0.86f), Color::FromHex(0xF48FB1));
  Spot(pic, "Box", "rounded", Vec2(0.82f, 0.24f), Vec2(40.0f, 30.0f), kWood);
  Spot(pic, "BoxLid", "white", Vec2(0.82f, 0.24f), Vec2(40.0f, 6.0f), kWoodDark, Vec2(0.0f, 12.0f));
  Spot(pic, "Rock", "circle", Vec2(0.16f, 0.26f), Vec2(30.0f, 20.0f), kRock);
  // Only size and head colour set the queen apart from her workers.
  Bee(pic, "Queen", Vec2(0.48f, 0.48f), 46.0f, kQueenPurple);
  Bee(pic, "Worker1", Vec2(0.22f, 0.52f), 20.0f, kBeeBlack);
  Bee(pic, "Worker2", Vec2(0.68f, 0.6f), 20.0f, kBeeBlack);
  Spot(pic, "Pollen", "pollen", Vec2(0.62f, 0.3f), Vec2(22.0f), engine::colors::kWhite);
}

void AntColony(Transform& pic) {
  using namespace ant;
  Band(pic, "Dirt", Vec2(0.0f), Vec2(1.0f), kDirt);
  Spot(pic, "Patch1", "circle", Vec2(0.18f, 0.78f), Vec2(60.0f, 30.0f), kDirtDark);
  Spot(pic, "Patch2", "circle", Vec2(0.85f, 0.2f), Vec2(50.0f, 24.0f), kDirtDark);
  // The ring, rim and hole share one centre and shrink from 128 to 58 to 38 wide, so each later
  // one leaves an edge of the one before. The ants' path below ends at this same point, so move
  // them together.
  Spot(pic, "Range", "ring", Vec2(0.42f, 0.44f), Vec2(128.0f, 96.0f), engine::colors::kWhite.WithAlpha(0.7f));
  Spot(pic, "Rim", "circle", Vec2(0.42f, 0.44f), Vec2(58.0f, 42.0f), kRimDirt);
  Spot(pic, "Hole", "circle", Vec2(0.42f, 0.44f), Vec2(38.0f, 26.0f), kHoleDark);
  Spot(pic, "Apple", "circle", Vec2(0.82f, 0.66f), Vec2(30.0f), KindColor("Apple"));
  Spot(pic, "Leaf", "circle", Vec2(0.82f, 0.66f), Vec2(10.0f, 6.0f), Color::FromHex(0x4CAF50), Vec2(5.0f, 16.0f));
  Spot(pic, "Cookie", "circle", Vec2(0.16f, 0.3f), Vec2(28.0f), KindColor("Cookie"));
  Spot(pic, "Chip1", "circle", Vec2(0.16f, 0.3f), Vec2(6.0f), Color::FromHex(0x4A2A17), Vec2(-5.0f, 4.0f));
  Spot(pic, "Chip2", "circle", Vec2(0.16f, 0.3f), Vec2(6.0f), Color::FromHex(0x4A2A17), Vec2(6.0f, -3.0f));
  Spot(pic, "Cheese", "rounded", Vec2(0.74f, 0.22f), Vec2(26.0f, 18.0f), KindColor("Cheese"));
  // A file of ants from the apple to the hole, the first ones carrying crumbs.
  for (int i = 0; i < 5; ++i) {
    // Sixths rather than fifths keep the ants off both ends: `t` runs from 1/6 to 5/6. The first
    // ant stands at about (0.753, 0.623), the last at (0.487, 0.477).
    const float t = (i + 1) / 6.0f;
    const Vec2 at(0.82f + (0.42f - 0.82f) * t, 0.66f + (0.44f - 0.66f) * t);
    Spot(pic, "Ant" + std::to_string(i), "circle", at, Vec2(10.0f, 7.0f), kAntColor);
    if (i < 3) Spot(pic, "Crumb" + std::to_string(i), "circle", at, Vec2(6.0f), kCarried, Vec2(0.0f, 5.0f));
  }
}

void SheepHerding(Transform& pic) {
  using namespace sheep;
  Band(pic, "Grass", Vec2(0.0f), Vec2(1.0f), kGrass);
  Band(pic, "Lane", Vec2(0.32f, 0.0f), Vec2(0.68f, 1.0f), kGrassDark);
  Band(pic, "HedgeL", Vec2(0.0f), Vec2(0.08f, 1.0f), kHedge);
  Band(pic, "HedgeR", Vec2(0.92f, 0.0f), Vec2(1.0f), kHedge);
  Band(pic, "Pasture", Vec2(0.08f, 0.84f), Vec2(0.92f, 1.0f), Color::FromHex(0xC9E86B));
  // The gate the flock is led through: blue posts and a count over it.
  const Color post = Color::FromHex(0x2F7FD8);
  Spot(pic, "GatePostL", "white", Vec2(0.38f, 0.62f), Vec2(6.0f, 30.0f), post);
  Spot(pic, "GatePostR", "white", Vec2(0.62f, 0.62f), Vec2(6.0f, 30.0f), post);
  Band(pic, "GateBar", Vec2(0.38f, 0.7f), Vec2(0.62f, 0.73f), post);
  // Spot makes sprites only, so the sign gets its rect here and carries a label instead of an
  // image.
  engine::UiRect& sign = engine::UiRect::CreateObject("Factor", pic);
  sign.SetAnchors(Vec2(0.5f, 0.64f), Vec2(0.5f, 0.64f));
  sign.SetSize(Vec2(60.0f, 26.0f));
  auto& factor = sign.GetSceneObject().AddComponent<engine::TextLabel>("x2", 22.0f);
  factor.SetColor(Color::FromHex(0x1F5FB8));
  // A fence drawn across the grass, in steps.
  for (int i = 0; i < 5; ++i)
    Spot(pic, "Fence" + std::to_string(i), "white", Vec2(0.12f + 0.05f * i, 0.3f + 0.06f * i), Vec2(22.0f, 5.0f),
         kWoodColor);
  // The flock, running up the lane.
  const Vec2 flock[6] = {{0.46f, 0.24f}, {0.56f, 0.26f}, {0.5f, 0.36f}, {0.42f, 0.34f}, {0.6f, 0.38f}, {0.52f, 0.14f}};
  for (int i = 0; i < 6; ++i) {
    const std::string n = std::to_string(i);
    Spot(pic, "Wool" + n, "circle", flock[i], Vec2(22.0f, 18.0f), kWool);
    Spot(pic, "Face" + n, "circle", flock[i], Vec2(9.0f), kFace, Vec2(0.0f, 8.0f));
  }
  // A wolf waiting by the hedge.
  Spot(pic, "Wolf", "circle", Vec2(0.82f, 0.5f), Vec2(24.0f, 18.0f), Color::FromHex(0x5B5E66));
  Spot(pic, "WolfEyes", "white", Vec2(0.82f, 0.5f), Vec2(10.0f, 3.0f), Color::FromHex(0xFFD23F), Vec2(0.0f, 3.0f));
}

}  // namespace

// The comparison is exact, so a new mode needs a line here or its card stays without a drawing.
// Nothing is cleared first: call it once for a picture, as a second call adds a second set of
// parts.
void DrawModePicture(engine::Transform& picture, std::string_view scene) {
  if (scene == "WoodCollect") TruckIsland(picture);
  if (scene == "BeeColony") BeeColony(picture);
  if (scene == "AntColony") AntColony(picture);
  if (scene == "SheepHerding") SheepHerding(picture);
}

}  // namespace islehaul::menu
