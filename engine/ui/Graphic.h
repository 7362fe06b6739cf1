#pragma once
// Base of what the UI draws (Image, TextLabel): a colour with alpha and whether the
// graphic is a touch target. Touch targets take presses at their screen rect and
// block whatever lies behind them; a press goes to the nearest Button on the
// graphic's object or above it.
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiLookup.h"

namespace engine {

class UiRect;

class Graphic : public Component {
 public:
  const Color& GetColor() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  float GetAlpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }
  bool IsRaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }

  // The rect of this object (added when missing).
  UiRect& GetRect() const;
  // Colour to draw with: the colour as the button state shows it (ApplyLook).
  // Updated by each layout pass.
  Color GetDrawColor() const;
  // A colour of this graphic (its own, or a colour run of a label) as drawn: greyed on
  // or under a button that looks unavailable, then times the tint of a button that
  // targets this graphic (pressed, dimmed, disabled). As of the last layout pass.
  Color ApplyLook(const Color& c) const;
  // The look's parts: how far the colours are greyed (0 or 1), and the tint.
  float GetGrey() const { return grey_; }
  const Color& GetTint() const { return tint_; }

 protected:
  void OnCreate() override;

 private:
  friend class UiSystem;
  Color color_ = colors::kWhite;
  Color tint_ = colors::kWhite;
  float grey_ = 0.0f;
  bool raycastTarget_ = true;
  mutable ui_detail::KeptLink<UiRect> rect_;
};

}  // namespace engine
