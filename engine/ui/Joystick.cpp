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
  Joystick& j = area.sceneObject().AddComponent<Joystick>();
  j.radius_ = radius;

  UiRect& bg = UiRect::CreateObject("Background", area.transform());
  bg.SetSize(Vec2(2.0f * radius));
  Image& bgImage = bg.sceneObject().AddComponent<Image>("circle");
  bgImage.SetColor({1, 1, 1, 0.35f});
  // The joystick's own pictures never block the presses that drive it.
  bgImage.SetRaycastTarget(false);

  UiRect& knob = UiRect::CreateObject("Handle", bg.transform());
  knob.SetSize(Vec2(radius));
  Image& knobImage = knob.sceneObject().AddComponent<Image>("circle");
  knobImage.SetColor({1, 1, 1, 0.8f});
  knobImage.SetRaycastTarget(false);

  j.floating_ = floating;
  j.SetImages(&bgImage, &knobImage);
  return j;
}

void Joystick::SetFloating(bool on) {
  floating_ = on;
  ShowBackground(!floating_ || dragging_);
}

Image* Joystick::background() const { return background_.get(); }
Image* Joystick::handle() const { return handle_.get(); }

void Joystick::SetImages(Image* background, Image* handle) {
  background_ = background;
  handle_ = handle;
  ShowBackground(!floating_ || dragging_);
}

int Joystick::ExecutionOrder() const { return UiSystem::kExecutionOrder; }

void Joystick::OnEnable() { UiSystem::Current().Add(this); }

void Joystick::OnDisable() {
  EndDrag();
  UiSystem::Current().Remove(this);
}

void Joystick::OnFrame() { UiSystem::Current().Update(); }

bool Joystick::Accepts(Vec2 screen) const {
  if (floating_ || !background_) return UiRect::Of(sceneObject()).ContainsScreenPoint(screen);
  const Image* bg = background_.get();
  return bg->sceneObject().activeInHierarchy() && bg->rect().ContainsScreenPoint(screen);
}

void Joystick::BeginDrag(Vec2 screen) {
  dragging_ = true;
  if (Image* bg = background_.get()) {
    if (floating_) bg->rect().SetPosition(screen);
    ShowBackground(true);
    centre_ = floating_ ? screen : Vec2(bg->rect().position());
  } else {
    centre_ = screen;
  }
  Drag(screen);
}

void Joystick::Drag(Vec2 screen) {
  float r = PixelRadius();
  Vec2 v = r > 0.0f ? (screen - centre_) / r : Vec2(0.0f);
  if (glm::length(v) > 1.0f) v = glm::normalize(v);
  if (Image* h = handle_.get()) h->rect().SetPosition(centre_ + v * r);
  axes_ = ApplyDeadZone(v);
}

void Joystick::EndDrag() {
  dragging_ = false;
  axes_ = Vec2(0.0f);
  if (Image* h = handle_.get()) h->rect().SetAnchoredPosition(Vec2(0.0f));
  if (floating_) ShowBackground(false);
}

void Joystick::FeedIdleAxes() {
  Vec2 v = Input::keyboardAxes();
  if (std::optional<Vec2> s = Input::scriptedAxes()) v += *s;
  if (glm::length(v) > 1.0f) v = glm::normalize(v);
  axes_ = ApplyDeadZone(v);
}

Vec2 Joystick::ApplyDeadZone(Vec2 v) const { return glm::length(v) < deadZone_ ? Vec2(0.0f) : v; }

float Joystick::PixelRadius() const {
  // Canvas units to pixels: the scale of the background (canvas scale included).
  const Transform& t = background_ ? background_->transform() : transform();
  return radius_ * t.lossyScale().x;
}

void Joystick::ShowBackground(bool on) const {
  if (Image* bg = background_.get())
    if (bg->sceneObject().activeSelf() != on) bg->sceneObject().SetActive(on);
}

}  // namespace engine
