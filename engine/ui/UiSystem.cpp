/*
 * Runs the UI each frame: lays out every active root canvas's tree, lists the graphics that show
 * from back to front, and routes the pointer to buttons and joysticks. One tree walk serves both
 * the layout pass, which writes Transforms and tints, and the queries, which only read. Update
 * lays out before it routes, since hit tests read the Transforms that layout wrote; queries call
 * SettleOwedLayout first, because a pass may have been put off. Scripted taps are aimed with the
 * same hit test and then watched through the routing until they click or count as failed.
 */
#include "engine/ui/UiSystem.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/StateReport.h"
#include "engine/runtime/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiLookup.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {
int LayerOf(UiRole role) {
  switch (role) {
    case UiRole::Backdrop:
      return 0;
    case UiRole::WorldLabel:
      return 1;
    case UiRole::Panel:
      return 3;
    case UiRole::Effect:
      return 4;
    default:
      return 2;
  }
}
}  // namespace

// What an object hands down to its children. Each level changes its own copy, so siblings do not
// affect one another. `panel` is the outermost panel above, while `owner` is the nearest object
// that set a role, or else the piece itself.
struct UiSystem::Walk {
  UiRole role = UiRole::Hud;
  SceneObject* piece = nullptr;
  SceneObject* panel = nullptr;
  SceneObject* owner = nullptr;
  bool hiddenUnderPanels = false;
  int canvas = 0;
};

// Walks a hierarchy top-down, laying out each rect inside the rect laid out above it
// when given one. Only the top object can hold a root canvas: any canvas below it
// has that one above.
void UiSystem::WalkTree(SceneObject& o, const Rect* parentRect, bool top, const Walk& above, std::vector<Shown>& out,
                        std::vector<Button*>* buttons, std::vector<SceneObject*>& panels) {
  // Cuts off the whole subtree, for layout as well as for drawing.
  if (!o.IsActiveInHierarchy()) return;
  // One pass over the components, in their order, as GetComponent(s) would find them.
  UiRect* rect = nullptr;
  // The rect is found in a loop of its own because a Graphic may come before it in component
  // order, and the role must be known before any graphic is recorded.
  for (const auto& c : o.GetComponents()) {
    if (c->IsDestroyed()) continue;
    if ((ui_detail::KindOf(*c) & ui_detail::kRect)) {
      rect = static_cast<UiRect*>(c.get());
      break;
    }
  }
  if (rect && rect->IsHiddenByLayout()) return;
  Walk here = above;
  // The canvas object itself gets no piece, owner or panel, and its own graphics count as Hud.
  if (!top) {
    if (!here.piece) here.piece = &o;  // right under the canvas
    if (!here.owner) here.owner = &o;
    if (rect && rect->GetRole() != UiRole::Inherit) {
      here.role = rect->GetRole();
      here.owner = &o;
    }
    if (rect && rect->IsHiddenUnderPanels()) here.hiddenUnderPanels = true;
    // A panel inside a panel does not replace the outer one: both count as one open panel, and
    // only the outer is listed.
    if (here.role == UiRole::Panel && !here.panel) {
      here.panel = &o;
      panels.push_back(&o);
    }
  }
  for (const auto& c : o.GetComponents()) {
    if (c->IsDestroyed()) continue;
    const uint8_t kind = ui_detail::KindOf(*c);
    if (kind & ui_detail::kGraphic) {
      auto* g = static_cast<Graphic*>(c.get());
      if (g->IsActiveAndEnabled()) {
        // parentRect is also the sign of a layout pass: it is non-null all the way down in one and
        // null all the way down in a query, so queries leave tints alone.
        if (parentRect) g->tint_ = colors::kWhite;
        // A marked piece carries its canvas number as -1 - canvas, so canvas 0 becomes -1 and
        // canvas 2 becomes -3. Every marked number is negative, and the same step applied again
        // gives the number back.
        Shown s{g, here.role, here.piece, here.panel, here.owner, here.canvas};
        // Marked pieces are left out later, once it is known whether a panel is open.
        if (here.hiddenUnderPanels) s.canvas = -1 - s.canvas;
        out.push_back(s);
      }
    }
    if ((kind & ui_detail::kButton) && buttons) {
      auto* b = static_cast<Button*>(c.get());
      if (b->IsActiveAndEnabled()) buttons->push_back(b);
    }
  }
  Rect own{};
  const Rect* ownPtr = nullptr;
  if (rect && parentRect) {
    Canvas* root = top ? rect->RootCanvas() : nullptr;
    // Apply comes before Settle, which records the Transform's change stamp: taken before the
    // write, the stamp would be out of date at once and the rect would not count as settled.
    rect->Apply(*parentRect, root);
    rect->Settle(*parentRect);
    // Children are laid out in this rect, measured from the pivot. With a parent 400 wide, anchors
    // 0..1, sizeDelta -20 and pivot 0.5, the width is 380 and the rect runs from -190 to 190.
    own = rect->RectIn(*parentRect, root);
    ownPtr = &own;
  } else if (parentRect) {
    ownPtr = &own;  // a plain object in between: a point at its origin
  }
  // Children follow their parent's own graphics into `out`, so within a layer they are drawn over
  // it.
  for (Transform* child : o.GetTransform().GetChildren())
    WalkTree(child->GetSceneObject(), ownPtr, false, here, out, buttons, panels);
}

