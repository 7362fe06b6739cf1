/*
 * Turns a drag, or the keyboard and scripted axes when idle, into a direction of length at most 1.
 * Create builds a full-area rect with a background and a handle inside it. A drag runs from
 * BeginDrag, which fixes the centre, through Drag, which moves the handle and sets the axes, to
 * EndDrag, which resets both. These steps work in screen pixels, while radius_ is in canvas units.
 */
#include "engine/ui/Joystick.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Joystick& Joystick::Create(Transform& parent, float radius, bool floating) {
  UiRect& area = UiRect::CreateObject("Joystick", parent);
  area.Stretch();
  // Behind the HUD: it takes the presses nothing else takes.
  area.SetRole(UiRole::Backdrop);
  Joystick& j = area.GetSceneObject().AddComponent<Joystick>();
  j.radius_ = radius;

  UiRect& bg = UiRect::CreateObject("Background", area.GetTransform());
  bg.SetSize(Vec2(2.0f * radius));
  Image& bgImage = bg.GetSceneObject().AddComponent<Image>("circle");
  bgImage.SetColor({1, 1, 1, 0.35f});
  // The joystick's own pictures never block the presses that drive it.
  bgImage.SetRaycastTarget(false);

  UiRect& knob = UiRect::CreateObject("Handle", bg.GetTransform());
  knob.SetSize(Vec2(radius));
  Image& knobImage = knob.GetSceneObject().AddComponent<Image>("circle");
  knobImage.SetColor({1, 1, 1, 0.8f});
  knobImage.SetRaycastTarget(false);

  // Set before SetImages, which shows or hides the background according to this flag.
  j.floating_ = floating;
  j.SetImages(&bgImage, &knobImage);
  return j;
}

void Joystick::SetFloating(bool on) {
  floating_ = on;
  ShowBackground(!floating_ || dragging_);
}

Image* Joystick::GetBackground() const { return background_.Get(); }
Image* Joystick::GetHandle() const { return handle_.Get(); }

void Joystick::SetImages(Image* background, Image* handle) {
  background_ = background;
  handle_ = handle;
  ShowBackground(!floating_ || dragging_);
}

int Joystick::ExecutionOrder() const { return UiSystem::kExecutionOrder; }

void Joystick::OnEnable() { UiSystem::Current().Add(this); }

void Joystick::OnDisable() {
  // Disabling in the middle of a drag must not leave the axes at their last value or a floating
  // background showing.
  EndDrag();
  UiSystem::Current().Remove(this);
}

void Joystick::OnFrame() { UiSystem::Current().Update(); }

bool Joystick::Accepts(Vec2 screen) const {
  // Without a background there is nothing smaller to test, so a fixed joystick then takes presses
  // on its whole area too.
  if (floating_ || !background_) return UiRect::Of(GetSceneObject()).ContainsScreenPoint(screen);
  const Image* bg = background_.Get();
  return bg->GetSceneObject().IsActiveInHierarchy() && bg->GetRect().ContainsScreenPoint(screen);
}

void Joystick::BeginDrag(Vec2 screen) {
  dragging_ = true;
  if (Image* bg = background_.Get()) {
    if (floating_) bg->GetRect().SetPosition(screen);
    ShowBackground(true);
    // A floating drag starts at zero because the centre is the press itself. A fixed one measures
    // from the background's position, so an off-centre press gives a direction at once.
    centre_ = floating_ ? screen : Vec2(bg->GetRect().GetPosition());
  } else {
    centre_ = screen;
  }
  Drag(screen);
}

void Joystick::Drag(Vec2 screen) {
  float r = GetPixelRadius();
  // With a radius of 100 units at scale 1.5 the travel is 150 pixels: 75 pixels to the right reads
  // 0.5, and 300 is cut to 1.
  Vec2 v = r > 0.0f ? (screen - centre_) / r : Vec2(0.0f);
  if (glm::length(v) > 1.0f) v = glm::normalize(v);
  // Placed before the dead zone is applied, so the handle still follows small movements that leave
  // the axes at zero.
  if (Image* h = handle_.Get()) h->GetRect().SetPosition(centre_ + v * r);
  axes_ = ApplyDeadZone(v);
}

void Joystick::EndDrag() {
  dragging_ = false;
  axes_ = Vec2(0.0f);
  if (Image* h = handle_.Get()) h->GetRect().SetAnchoredPosition(Vec2(0.0f));
  if (floating_) ShowBackground(false);
}

void Joystick::FeedIdleAxes() {
  Vec2 v = Input::GetKeyboardAxes();
  if (std::optional<Vec2> s = Input::GetScriptedAxes()) v += *s;
  // Keyboard and scripted axes add up, so the sum is cut back to length 1: (1, 1) becomes about
  // (0.71, 0.71).
  if (glm::length(v) > 1.0f) v = glm::normalize(v);
  axes_ = ApplyDeadZone(v);
}

// Values past the dead zone are not rescaled: with 0.2, a length of 0.19 gives zero and 0.25 stays
// 0.25.
Vec2 Joystick::ApplyDeadZone(Vec2 v) const { return glm::length(v) < deadZone_ ? Vec2(0.0f) : v; }

float Joystick::GetPixelRadius() const {
  // Canvas units to pixels: the scale of the background (canvas scale included).
  const Transform& t = background_ ? background_->GetTransform() : GetTransform();
  return radius_ * t.GetLossyScale().x;
}

void Joystick::ShowBackground(bool on) const {
  if (Image* bg = background_.Get())
    if (bg->GetSceneObject().IsActiveSelf() != on) bg->GetSceneObject().SetActive(on);
}

}  // namespace engine
