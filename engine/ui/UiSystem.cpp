#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiLookup.h"
#include "engine/ui/UiRect.h"

namespace engine {
// Lays out a hierarchy top-down, each rect inside the rect laid out above it. Only
// the top object can hold a root canvas: any canvas below it has that one above.
void UiSystem::LayoutTree(SceneObject& o, const Rect& parentRect, bool top, bool greyed,
                          std::vector<Graphic*>& graphics, std::vector<Button*>& buttons) {
  if (!o.IsActiveInHierarchy()) return;
  // One pass over the components, in their order, as GetComponent(s) would find them.
  UiRect* rect = nullptr;
  const size_t ownGraphics = graphics.size();
  for (const auto& c : o.GetComponents()) {
    if (c->IsDestroyed()) continue;
    const uint8_t kind = ui_detail::KindOf(*c);
    if (kind == 0) continue;
    if ((kind & ui_detail::kRect) && !rect) rect = static_cast<UiRect*>(c.get());
    if (kind & ui_detail::kGraphic) {
      auto* g = static_cast<Graphic*>(c.get());
      if (g->IsActiveAndEnabled()) {
        g->tint_ = colors::kWhite;
        graphics.push_back(g);
      }
    }
    if (kind & ui_detail::kButton) {
      auto* b = static_cast<Button*>(c.get());
      if (b->IsActiveAndEnabled()) {
        buttons.push_back(b);
        greyed = greyed || b->LooksUnavailable();
      }
    }
  }
  for (size_t i = ownGraphics; i < graphics.size(); ++i) graphics[i]->grey_ = greyed ? 1.0f : 0.0f;
  Rect own{};
  if (rect) {
    Canvas* root = top ? rect->RootCanvas() : nullptr;
    rect->Apply(parentRect, root);
    rect->Settle(parentRect);
    own = rect->RectIn(parentRect, root);
  }
  for (Transform* child : o.GetTransform().GetChildren())
    LayoutTree(child->GetSceneObject(), own, false, greyed, graphics, buttons);
}

namespace {
void CollectGraphics(const SceneObject& o, std::vector<Graphic*>& out) {
  if (!o.IsActiveInHierarchy()) return;
  for (const auto& c : o.GetComponents())
    if (!c->IsDestroyed() && (ui_detail::KindOf(*c) & ui_detail::kGraphic)) {
      auto* g = static_cast<Graphic*>(c.get());
      if (g->IsActiveAndEnabled()) out.push_back(g);
    }
  for (const Transform* child : o.GetTransform().GetChildren()) CollectGraphics(child->GetSceneObject(), out);
}
}  // namespace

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
  std::erase(joysticks_, j);
  if (activeJoystick_.GetObject() == j) activeJoystick_.Reset();
}

std::vector<Canvas*> UiSystem::CanvasesInOrder() const {
  std::vector<Canvas*> out;
  for (Canvas* c : canvases_)
    if (c->IsActiveAndEnabled() && c->IsRoot()) out.push_back(c);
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
  for (Canvas* c : CanvasesInOrder()) {
    c->PlaceOnScreen();
    LayoutTree(c->GetSceneObject(), Rect{Vec2(0.0f), c->GetSize()}, true, false, drawList_, buttons_);
  }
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
}

// --- pointer ------------------------------------------------------------------

Graphic* UiSystem::Raycast(Vec2 screen) {
  SettleOwedLayout();
  std::vector<Canvas*> order = CanvasesInOrder();
  std::vector<Graphic*> graphics;
  for (size_t i = order.size(); i-- > 0;) {
    graphics.clear();
    CollectGraphics(order[i]->GetSceneObject(), graphics);
    for (size_t k = graphics.size(); k-- > 0;) {
      Graphic* g = graphics[k];
      if (g->IsRaycastTarget() && g->GetRect().ContainsScreenPoint(screen)) return g;
    }
  }
  return nullptr;
}

bool UiSystem::IsPointerOverUi() { return Raycast(Input::GetPointerPosition()) != nullptr; }

Button* UiSystem::ButtonFor(Graphic* hit) const {
  if (!hit) return nullptr;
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
  if (joystick && !down && Input::GetPointer()) joystick->Drag(p);

  auto* pressed = static_cast<Button*>(pressedButton_.GetObject());
  if (up) {
    if (pressed) {
      SetPressed(pressed, false);
      pressedButton_.Reset();
      // Up over the same button that took the down.
      if (pressed->IsClickable() && ButtonFor(Raycast(p)) == pressed) pressed->Click();
    }
    if (auto* j = static_cast<Joystick*>(activeJoystick_.GetObject())) j->EndDrag();
    activeJoystick_.Reset();
    pressOnUi_ = false;
  } else if (pressed) {
    SetPressed(pressed, ButtonFor(Raycast(p)) == pressed);
  }

  std::vector<Joystick*> sticks = joysticks_;
  for (Joystick* j : sticks)
    if (!j->IsDragging()) j->FeedIdleAxes();
}

// --- scripted taps ------------------------------------------------------------

bool UiSystem::Tap(std::string_view path) {
  World& world = World::Current();
  SceneObject* o = world.GetActiveScene().FindByPath(path);
  if (!o) o = world.GetKeptScene().FindByPath(path);
  if (!o) {
    Log::Warningf("UI tap: no object at '{}'", path);
    return false;
  }
  if (!o->IsActiveInHierarchy()) {
    Log::Warningf("UI tap: '{}' is inactive", path);
    return false;
  }
  Button* b = o->GetComponent<Button>();
  if (!b) {
    Log::Warningf("UI tap: '{}' has no button", path);
    return false;
  }
  if (!b->IsActiveAndEnabled()) {
    Log::Warningf("UI tap: the button at '{}' is disabled", path);
    return false;
  }
  if (!b->IsInteractable()) {
    Log::Warningf("UI tap: the button at '{}' is not interactable", path);
    Button::onAnyRefusedPress.Invoke(*b);
    return false;
  }
  return b->Click();
}

void UiSystem::ConnectTaps(ScriptedInput& input) {
  input.onTap = [](const std::string& path) { UiSystem::Current().Tap(path); };
}

}  // namespace engine