// Walks the canvases, then drops marked pieces, then sorts. The dropping waits for all canvases,
// since a panel on the last one also hides marked pieces on the first. An open panel counts even
// if it shows no graphic.
void UiSystem::Gather(std::vector<Shown>& out, bool layout, std::vector<Button*>* buttons,
                      std::vector<SceneObject*>* panelsOut) {
  out.clear();
  std::vector<SceneObject*>& panels = panelsOut ? *panelsOut : panelScratch_;
  panels.clear();
  int index = 0;
  for (Canvas* c : CanvasesInOrder()) {
    if (layout) c->PlaceOnScreen();
    const Rect screen{Vec2(0.0f), c->GetSize()};
    Walk w;
    w.canvas = index++;
    WalkTree(c->GetSceneObject(), layout ? &screen : nullptr, true, w, out, buttons, panels);
  }
  // Pieces an open panel makes pointless go; the rest keep their canvas.
  const bool panelOpen = !panels.empty();
  std::erase_if(out, [&](Shown& s) {
    if (s.canvas >= 0) return false;
    s.canvas = -1 - s.canvas;
    return panelOpen;
  });
  // The canvas outranks the layer: a Backdrop on the second canvas is drawn over an Effect on the
  // first. The sort must be stable, as walk order decides within a layer.
  std::stable_sort(out.begin(), out.end(), [](const Shown& a, const Shown& b) {
    if (a.canvas != b.canvas) return a.canvas < b.canvas;
    return LayerOf(a.role) < LayerOf(b.role);
  });
}

std::vector<UiSystem::Shown> UiSystem::GatherShown() {
  SettleOwedLayout();
  std::vector<Shown> out;
  Gather(out, false, nullptr, nullptr);
  return out;
}

std::vector<SceneObject*> UiSystem::OpenPanels() {
  SettleOwedLayout();
  std::vector<SceneObject*> panels;
  std::vector<Shown> shown;
  Gather(shown, false, nullptr, &panels);
  // Back to front as drawn: by the position of each panel's first graphic.
  auto firstDrawn = [&](const SceneObject* p) {
    for (size_t i = 0; i < shown.size(); ++i)
      if (shown[i].panel == p) return i;
    // A panel without a shown graphic sorts after all the others, as if front-most.
    return shown.size();
  };
  std::stable_sort(panels.begin(), panels.end(),
                   [&](const SceneObject* a, const SceneObject* b) { return firstDrawn(a) < firstDrawn(b); });
  return panels;
}

UiSystem& UiSystem::Current() { return App::Current().System<UiSystem>(); }

// --- registration -------------------------------------------------------------

void UiSystem::Add(Canvas* c) {
  if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}
void UiSystem::Remove(Canvas* c) { std::erase(canvases_, c); }
void UiSystem::Add(Joystick* j) {
  if (std::find(joysticks_.begin(), joysticks_.end(), j) == joysticks_.end()) joysticks_.push_back(j);
}
void UiSystem::Remove(Joystick* j) {
  // Once let go here, a removed joystick gets no further Drag or EndDrag from RoutePointer.
  std::erase(joysticks_, j);
  if (activeJoystick_.GetObject() == j) activeJoystick_.Reset();
}

std::vector<Canvas*> UiSystem::CanvasesInOrder() const {
  std::vector<Canvas*> out;
  for (Canvas* c : canvases_)
    if (c->IsActiveAndEnabled() && c->IsRoot()) out.push_back(c);
  // At equal sort order, the canvas enabled later lies in front.
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->GetSortOrder() != b->GetSortOrder()) return a->GetSortOrder() < b->GetSortOrder();
    return a->GetEnableSequence() < b->GetEnableSequence();
  });
  return out;
}

