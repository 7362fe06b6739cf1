/*
 * Adds up frame time and derives the line's opacity from the total.
 */
#include "game/modes/sheep/AutoDisappear.h"

#include "engine/math/Math.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"

void AutoDisappear::OnCreate() { _lineRenderer = GetComponent<engine::LineRenderer>(); }

void AutoDisappear::OnFrame() {
  _t += engine::Time::GetDeltaTime();
  if (!_lineRenderer) return;
  // At _t = 2 of 5 seconds this is 1 - 0.4 = 0.6.
  const float alpha = 1.0f - engine::math::InverseLerp(0.0f, _disappearTime, _t);
  _lineRenderer->GetColorGradient().SetAlphaKeys({{alpha, 0.0f}, {alpha, 1.0f}});
}
