#pragma once
// The on-screen joystick. A press that starts inside its area, away from touch
// targets, grabs it; a floating joystick moves its background to that point and
// shows it. The handle follows the drag up to `radius` (canvas units); the axes are
// the handle's offset over the radius (magnitude at most 1), zero inside the dead
// zone, and back to zero on release. With no drag, the arrow keys and scripted
// axes (engine::Input) feed the same axes.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class UiRect;
class Image;

class Joystick : public ComponentOf<Joystick> {
 public:
  // A joystick stretched over `parent` (its area) with a background and a handle image.
  static Joystick& Create(Transform& parent, float radius = 100.0f, bool floating = true);

  float Horizontal() const { return axes_.x; }
  float Vertical() const { return axes_.y; }
  Vec2 Direction() const { return axes_; }
  bool IsDragging() const { return dragging_; }

  // Handle travel in canvas units.
  float GetRadius() const { return radius_; }
  // The same in screen pixels (the canvas scale applied): a drag this far reads 1.
  float GetPixelRadius() const;
  void SetRadius(float r) { radius_ = r; }
  // Fraction 0..1 of the radius below which the axes read zero.
  float GetDeadZone() const { return deadZone_; }
  void SetDeadZone(float d) { deadZone_ = math::Clamp01(d); }
  // Floating: appears where the press starts, hidden while idle. Fixed: stays put
  // and takes presses on its background only.
  bool IsFloating() const { return floating_; }
  void SetFloating(bool on);

  Image* GetBackground() const;
  Image* GetHandle() const;
  // The handle should be a child of the background.
  void SetImages(Image* background, Image* handle);

  int ExecutionOrder() const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  friend class UiSystem;
  // System side, in screen pixels.
  bool Accepts(Vec2 screen) const;
  void BeginDrag(Vec2 screen);
  void Drag(Vec2 screen);
  void EndDrag();
  void FeedIdleAxes();
  Vec2 ApplyDeadZone(Vec2 v) const;
  void ShowBackground(bool on) const;

  Ref<Image> background_;
  Ref<Image> handle_;
  float radius_ = 100.0f;
  float deadZone_ = 0.0f;
  bool floating_ = true;
  bool dragging_ = false;
  Vec2 centre_{0.0f};  // screen point where the drag started
  Vec2 axes_{0.0f};
};

}  // namespace engine