// --- layout -------------------------------------------------------------------

void UiSystem::Layout() {
  layoutOwed_ = false;
  drawList_.clear();
  buttons_.clear();
  // shownScratch_ is shared with Raycast and lasts only until the next Gather, so the graphics to
  // draw are copied out to drawList_.
  Gather(shownScratch_, true, &buttons_, nullptr);
  for (const Shown& g : shownScratch_) drawList_.push_back(g.graphic);
  // After every graphic is reset, so a button may tint a graphic anywhere below it.
  for (Button* b : buttons_)
    if (Graphic* g = b->GetTargetGraphic()) g->tint_ = b->GetTint();
  buttons_.clear();  // nothing keeps them past the pass
}

// The pass after the late steps only serves drawing: without it, the next Update's
// pass (or a query) lays out the same state before anyone reads it.
void UiSystem::AfterLateFrame() {
  if (App::Current().IsRendering())
    Layout();
  else
    layoutOwed_ = true;
}

void UiSystem::BeforeSceneUnload() {
  drawList_.clear();
  layoutOwed_ = false;
  pressedButton_.Reset();
  activeJoystick_.Reset();
  pressOnUi_ = false;
  // A tap under way when the scene goes has nothing left to land on: no fault of its aim.
  aimed_.active = false;
}

// --- pointer ------------------------------------------------------------------

Graphic* UiSystem::Raycast(Vec2 screen) {
  SettleOwedLayout();
  // hitShown and front point into this shared list, so nothing may call Gather again before they
  // are last used.
  std::vector<Shown>& shown = shownScratch_;
  Gather(shown, false, nullptr, nullptr);
  Graphic* hit = nullptr;
  const Shown* hitShown = nullptr;
  // The list runs back to front, so the search starts at its end and the first match is the
  // front-most.
  for (size_t k = shown.size(); k-- > 0;) {
    Graphic* g = shown[k].graphic;
    if (g->IsRaycastTarget() && g->GetRect().ContainsScreenPoint(screen)) {
      hit = g;
      hitShown = &shown[k];
      break;
    }
  }
  // The front-most open panel takes what it does not cover with a target of its own.
  const Shown* front = nullptr;
  for (size_t k = shown.size(); k-- > 0 && !front;)
    if (shown[k].panel) front = &shown[k];
  if (!front) return hit;
  // An Effect is drawn over panels, so one that is a raycast target still takes the press while a
  // panel is open.
  if (hitShown && (hitShown->panel == front->panel || hitShown->role == UiRole::Effect)) return hit;
  // A press on a Hud button beside the panel thus yields the panel's graphic instead. Being
  // non-null, it also keeps RoutePointer from starting a joystick.
  for (const Shown& s : shown)
    if (s.panel == front->panel) return s.graphic;  // the panel's own first graphic
  return hit;
}

bool UiSystem::IsPointerOverUi() { return Raycast(Input::GetPointerPosition()) != nullptr; }

Button* UiSystem::ButtonFor(Graphic* hit) const {
  if (!hit) return nullptr;
  // Climbs from the graphic, so a label inside a button presses that button. Disabled buttons are
  // passed over for one further up; non-interactable ones are not.
  for (const Transform* t = &hit->GetTransform(); t; t = t->GetParent()) {
    Button* b = ui_detail::Find<Button>(t->GetSceneObject());
    if (b && b->IsActiveAndEnabled()) return b;
  }
  return nullptr;
}

void UiSystem::SetPressed(Button* b, bool on) {
  if (b) b->pressed_ = on && b->IsInteractable();
}

void UiSystem::Update() {
  // A second call in the same frame does nothing, or one press would be routed twice.
  if (updatedFrame_ == Time::GetFrameCount()) return;
  updatedFrame_ = Time::GetFrameCount();
  Layout();
  RoutePointer();
}

