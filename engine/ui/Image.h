#pragma once
// A sprite drawn over the object's rect, tinted by the colour. A filled image shows
// only a part of itself: fillAmount 0..1 of its width, height or a full turn,
// starting at fillOrigin. A touch target by default.
//
// With a corner radius the image is a rounded rectangle, drawn from its outline's
// distance function so the corners stay sharp at any size (not a stretched bitmap).
// The sprite "rounded" is such a panel: plain colour, with kPanelCornerRadius unless
// a radius is set.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
// Horizontal fills use Left/Right, vertical ones Bottom/Top; a radial fill starts at
// the middle of that edge and turns clockwise unless fillClockwise is off.
enum class FillOrigin { Left, Right, Bottom, Top };

class Image : public ComponentOf<Image, Graphic> {
 public:
  static constexpr const char* kRoundedSprite = "rounded";
  // Corner radius of a "rounded" panel with no radius of its own, in local units.
  static constexpr float kPanelCornerRadius = 16.0f;

  Image() = default;
  explicit Image(std::string sprite) : sprite_(std::move(sprite)) {}

  // Sprite name known to the drawing side (e.g. "coin"); empty draws a plain quad.
  const std::string& GetSprite() const { return sprite_; }
  void SetSprite(std::string name) { sprite_ = std::move(name); }

  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  float GetFillAmount() const { return fillAmount_; }
  // Clamped to 0..1.
  void SetFillAmount(float amount);
  FillOrigin GetFillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(FillOrigin o) { fillOrigin_ = o; }
  bool FillsClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool on) { fillClockwise_ = on; }

  // Corner radius in local units (canvas units under a scaled canvas); 0 is square.
  // No larger than half the shorter side: a radius beyond it makes a capsule.
  float GetCornerRadius() const;
  // A negative radius goes back to the sprite's own (kPanelCornerRadius for "rounded").
  void SetCornerRadius(float radius) { cornerRadius_ = radius; }
  // Drawn as a rounded rectangle (its radius is above 0).
  bool IsRounded() const { return GetCornerRadius() > 0.0f; }

  // Keep the sprite's aspect inside the rect (the drawing side knows the sprite size).
  bool PreservesAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on) { preserveAspect_ = on; }

  // Screen rect to draw a sprite of this width/height ratio into: the whole rect, or
  // the largest centred part with that ratio when preserveAspect is on.
  Rect DrawRect(float spriteAspect) const;
  // For horizontal and vertical fills: the shown part of `full` (the whole of it otherwise).
  Rect FilledPart(const Rect& full) const;
  // For radial fills: start angle (degrees, counter-clockwise from +X) and signed sweep.
  float RadialStartDegrees() const;
  float RadialSweepDegrees() const;

 private:
  std::string sprite_;
  FillMethod fillMethod_ = FillMethod::None;
  float fillAmount_ = 1.0f;
  FillOrigin fillOrigin_ = FillOrigin::Left;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
  float cornerRadius_ = -1.0f;  // negative: the sprite's own
};

}  // namespace engine
