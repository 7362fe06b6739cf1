/*
 * Works out the geometry for drawing an image: the corner radius, the screen rect, and the part or
 * angles that the fill amount leaves visible. Nothing is kept between calls, so results follow the
 * current rect and settings.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/UiRect.h"

namespace engine {

float Image::GetCornerRadius() const {
  float r = cornerRadius_ >= 0.0f ? cornerRadius_ : (sprite_ == kRoundedSprite ? kPanelCornerRadius : 0.0f);
  if (r <= 0.0f) return 0.0f;
  Vec2 size = GetRect().GetRect().GetSize();
  // A radius of 16 on a 100 x 20 rect comes out as 10, half the shorter side.
  return std::max(0.0f, std::min(r, 0.5f * std::min(size.x, size.y)));
}

void Image::SetFillAmount(float amount) { fillAmount_ = math::Clamp01(amount); }

Rect Image::DrawRect(float spriteAspect) const {
  Rect r = GetRect().GetScreenRect();
  return preserveAspect_ ? r.FittedTo(spriteAspect) : r;
}

Rect Image::FilledPart(const Rect& full) const {
  Rect r = full;
  float f = fillAmount_;
  if (fillMethod_ == FillMethod::Horizontal) {
    float w = full.GetWidth() * f;
    // At a fill of 0.25, a rect from x 100 to 300 shows 250 to 300 from the right, 100 to 150
    // otherwise.
    if (fillOrigin_ == FillOrigin::Right)
      r.min.x = full.max.x - w;
    else
      r.max.x = full.min.x + w;
  } else if (fillMethod_ == FillMethod::Vertical) {
    float h = full.GetHeight() * f;
    if (fillOrigin_ == FillOrigin::Top)
      r.min.y = full.max.y - h;
    else
      r.max.y = full.min.y + h;
  }
  return r;
}

float Image::RadialStartDegrees() const {
  switch (fillOrigin_) {
    case FillOrigin::Right:
      return 0.0f;
    case FillOrigin::Top:
      return 90.0f;
    case FillOrigin::Left:
      return 180.0f;
    case FillOrigin::Bottom:
      return 270.0f;
  }
  return 0.0f;
}

float Image::RadialSweepDegrees() const { return 360.0f * fillAmount_ * (fillClockwise_ ? -1.0f : 1.0f); }

}  // namespace engine