void UiSystem::RoutePointer() {
  const Vec2 p = Input::GetPointerPosition();
  const bool down = Input::GetPointerDown();
  const bool up = Input::GetPointerUp();

  if (down) {
    Graphic* hit = Raycast(p);
    pressOnUi_ = hit != nullptr;
    Button* b = ButtonFor(hit);
    // A non-interactable button still takes the press (it lies in front); it just does nothing.
    pressedButton_ = RefBase(b && b->IsClickable() ? b : nullptr);
    if (b && !b->IsClickable() && b->IsActiveAndEnabled()) Button::onAnyRefusedPress.Invoke(*b);
    activeJoystick_.Reset();
    if (!hit) {
      // Walks a copy, so the loop holds even if BeginDrag leads to a joystick being added or
      // removed.
      std::vector<Joystick*> sticks = joysticks_;
      for (Joystick* j : sticks)
        if (j->IsActiveAndEnabled() && j->Accepts(p)) {
          activeJoystick_ = RefBase(j);
          j->BeginDrag(p);
          break;
        }
    }
  }

  auto* joystick = static_cast<Joystick*>(activeJoystick_.GetObject());
  // The frame of the press has already had BeginDrag, so Drag starts on the next one.
  if (joystick && !down && Input::GetPointer()) joystick->Drag(p);

  auto* pressed = static_cast<Button*>(pressedButton_.GetObject());
  // Taken before the release below resets pressedButton_, so WatchTap still sees the button when
  // down and up fall in one frame.
  Button* pressedNow = down ? pressed : nullptr;
  bool clicked = false;
  if (up) {
    if (pressed) {
      // The button is let go before Click runs, so whatever the click sets off finds nothing held.
      SetPressed(pressed, false);
      pressedButton_.Reset();
      // Up over the same button that took the down.
      if (pressed->IsClickable() && ButtonFor(Raycast(p)) == pressed) clicked = pressed->Click();
    }
    // Read again rather than through `joystick`, as the click may have removed that one.
    if (auto* j = static_cast<Joystick*>(activeJoystick_.GetObject())) j->EndDrag();
    activeJoystick_.Reset();
    pressOnUi_ = false;
  } else if (pressed) {
    // Sliding off the button shows it released and sliding back shows it pressed again;
    // pressedButton_ holds until the pointer goes up.
    SetPressed(pressed, ButtonFor(Raycast(p)) == pressed);
  }
  WatchTap(down, up, pressedNow, clicked);

  std::vector<Joystick*> sticks = joysticks_;
  for (Joystick* j : sticks)
    if (!j->IsDragging()) j->FeedIdleAxes();
}

// --- taps --------------------------------------------------------------------

namespace {
// Caps only the stored texts; the count and the log go on past it.
constexpr size_t kReasonsKept = 32;
// A tap aimed but not pressed within this many frames was never made.
constexpr int64_t kPressWithin = 10;

std::string PathOf(const SceneObject& o) {
  std::string path = o.GetName();
  for (const Transform* t = o.GetTransform().GetParent(); t; t = t->GetParent())
    path = t->GetSceneObject().GetName() + "/" + path;
  return path;
}
}  // namespace

UiSystem::UiSystem() {
  // Every run's summary says how many taps a finger could not have made.
  StateReport::Set("failedTaps", [] {
    // Looked up when the report asks, not captured, so the entry gives 0 when there is no app or
    // UI system.
    UiSystem* ui = App::HasCurrent() ? App::Current().FindSystem<UiSystem>() : nullptr;
    return nlohmann::ordered_json(ui ? ui->GetFailedTapCount() : 0);
  });
}

void UiSystem::FailTap(std::string reason) {
  ++failedTaps_;
  Log::Warningf("UI tap failed: {}", reason);
  if (failedTapReasons_.size() < kReasonsKept) failedTapReasons_.push_back(std::move(reason));
}

// Returns an empty string when the tap would land, otherwise the reason it would not. `button` is
// set only on success. The active scene is searched before the kept one.
std::string UiSystem::FindTap(std::string_view path, Button*& button, Vec2& point) {
  button = nullptr;
  World& world = World::Current();
  SceneObject* o = world.GetActiveScene().FindByPath(path);
  if (!o) o = world.GetKeptScene().FindByPath(path);
  if (!o) return fmt::format("no object at '{}'", path);
  return FindTap(*o, path, button, point);
}

