/*
 * Describes the current frame as JSON, with places given in window pixels: buttons, touch targets,
 * the main camera's matrix and the points that matter in the mode being played. ScreenLayout first
 * works out a ToWindow from the window and drawable sizes and hands it to the helpers that place
 * things, so they share one conversion. It then picks one set of points by which mode's singleton
 * exists; that test is what lets TruckPoints, BeePoints, AntPoints and SheepPoints use their
 * singletons unchecked. Nothing is kept here between calls: each one walks the live objects again.
 */
#include "scenes/ScreenLayout.h"

#include <algorithm>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/StateReport.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/core/HitDetector.h"
#include "game/land/LandBuySlot.h"
#include "game/modes/ant/AntResource.h"
#include "game/modes/ant/HoleSpawner.h"
#include "game/modes/bee/colony/EggBox.h"
#include "game/modes/bee/colony/PlayerController.h"
#include "game/modes/bee/sources/ResourceObject.h"
#include "game/modes/sheep/AnimalUnitManager.h"
#include "game/modes/sheep/Gate.h"
#include "game/modes/sheep/Multiplier.h"
#include "game/modes/sheep/PredatorUnit.h"
#include "game/modes/sheep/Substractor.h"
#include "game/trade/StallBox.h"
#include "game/truck/ResourceHolder.h"
#include "game/truck/Truck.h"
#include "scenes/SheepHerdingParts.h"
#include "scenes/truck/TruckParts.h"

