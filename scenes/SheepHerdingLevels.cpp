// The herding mode's templates in code: eight levels of rising difficulty and
// the fence tutorial's screen.
#include <string>
#include <vector>

#include "engine/animation/AnimationController.h"
#include "engine/assets/AssetStore.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleBurst.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/core/HitDetector.h"
#include "game/core/Tags.h"
#include "game/core/TemplatePaths.h"
#include "game/modes/sheep/CountBobble.h"
#include "game/modes/sheep/DrawFenceTutorial.h"
#include "game/modes/sheep/Gate.h"
#include "game/modes/sheep/Multiplier.h"
#include "game/modes/sheep/PredatorUnit.h"
#include "game/modes/sheep/RewardArea.h"
#include "game/modes/sheep/Substractor.h"
#include "game/modes/sheep/TargetPos.h"
#include "game/modes/sheep/TutorialDB.h"
#include "scenes/SheepHerding.h"
#include "scenes/SheepHerdingParts.h"
#include "scenes/sheep/GateDoors.h"

namespace islehaul {
namespace {
using namespace sheep;
using engine::Color;
using engine::PrimitiveType;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// One course element of a level.
struct Element {
  // The kind has no default and comes first in the braces, so a row reads kind, x, z, width,
  // value; a predator row stops after z, as AddPredator reads neither of the last two.
  enum Kind { Multiply, Subtract, Predator } kind;
  // x runs across the meadow with 0 in the middle. z falls as the flock advances: the pen lies
  // around z 0 and above, so -70 is further along than -35.
  float x = 0.0f, z = 0.0f;
  float width = 8.0f;
  int value = 2;  // multiplier factor, or sheep a subtractor removes (-1: all)
};

// The plan of one level, turned into objects by BuildLevel. The fields are filled in this order by
// the braces in Levels(), so a new field belongs at the end with a default.
struct LevelPlan {
  std::vector<Element> elements;
  int gateRequirement = 10;
  // Switches two things on together: the line across the meadow (AddTutorialSpot) and the tutorial
  // given to the target (AddTarget).
  bool fenceTutorial = false;
};

// Rising difficulty: the first level teaches drawing; later ones add subtractors,
// predators, limited subtractors and longer chains of multipliers that have to
// be reached past them, with ever more sheep needed at the gate.
std::vector<LevelPlan> Levels() {
  using E = Element;
  // The place in this list is the level's number, so inserting a row renumbers all that follow. In
  // each row the braces are the plan, its element list, then one element. The second row has a
  // multiplier of 2 at x -7, z -35, 8 wide, then a subtractor at z -70, 10 wide, with -1 for all
  // sheep, and asks for 12 at the gate.
  return {
      {{{E::Multiply, 7, -45, 8, 2}}, 10, true},
      {{{E::Multiply, -7, -35, 8, 2}, {E::Subtract, 0, -70, 10, -1}}, 12},
      {{{E::Multiply, 6, -30, 8, 3}, {E::Predator, -10, -55}, {E::Predator, 11, -75}}, 15},
      {{{E::Subtract, 0, -28, 10, 6}, {E::Multiply, -8, -50, 8, 2}, {E::Multiply, 8, -78, 8, 2}}, 20},
      {{{E::Multiply, 0, -24, 8, 2},
        {E::Subtract, -6, -48, 12, -1},
        {E::Multiply, 9, -70, 8, 3},
        {E::Predator, -11, -84}},
       25},
      {{{E::Subtract, -9, -28, 12, -1},
        {E::Subtract, 9, -28, 12, -1},
        {E::Multiply, -8, -50, 8, 3},
        {E::Predator, 10, -64},
        {E::Subtract, 0, -84, 8, 10}},
       25},
      {{{E::Multiply, 8, -22, 8, 2},
        {E::Subtract, 0, -42, 14, -1},
        {E::Multiply, -8, -62, 8, 2},
        {E::Predator, 0, -82}},
       30},
      {{{E::Multiply, -8, -20, 8, 2},
        {E::Multiply, 8, -38, 8, 2},
        {E::Subtract, 0, -55, 16, 15},
        {E::Predator, -11, -68},
        {E::Predator, 11, -68},
        {E::Multiply, 0, -86, 10, 3}},
       40},
  };
}

// Trigger volumes go on the ray-ignoring layer so that fences can be drawn across them.
HitDetector& SheepRelay(SceneObject& o, const Vec3& size) {
  o.SetLayer(kIgnoreRaycastLayer);
  auto& box = o.AddComponent<engine::BoxCollider>();
  box.SetTrigger(true);
  box.SetSize(size);
  // Raised by half its height so that the box stands on the ground: a size of 2 gives a centre of
  // 1 and a span from 0 to 2.
  box.SetCentre(Vec3(0.0f, size.y * 0.5f, 0.0f));
  auto& relay = o.AddComponent<HitDetector>();
  // Multipliers, subtractors and the tutorial line all get their trigger here, so they share this
  // one tag filter.
  relay._tagFilter = "AnimalUnit";
  return relay;
}

// Two posts and a crossbar around a strip of the given width. The bar is 0.4 longer than the strip
// to end flush with the outer faces of the 0.4 thick posts: for a width of 8 they stand at -4 and
// 4, and the bar runs from -4.2 to 4.2.
void Posts(SceneObject& frame, float width, const Color& color) {
  for (float side : {-1.0f, 1.0f})
    Shape(frame, "Post", PrimitiveType::Box, color, Vec3(side * width * 0.5f, 1.4f, 0.0f), Vec3(0.4f, 2.8f, 0.4f));
  Shape(frame, "Bar", PrimitiveType::Box, color, Vec3(0.0f, 2.9f, 0.0f), Vec3(width + 0.4f, 0.4f, 0.4f));
}

// The trigger area and the visible frame are siblings under one root. The animation controller
// sits on the frame, so a change to the frame's transform does not reach the box that detects the
// sheep.
void AddMultiplier(SceneObject& level, const Element& e, int index) {
  SceneObject& root = Empty(level, "Multiplier" + std::to_string(index), Vec3(e.x, 0.0f, e.z));
  SceneObject& area = Empty(root, "Area", Vec3(0.0f));
  HitDetector& relay = SheepRelay(area, Vec3(e.width, 2.0f, 2.5f));
  SceneObject& frame = Empty(root, "Frame", Vec3(0.0f));
  auto& anim = frame.AddComponent<engine::AnimationController>();
  anim.MapState("MultiplyTrigger", engine::PoseClip::Of(engine::PoseKind::Squash, 0.25f));
  // The pad has the same width and depth as the trigger, so what the player sees on the grass is
  // what counts. Change both sizes together.
  Shape(frame, "Pad", PrimitiveType::Box, Color(0.25f, 0.6f, 1.0f, 0.55f), Vec3(0.0f, 0.03f, 0.0f),
        Vec3(e.width, 0.06f, 2.5f));
  Posts(frame, e.width, Color::FromHex(0x2F7FD8));
  Sign(frame, "Factor", "x", Vec3(0.0f, 4.3f, 0.0f), 1.8f, Color::FromHex(0x1F5FB8));
  auto& multiplier = frame.AddComponent<Multiplier>();
  multiplier.areaCollider = &relay;
  multiplier.multipleirTime = e.value;
}

// Built like a multiplier but without a separate frame: the controller, the shapes and the
// Substractor all sit on the root, and the trigger area is its child.
void AddSubtractor(SceneObject& level, const Element& e, int index) {
  SceneObject& root = Empty(level, "Subtractor" + std::to_string(index), Vec3(e.x, 0.0f, e.z));
  HitDetector& relay = SheepRelay(Empty(root, "Area", Vec3(0.0f)), Vec3(e.width, 2.0f, 2.5f));
  auto& anim = root.AddComponent<engine::AnimationController>();
  anim.MapState("SubtractTrigger", engine::PoseClip::Of(engine::PoseKind::Squash, 0.25f));
  Shape(root, "Pad", PrimitiveType::Box, Color(0.95f, 0.25f, 0.2f, 0.6f), Vec3(0.0f, 0.03f, 0.0f),
        Vec3(e.width, 0.06f, 2.5f));
  // Spikes every 1.6, starting 0.8 in from the left end and stopping before the right one. A width
  // of 8 gives five, at -3.2, -1.6, 0, 1.6 and 3.2.
  for (float x = -e.width * 0.5f + 0.8f; x < e.width * 0.5f; x += 1.6f)
    Shape(root, "Spike", PrimitiveType::Cone, Color::FromHex(0x9B2B22), Vec3(x, 0.45f, 0.0f), Vec3(0.5f, 0.9f, 0.5f));
  Posts(root, e.width, Color::FromHex(0xC83A2E));
  // Only the take-all value -1 has its text set here. For a limited amount the label starts empty
  // and is handed to the Substractor below along with the number.
  auto& label = Sign(root, "Amount", e.value == -1 ? "X" : "", Vec3(0.0f, 4.3f, 0.0f), 1.8f, Color::FromHex(0xB3261E));
  auto& subtractor = root.AddComponent<Substractor>();
  subtractor.amount = e.value;
  subtractor.areaCollider = &relay;
  subtractor._amountTMP = &label;
}

void AddPredator(SceneObject& level, const Element& e, int index) {
  SceneObject& wolf = Empty(level, "Wolf" + std::to_string(index), Vec3(e.x, 0.0f, e.z));
  // The wolf is modelled looking along its own +z, with the head in front and the tail behind,
  // then turned to look across the meadow towards the middle: at x 11 it gets -90, at x -10 it
  // gets 90. One at x 0 takes the 90 as well.
  wolf.GetTransform().SetLocalEulerAngles(Vec3(0.0f, e.x > 0.0f ? -90.0f : 90.0f, 0.0f));
  const Color fur = Color::FromHex(0x5B5E66), dark = Color::FromHex(0x34363C);
  Shape(wolf, "Body", PrimitiveType::Box, fur, Vec3(0.0f, 0.9f, 0.0f), Vec3(0.9f, 0.8f, 1.8f));
  Shape(wolf, "Head", PrimitiveType::Box, fur, Vec3(0.0f, 1.35f, 1.05f), Vec3(0.65f, 0.6f, 0.7f));
  Shape(wolf, "Snout", PrimitiveType::Box, dark, Vec3(0.0f, 1.2f, 1.5f), Vec3(0.35f, 0.3f, 0.4f));
  for (float side : {-1.0f, 1.0f}) {
    Shape(wolf, "Ear", PrimitiveType::Cone, dark, Vec3(side * 0.2f, 1.8f, 1.0f), Vec3(0.22f, 0.35f, 0.22f));
    // The front of the head is at z 1.40 (1.05 plus half of 0.7), so an eye 0.02 thick centred at
    // 1.41 lies just on the face instead of inside it.
    Shape(wolf, "Eye", PrimitiveType::Box, Color::FromHex(0xFFD23F), Vec3(side * 0.18f, 1.45f, 1.41f),
          Vec3(0.1f, 0.1f, 0.02f));
    // Legs 0.6 high centred at 0.3 stand on the ground and reach 0.1 into the body, whose
    // underside is at 0.5.
    Shape(wolf, "FrontLeg", PrimitiveType::Box, dark, Vec3(side * 0.3f, 0.3f, 0.6f), Vec3(0.2f, 0.6f, 0.2f));
    Shape(wolf, "BackLeg", PrimitiveType::Box, dark, Vec3(side * 0.3f, 0.3f, -0.6f), Vec3(0.2f, 0.6f, 0.2f));
  }
  Shape(wolf, "Tail", PrimitiveType::Box, dark, Vec3(0.0f, 1.1f, -1.1f), Vec3(0.2f, 0.2f, 0.7f), Vec3(-30, 0, 0));
  auto& agent = wolf.AddComponent<engine::NavAgent>();
  // With a speed of 0 the agent does not travel until something gives it one.
  agent.SetSpeed(0.0f);
  agent.SetRadius(0.6f);
  // The agent must not turn the wolf, or the sideways facing set above would be lost.
  agent.SetUpdateRotation(false);
  auto& anim = wolf.AddComponent<engine::AnimationController>();
  anim.MapState("Run", engine::PoseClip::Of(engine::PoseKind::Walk, 0.3f));
  auto& predator = wolf.AddComponent<PredatorUnit>();
  predator._animator = &anim;
}

// The gate object stands 5 in front of the gate line, on the flock's side, so children placed at a
// local z of -5 are exactly on kGateZ. Moving the object means changing those offsets too.
void AddGate(SceneObject& level, int requirement) {
  // The gate's own trigger counts the sheep waiting in front of its doors.
  SceneObject& gate = Empty(level, "Gate", Vec3(0.0f, 0.0f, kGateZ + 5.0f));
  gate.SetLayer(kIgnoreRaycastLayer);
  auto& box = gate.AddComponent<engine::BoxCollider>();
  box.SetTrigger(true);
  // As wide as the meadow and 10 deep around the gate object, so it reaches from the doors at
  // kGateZ to 10 in front of them.
  box.SetSize(Vec3(2.0f * kHalfWidth, 3.0f, 10.0f));
  box.SetCentre(Vec3(0.0f, 1.5f, 0.0f));
  gate.AddComponent<engine::AnimationController>();
  auto& component = gate.AddComponent<Gate>();
  component._requirementAmount = requirement;
  auto& doors = gate.AddComponent<sheep::GateDoors>();
  const float half = kHalfWidth;
  for (float side : {-1.0f, 1.0f}) {
    // Each door is half the meadow wide; its obstacle keeps the sheep back.
    SceneObject& door = Empty(gate, side < 0 ? "DoorLeft" : "DoorRight", Vec3(side * half * 0.5f, 0.0f, -5.0f));
    auto& obstacle = door.AddComponent<engine::NavObstacle>();
    // The extra 0.2 makes each obstacle reach 0.1 past the middle, so the two overlap there and
    // leave no slit for a path between the doors.
    obstacle.SetSize(Vec3(half + 0.2f, 2.0f, 1.0f));
    obstacle.SetCenter(Vec3(0.0f, 1.0f, 0.0f));
    component._obstacles.emplace_back(&obstacle);
    // The hinge is at the outer edge and the boards hang from it towards the middle, so turning it
    // swings the door about its pillar. The obstacle is on the separate door object and does not
    // turn with it.
    SceneObject& hinge = Empty(gate, "Hinge", Vec3(side * half, 0.0f, -5.0f));
    Shape(gate, "Pillar", PrimitiveType::Box, kWoodDark, Vec3(side * half, 1.6f, -5.0f), Vec3(0.7f, 3.2f, 0.7f));
    for (float y : {0.6f, 1.3f, 2.0f})
      Shape(hinge, "Board", PrimitiveType::Box, kWoodColor, Vec3(-side * half * 0.5f, y, 0.0f),
            Vec3(half, 0.35f, 0.2f));
    // Set slightly forward so that it stands out from the boards on the flock's side, and tilted 8
    // degrees in opposite directions to make the doors mirror each other.
    Shape(hinge, "Brace", PrimitiveType::Box, kWoodDark, Vec3(-side * half * 0.5f, 1.3f, 0.12f),
          Vec3(half * 0.98f, 0.25f, 0.1f), Vec3(0, 0, side * 8.0f));
    // Hinges and obstacles are both added left first, so the same index means the same door in
    // either list.
    doors.hinges.emplace_back(&hinge.GetTransform());
  }
  SceneObject& signGroup = Empty(gate, "Sign", Vec3(0.0f, 0.0f, -5.0f));
  // Big and light on dark wood: the count is read from far down the meadow.
  Shape(signGroup, "SignPost", PrimitiveType::Box, kWoodDark, Vec3(0.0f, 2.8f, 0.3f), Vec3(0.4f, 5.6f, 0.4f));
  // The board's lower edge is at 4.4, clear of the doors and pillars, which end at 3.2 or below.
  Shape(signGroup, "Board", PrimitiveType::Box, kWoodDark, Vec3(0.0f, 5.8f, 0.3f), Vec3(6.4f, 2.8f, 0.3f));
  component._uiGroup = &signGroup;
  // The text stands well in front of the board, towards the flock, so the wood does not cover it.
  component._requirement_TMP = &Sign(signGroup, "Count", "0/0", Vec3(0.0f, 5.8f, 1.8f), 2.4f, Color::FromHex(0xFFF6C8));
}

void AddRewardArea(SceneObject& level) {
  // The front is the edge the flock reaches first and must have the larger z, since this
  // difference is used directly as the size of the box and of the grass.
  const float depth = kRewardFront - kRewardBack;
  SceneObject& area = Empty(level, "RewardArea", Vec3(0.0f, 0.0f, (kRewardFront + kRewardBack) * 0.5f));
  area.SetLayer(kIgnoreRaycastLayer);
  auto& box = area.AddComponent<engine::BoxCollider>();
  box.SetTrigger(true);
  box.SetSize(Vec3(2.0f * kHalfWidth, 3.0f, depth));
  box.SetCentre(Vec3(0.0f, 1.5f, 0.0f));
  area.AddComponent<RewardArea>();
  Shape(area, "Pasture", PrimitiveType::Box, Color::FromHex(0xC9E86B), Vec3(0.0f, 0.02f, 0.0f),
        Vec3(2.0f * kHalfWidth - 0.4f, 0.04f, depth));
  // A row of flowers 1 inside the front edge, yellow left of the middle and pink from the middle
  // on.
  for (float x = -kHalfWidth + 1.0f; x < kHalfWidth; x += 2.5f)
    Shape(area, "Flower", PrimitiveType::Sphere, x < 0 ? Color::FromHex(0xFFF275) : Color::FromHex(0xFF9BD2),
          Vec3(x, 0.15f, depth * 0.5f - 1.0f), Vec3(0.4f));
  Sign(area, "Title", "Safe pasture", Vec3(0.0f, 1.5f, 0.0f), 2.4f, Color::FromHex(0x2E6B1F));
}

// The target gets its tutorial only when the plan asks for one and the tutorial database already
// exists; otherwise the field keeps its default.
void AddTarget(SceneObject& level, bool fenceTutorial) {
  SceneObject& target = Empty(level, "Target", Vec3(0.0f, 0.0f, kTargetZ));
  // Five bales at x -6, -3, 0, 3 and 6, set 4 beyond the target and tipped 90 degrees to lie on
  // their sides.
  for (int i = 0; i < 5; ++i)
    Shape(target, "HayBale", PrimitiveType::Cylinder, Color::FromHex(0xE8C55A),
          Vec3(-6.0f + 3.0f * static_cast<float>(i), 0.6f, -4.0f), Vec3(1.6f, 1.2f, 1.6f), Vec3(0, 0, 90));
  auto& pos = target.AddComponent<TargetPos>();
  if (fenceTutorial)
    if (auto* db = Fenceway::GameTutorial::TutorialDB::Instance()) pos._tutorial = db->GetTutorialByID("draw_fence");
}

// A trigger across the whole meadow at z -22, which the flock meets before the first level's
// multiplier at -45. The relay is not kept here; the tag marks the spot.
void AddTutorialSpot(SceneObject& level) {
  SceneObject& spot = Empty(level, "TutorialSpot", Vec3(0.0f, 0.0f, -22.0f));
  SheepRelay(spot, Vec3(2.0f * kHalfWidth, 2.0f, 2.0f));
  spot.SetTag(Fenceway::GameTutorial::DrawFenceTutorial::kSpotTag);
  Shape(spot, "Line", PrimitiveType::Box, Color(1.0f, 1.0f, 1.0f, 0.5f), Vec3(0.0f, 0.03f, 0.0f),
        Vec3(2.0f * kHalfWidth, 0.04f, 0.4f));
}

// Fills the root with one level. Positions are relative to that root, while the scene's own meadow
// is loaded separately, so the two have to share an origin.
void BuildLevel(SceneObject& root, const LevelPlan& plan) {
  int index = 0;
  for (const Element& e : plan.elements) {
    // One count runs over all kinds, so the fourth level gets Subtractor1, Multiplier2 and
    // Multiplier3. The number is the place in the plan, not a count per kind.
    ++index;
    // There is no default case: a new kind without its own case here would be skipped and leave
    // nothing in the level.
    switch (e.kind) {
      case Element::Multiply:
        AddMultiplier(root, e, index);
        break;
      case Element::Subtract:
        AddSubtractor(root, e, index);
        break;
      case Element::Predator:
        AddPredator(root, e, index);
        break;
    }
  }
  if (plan.fenceTutorial) AddTutorialSpot(root);
  AddGate(root, plan.gateRequirement);
  AddRewardArea(root);
  AddTarget(root, plan.fenceTutorial);
}

// Builds the tree root, panel, card, then text and button. The tutorial component goes on the root
// last, because it takes pointers to the parts made before it.
void BuildTutorialScreen(SceneObject& root) {
  auto& rootRect = root.AddComponent<engine::UiRect>();
  rootRect.Stretch();
  engine::UiRect& panel = engine::UiRect::CreateObject("Panel", root.GetTransform());
  panel.Stretch();
  // The shade dims the world behind the HUD; the card is the panel, taking every
  // press outside it while it waits for its tap.
  panel.SetRole(engine::UiRole::Backdrop);
  panel.GetSceneObject().AddComponent<engine::Image>().SetColor(Color(0.05f, 0.1f, 0.05f, 0.45f));
  engine::UiRect& card = engine::UiRect::CreateObject("Card", panel.GetTransform());
  card.SetRole(engine::UiRole::Panel);
  card.SetAnchors(Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
  // Room for four lines of the explanation clear of the rounded corners.
  card.SetSize(Vec2(640.0f, 300.0f));
  card.GetSceneObject().AddComponent<engine::Image>("rounded").SetColor(Color(1.0f, 0.98f, 0.9f, 0.95f));
  engine::UiRect& text = engine::UiRect::CreateObject("Text", card.GetTransform());
  // The text takes the card above 42% of its height, from 126 up to 300, while the button below
  // ends at 116 (20 plus 96). A taller button or a lower card needs this share changed.
  text.SetAnchors(Vec2(0.0f, 0.42f), Vec2(1.0f, 1.0f));
  text.SetSizeDelta(Vec2(-48.0f, -32.0f));
  auto& label = text.GetSceneObject().AddComponent<engine::TextLabel>("", 30.0f);
  label.SetColor(Color::FromHex(0x3B2A1A));
  engine::UiRect& button = engine::UiRect::CreateObject("DrawButton", card.GetTransform());
  button.SetAnchors(Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f));
  // With the pivot on the bottom edge, the 20 below is the gap between the button and the card's
  // lower edge.
  button.SetPivot(Vec2(0.5f, 0.0f));
  button.SetAnchoredPosition(Vec2(0.0f, 20.0f));
  button.SetSize(Vec2(300.0f, 96.0f));  // a finger's height
  button.GetSceneObject().AddComponent<engine::Image>("rounded").SetColor(Color::FromHex(0x388E3C));
  auto& tap = button.GetSceneObject().AddComponent<engine::Button>();
  engine::UiRect& caption = engine::UiRect::CreateObject("Caption", button.GetTransform());
  caption.Stretch();
  caption.GetSceneObject().AddComponent<engine::TextLabel>("Tap to draw", 32.0f).SetColor(engine::colors::kWhite);
  auto& tutorial = root.AddComponent<Fenceway::GameTutorial::DrawFenceTutorial>();
  // The same id as in AddTarget, so the target and this screen refer to one tutorial; rename it in
  // both places.
  if (auto* db = Fenceway::GameTutorial::TutorialDB::Instance()) tutorial.tutorial = db->GetTutorialByID("draw_fence");
  // The component gets the panel, not its own root, so hiding the panel leaves the component's
  // object active.
  tutorial._tutorialObj = &panel.GetSceneObject();
  tutorial._tutorialTMP = &label;
  tutorial._drawButton = &tap;
}

}  // namespace

void RegisterSheepTemplates() {
  // BuildSheepHerding calls this whenever the scene is built; the flag lets only the first call
  // register anything.
  static bool registered = false;
  if (registered) return;
  registered = true;
  // The fence piece, the puff and the count bubble are template files (assets/Templates/Sheep).
  engine::AssetStore::RegisterTemplate(template_paths::SheepDrawFenceTutorial, BuildTutorialScreen);
  const std::vector<LevelPlan> levels = Levels();
  // Names count from 1, so index 0 becomes the prefix followed by 1. Each builder captures its own
  // copy of the plan, because this list is gone once the function returns and the builder may run
  // later.
  for (size_t i = 0; i < levels.size(); ++i)
    engine::AssetStore::RegisterTemplate(template_paths::SheepLevelPrefix + std::to_string(i + 1),
                                         [plan = levels[i]](SceneObject& root) { BuildLevel(root, plan); });
}

}  // namespace islehaul
