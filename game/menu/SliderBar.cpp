/*
 * Turns pointer input into a value from 0 to 1: a press that hits the bar starts a drag in
 * OnFrame, which maps the pointer's x to a value until release, redraws through SetValue and tells
 * onChanged when the value differs.
 */
#include "game/menu/SliderBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

void SliderBar::SetValue(float value) {
  // clamp would let NaN through, so a value that is not finite becomes 0.
  value_ = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
  Show();
}

void SliderBar::Show() {
  if (fill) fill->SetFillAmount(value_);
  if (valueText) valueText->SetText(std::to_string(static_cast<int>(std::lround(value_ * 100.0f))) + "%");
}

bool SliderBar::IsPressOnBar() const {
  const engine::Graphic* hit = engine::UiSystem::Current().Raycast(engine::Input::GetPointerPosition());
  for (const engine::Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->GetParent())
    if (t == &GetTransform()) return true;
  return false;
}

void SliderBar::OnFrame() {
  using engine::Input;
  if (Input::GetPointerDown()) dragging_ = IsPressOnBar();
  if (!dragging_) return;
  const engine::Rect r = engine::UiRect::Of(GetSceneObject()).GetScreenRect();
  if (r.GetWidth() > 0.0f) {
    // With the bar from x 100 to 300, a pointer at 150 gives 0.25.
    const float v = std::clamp((Input::GetPointerPosition().x - r.min.x) / r.GetWidth(), 0.0f, 1.0f);
    if (v != value_) {
      SetValue(v);
      if (onChanged) onChanged(value_);
    }
  }
  // Checked last, so the position at release still counts.
  if (Input::GetPointerUp() || !Input::GetPointer()) dragging_ = false;
}