std::string UiSystem::FindTap(SceneObject& o, std::string_view path, Button*& button, Vec2& point) {
  button = nullptr;
  if (!o.IsActiveInHierarchy()) return fmt::format("'{}' is inactive", path);
  Button* b = ui_detail::Find<Button>(o);
  if (!b) return fmt::format("'{}' has no button", path);
  if (!b->IsActiveAndEnabled()) return fmt::format("the button at '{}' is disabled", path);
  if (!b->IsInteractable()) return fmt::format("the button at '{}' is not interactable", path);
  const UiRect* rect = ui_detail::Find<UiRect>(o);
  if (!rect) return fmt::format("'{}' has no rect", path);
  SettleOwedLayout();
  const Rect r = rect->GetScreenRect();
  const Vec2 screen = Input::GetScreenSize();
  // Aims at the middle of the part on screen: a button from x -40 to 60 is cut to 0 to 60 and
  // tapped at 30. One wholly outside, from -80 to -20, comes out as 0 to -20, and its negative
  // width fails the check below.
  const Rect visible{glm::max(r.min, Vec2(0.0f)), glm::min(r.max, screen)};
  if (visible.GetWidth() < 1.0f || visible.GetHeight() < 1.0f)
    return fmt::format("'{}' is off screen (at {:.0f},{:.0f} to {:.0f},{:.0f} on a {:.0f}x{:.0f} screen)", path,
                       r.min.x, r.min.y, r.max.x, r.max.y, screen.x, screen.y);
  point = visible.GetCenter();
  Graphic* hit = Raycast(point);
  // The same test RoutePointer applies to a real press, so an open panel elsewhere on the screen
  // also counts as covering the button.
  if (ButtonFor(hit) != b) {
    if (!hit) return fmt::format("nothing at '{}' takes a press at {:.0f},{:.0f}", path, point.x, point.y);
    return fmt::format("'{}' is covered at {:.0f},{:.0f} by '{}'", path, point.x, point.y,
                       PathOf(hit->GetSceneObject()));
  }
  button = b;
  return {};
}

std::string UiSystem::CheckTap(std::string_view path) {
  Button* b = nullptr;
  Vec2 point{0.0f};
  return FindTap(path, b, point);
}

std::optional<Vec2> UiSystem::AimTap(std::string_view path) {
  Button* b = nullptr;
  Vec2 point{0.0f};
  std::string problem = FindTap(path, b, point);
  return Aim(std::move(problem), path, b, point);
}

std::optional<Vec2> UiSystem::AimTap(Button& button) {
  Button* b = nullptr;
  Vec2 point{0.0f};
  // The path only serves the messages; the search starts from the object itself, so another object
  // with the same path cannot be mistaken for it.
  const std::string path = PathOf(button.GetSceneObject());
  std::string problem = FindTap(button.GetSceneObject(), path, b, point);
  return Aim(std::move(problem), path, b, point);
}

std::optional<Vec2> UiSystem::Aim(std::string problem, std::string_view path, Button* b, Vec2 point) {
  if (!problem.empty()) {
    FailTap(std::move(problem));
    return std::nullopt;
  }
  // Only a tap still waiting for its press counts as failed here; one already pressed is replaced
  // without being counted.
  if (aimed_.active && !aimed_.pressed)
    FailTap(fmt::format("the tap on '{}' was never pressed before the next one", aimed_.path));
  aimed_ = AimedTap{RefBase(b), std::string(path), point, Time::GetFrameCount(), false, true};
  return point;
}

// Follows the aimed tap from waiting, through pressed, to judged on release. It runs after the
// routing, whose outcome it is given.
void UiSystem::WatchTap(bool down, bool up, Button* pressed, bool clicked) {
  if (!aimed_.active) return;
  auto* target = static_cast<Button*>(aimed_.button.GetObject());
  if (!aimed_.pressed) {
    if (down) {
      // The null test matters: if the aimed button is gone, target can be null too, and a press on
      // nothing would match it.
      if (pressed && pressed == target) {
        aimed_.pressed = true;
        if (!up) return;  // pressed and released in one frame: judged below
      } else {
        FailTap(fmt::format("the press for '{}' at {:.0f},{:.0f} did not land on it", aimed_.path, aimed_.point.x,
                            aimed_.point.y));
        aimed_.active = false;
        return;
      }
    } else {
      // A tap aimed in frame 100 may still be pressed in frame 110; in frame 111 the difference is
      // 11 and it fails.
      if (Time::GetFrameCount() - aimed_.frame > kPressWithin) {
        FailTap(fmt::format("the tap on '{}' was never pressed", aimed_.path));
        aimed_.active = false;
      }
      return;
    }
  }
  if (!up) return;
  if (!clicked) FailTap(fmt::format("the tap on '{}' was released without a click", aimed_.path));
  aimed_.active = false;
}

bool UiSystem::IsFreeForDrag(Vec2 screen) {
  const Vec2 size = Input::GetScreenSize();
  if (screen.x < 0.0f || screen.y < 0.0f || screen.x > size.x || screen.y > size.y) return false;
  return Raycast(screen) == nullptr;
}

void UiSystem::ConnectTaps(ScriptedInput& input) {
  // Captures no system: the current one is looked up at each tap.
  input.aimTap = [](const std::string& path) { return UiSystem::Current().AimTap(path); };
}

}  // namespace engine