namespace islehaul {
namespace {

using engine::Vec2;
using engine::Vec3;
using Json = nlohmann::ordered_json;

// Screen pixels (bottom-left origin, the drawable's size) to window pixels.
struct ToWindow {
  // Window pixels per drawable pixel on each axis, as the two sizes may differ on a high-density
  // display.
  Vec2 scale{1.0f};
  float screenHeight = 0.0f;
  // The flip happens in drawable pixels and the scaling after it. With a drawable 2400 high and
  // scale 0.5, the point (100, 2300) becomes (100, 100) and then (50, 50).
  Vec2 operator()(Vec2 screen) const { return Vec2(screen.x, screenHeight - screen.y) * scale; }
};

// Widened to double before rounding so the JSON shows 12.3; a float 12.3 widened afterwards would
// print as 12.300000190734863.
double Round1(float v) { return std::round(static_cast<double>(v) * 10.0) / 10.0; }
double Round2(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }
Json Pair(Vec2 v) { return Json::array({Round1(v.x), Round1(v.y)}); }
// World points to a hundredth: a tenth is a few pixels on a close camera.
Json Triple(const Vec3& v) { return Json::array({Round2(v.x), Round2(v.y), Round2(v.z)}); }

// A world point, with where the main camera shows it (null behind the camera).
Json Place(const Vec3& world, const ToWindow& to) {
  Json j;
  j["world"] = Triple(world);
  const engine::Camera* camera = engine::Camera::GetMain();
  if (camera) {
    const Vec3 s = camera->WorldToScreenPoint(world);
    // The key tells two cases apart: window is null for a point not in front of the camera and
    // absent when there is no main camera.
    j["window"] = s.z > 0.0f ? Pair(to(Vec2(s))) : Json();
  }
  return j;
}

// Top-left corner and size in window pixels.
Json WindowRect(const engine::Rect& r, const ToWindow& to) {
  // Flipping y turns the rect's lower corner into the one with the larger y, hence min and abs.
  // With height 1000 and scale 1, (100, 200) to (300, 260) gives corners (100, 800) and (300,
  // 740), so [100, 740, 200, 60].
  const Vec2 a = to(r.min), c = to(r.max);
  return Json::array({Round1(std::min(a.x, c.x)), Round1(std::min(a.y, c.y)), Round1(std::abs(c.x - a.x)),
                      Round1(std::abs(c.y - a.y))});
}

// Everything that takes a press: a drag for the world must start outside all of them.
// Walked afresh (the UI's draw list may hold graphics destroyed since it was made).
Json TouchTargets(const ToWindow& to) {
  Json out = Json::array();
  for (engine::Canvas* canvas : engine::UiSystem::Current().CanvasesInOrder()) {
    if (!canvas->IsActiveAndEnabled()) continue;
    // Any active graphic that catches raycasts counts, not just buttons, so a panel that swallows
    // presses is listed too.
    for (engine::Graphic* g : canvas->GetSceneObject().GetComponentsInChildren<engine::Graphic>())
      if (g->IsActiveAndEnabled() && g->IsRaycastTarget())
        out.push_back({{"path", g->GetSceneObject().Path()}, {"rect", WindowRect(g->GetRect().GetScreenRect(), to)}});
  }
  return out;
}

Json Buttons(const ToWindow& to) {
  Json out = Json::array();
  engine::UiSystem& ui = engine::UiSystem::Current();
  for (engine::Canvas* canvas : ui.CanvasesInOrder()) {
    if (!canvas->IsActiveAndEnabled()) continue;
    for (engine::Button* b : canvas->GetSceneObject().GetComponentsInChildren<engine::Button>()) {
      const engine::UiRect* rect = b->GetSceneObject().GetComponent<engine::UiRect>();
      // Without a UiRect there is no place to report, so the button is left out.
      if (!rect) continue;
      const std::string path = b->GetSceneObject().Path();
      Json j;
      j["path"] = path;
      j["rect"] = WindowRect(rect->GetScreenRect(), to);
      // What it says (a caption, a price), as the player reads it.
      std::string text;
      // Labels are joined with single spaces: Buy and 50 give "Buy 50".
      for (const engine::TextLabel* label : b->GetSceneObject().GetComponentsInChildren<engine::TextLabel>())
        text += (text.empty() ? "" : " ") + label->GetText();
      j["text"] = text;
      // Empty when a press at the visible centre reaches this button.
      j["blocked"] = ui.CheckTap(path);
      out.push_back(std::move(j));
    }
  }
  return out;
}

// Width across the meadow of a relay's trigger box.
float AreaWidth(const HitDetector* relay) {
  if (!relay) return 0.0f;
  const auto* box = relay->GetComponent<engine::BoxCollider>();
  // A box 2 wide under a world scale of 1.5 gives 3; a missing relay or box gives 0.
  return box ? box->GetSize().x * relay->GetTransform().GetLossyScale().x : 0.0f;
}

Json TruckPoints(const ToWindow& to) {
  Json j;
  const Truck* truck = Truck::Instance();
  j["truck"] = Place(truck->GetTransform().GetPosition(), to);
  j["factoryPad"] = Place(truck::kFactoryDock, to);
  j["brokenTruck"] = Place(truck::kBrokenTruck, to);
  Json nodes = Json::array();
  for (ResourceHolder* n : engine::FindComponents<ResourceHolder>()) {
    if (!n->IsAlive() || !n->IsAvailable()) continue;
    Json p = Place(n->GetTransform().GetPosition(), to);
    p["currency"] = n->GetCurrencyId();
    p["level"] = n->Level();
    p["canCut"] = truck->CheckResourceLevel(*n);
    nodes.push_back(std::move(p));
  }
  j["nodes"] = std::move(nodes);
  Json tiles = Json::array();
  for (LandBuySlot* s : engine::FindComponents<LandBuySlot>()) {
    // Slots not on offer, or whose price tag is absent or hidden, are left out.
    if (!s->IsShowBuyable() || !s->_priceTagObj || !s->_priceTagObj->IsActiveInHierarchy()) continue;
    Json p = Place(s->GetTransform().GetPosition(), to);
    // Rounded up so that a fraction left to pay still counts: 12.2 is reported as 13.
    p["price"] = static_cast<int>(std::ceil(s->leftPrice));
    tiles.push_back(std::move(p));
  }
  j["tilesForSale"] = std::move(tiles);
  return j;
}

Json BeePoints(const ToWindow& to) {
  Json j;
  const PlayerController* queen = PlayerController::Instance();
  j["queen"] = Place(queen->GetTransform().GetPosition(), to);
  // Adds to the object Place has just stored under queen, so this line must come after it.
  j["queen"]["reach"] = Round1(queen->GetSeekingRadius());
  Json sources = Json::array();
  for (ResourceObject* r : engine::FindComponents<ResourceObject>()) {
    if (!r->IsAlive()) continue;
    Json p = Place(r->GetTransform().GetPosition(), to);
    p["name"] = r->GetSceneObject().GetName();
    p["hp"] = r->_hp;
    sources.push_back(std::move(p));
  }
  j["sources"] = std::move(sources);
  Json boxes = Json::array();
  // Boxes are listed full or empty; filled against holds tells how much room is left.
  for (EggBox* box : engine::FindComponents<EggBox>()) {
    Json p = Place(box->GetTransform().GetPosition(), to);
    p["filled"] = box->GetStorageCount();
    p["holds"] = box->GetMaxStorageCount();
    boxes.push_back(std::move(p));
  }
  j["eggBoxes"] = std::move(boxes);
  Json stalls = Json::array();
  for (StallBox* s : engine::FindComponents<StallBox>()) {
    Json p = Place(s->GetTransform().GetPosition(), to);
    p["name"] = s->GetSceneObject().GetName();
    stalls.push_back(std::move(p));
  }
  j["stalls"] = std::move(stalls);
  return j;
}

Json AntPoints(const ToWindow& to) {
  Json j;
  const HoleSpawner* hole = HoleSpawner::Instance();
  j["hole"] = Place(hole->GetTransform().GetPosition(), to);
  j["hole"]["range"] = Round1(hole->_resourceDetectRange);
  Json food = Json::array();
  for (AntResource* r : engine::FindComponents<AntResource>()) {
    // Food with no health left may still be in the scene; it is passed over, so units is above 0
    // in what follows.
    if (r->Health() <= 0) continue;
    Json p = Place(r->GetTransform().GetPosition(), to);
    p["units"] = r->Health();
    food.push_back(std::move(p));
  }
  j["food"] = std::move(food);
  return j;
}

Json SheepPoints(const ToWindow& to) {
  Json j;
  j["meadowHalfWidth"] = sheep::kHalfWidth;
  const AnimalUnitManager* units = AnimalUnitManager::Instance();
  // The flock as a player reads it: how many, its middle, its front and its back.
  Vec3 sum(0.0f);
  // Start values far beyond the meadow's coordinates, so the first animal replaces all four. The
  // front is the smallest z: animals at z 4, 6 and 11 give frontZ 4 and backZ 11.
  float front = 1e9f, back = -1e9f, left = 1e9f, right = -1e9f;
  int n = 0;
  for (const auto& ref : units->animalUnits) {
    // Empty references and inactive animals are skipped before n grows, so count and centre rest
    // on the same animals.
    if (!ref || !ref->GetSceneObject().IsActiveInHierarchy()) continue;
    const Vec3 p = ref->GetTransform().GetPosition();
    sum += p;
    front = std::min(front, p.z), back = std::max(back, p.z);
    left = std::min(left, p.x), right = std::max(right, p.x);
    ++n;
  }
  Json flock;
  flock["count"] = n;
  // With no animals the sum would be divided by 0 and the start values reported as positions, so
  // an empty flock has count 0 and no other keys.
  if (n > 0) {
    flock["centre"] = Place(sum / static_cast<float>(n), to);
    flock["frontZ"] = Round1(front);
    flock["backZ"] = Round1(back);
    flock["spanX"] = Json::array({Round1(left), Round1(right)});
  }
  j["flock"] = std::move(flock);
  Json gates = Json::array();
  for (const Gate* g : engine::FindComponents<Gate>()) {
    Json p = Place(g->GetTransform().GetPosition(), to);
    p["needs"] = g->_requirementAmount;
    p["open"] = g->IsOpen();
    gates.push_back(std::move(p));
  }
  j["gates"] = std::move(gates);
  Json multipliers = Json::array();
  for (const Multiplier* m : engine::FindComponents<Multiplier>()) {
    // The trigger's transform gives the place when there is one; otherwise the component's own
    // does, and the width below is 0.
    const engine::Transform& t = m->areaCollider ? m->areaCollider->GetTransform() : m->GetTransform();
    Json p = Place(t.GetPosition(), to);
    p["width"] = Round1(AreaWidth(m->areaCollider.Get()));
    p["times"] = m->multipleirTime;
    multipliers.push_back(std::move(p));
  }
  j["multipliers"] = std::move(multipliers);
  Json traps = Json::array();
  for (const Substractor* s : engine::FindComponents<Substractor>()) {
    const engine::Transform& t = s->areaCollider ? s->areaCollider->GetTransform() : s->GetTransform();
    Json p = Place(t.GetPosition(), to);
    p["width"] = Round1(AreaWidth(s->areaCollider.Get()));
    p["takes"] = s->amount;
    traps.push_back(std::move(p));
  }
  j["traps"] = std::move(traps);
  Json wolves = Json::array();
  for (const PredatorUnit* w : engine::FindComponents<PredatorUnit>())
    wolves.push_back(Place(w->GetTransform().GetPosition(), to));
  j["wolves"] = std::move(wolves);
  return j;
}

}  // namespace

Json ScreenLayout(Vec2 windowSize) {
  const Vec2 screen = engine::Screen::GetSize();
  ToWindow to;
  // Falls back to 1 while the drawable has no size, which avoids dividing by 0.
  to.scale = screen.x > 0.0f && screen.y > 0.0f ? windowSize / screen : Vec2(1.0f);
  to.screenHeight = screen.y;

  Json j;
  j["frame"] = engine::Time::GetFrameCount();
  j["time"] = engine::Time::GetUnscaledTimeAsDouble();
  j["gameTime"] = engine::Time::GetTimeAsDouble();
  j["scene"] = engine::World::Current().GetActiveScene().GetName();
  j["window"] = Pair(windowSize);
  j["buttons"] = Buttons(to);
  j["touchTargets"] = TouchTargets(to);
  if (const engine::Camera* camera = engine::Camera::GetMain()) {
    // World to GL clip space, row by row; a point's window place is
    // ((x/w + 1) / 2 * width, (1 - y/w) / 2 * height), shown when w > 0.
    const engine::Mat4 m = camera->ViewProjectionMatrix();
    Json rows = Json::array();
    // Mat4 is indexed column first, so m[c][r] with r fixed collects one row: row 0 is m[0][0],
    // m[1][0], m[2][0], m[3][0].
    for (int r = 0; r < 4; ++r) rows.push_back(Json::array({m[0][r], m[1][r], m[2][r], m[3][r]}));
    j["camera"] = {{"worldToClip", std::move(rows)}};
  }
  // Stays an empty object when none of the four singletons exists, as in a scene that is not a
  // mode; the first found in this order wins.
  Json points = Json::object();
  if (Truck::Instance())
    points = TruckPoints(to);
  else if (PlayerController::Instance())
    points = BeePoints(to);
  else if (HoleSpawner::Instance())
    points = AntPoints(to);
  else if (AnimalUnitManager::Instance())
    points = SheepPoints(to);
  j["points"] = std::move(points);
  // How far a drag tilts the on-screen joystick fully, in window pixels.
  if (const engine::Joystick* stick = engine::FindComponent<engine::Joystick>())
    j["joystickRadius"] = Round1(stick->GetPixelRadius() * to.scale.x);
  j["state"] = engine::StateReport::Collect();
  return j;
}

}  // namespace islehaul
