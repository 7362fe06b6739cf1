#pragma once
// A sprite drawn over the object's rect, tinted by the colour. A filled image shows
// only a part of itself: fillAmount 0..1 of its width, height or a full turn,
// starting at fillOrigin. A touch target by default.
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
};

}  // namespace engine
