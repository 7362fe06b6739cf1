/*
 * Turns the worker's animation flag into an angle about the hand's right axis, applied over a rest
 * rotation read once, and stops writing when the carried pose is in place.
 */
#include "scenes/look/ToolSwing.h"

#include <cmath>

#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace islehaul::look {

void ToolSwing::OnFirstActive() {
  rest_ = GetTransform().GetLocalRotation();
  angle_ = carried;
  for (engine::Transform* t = GetTransform().GetParent(); t && !anim_; t = t->GetParent())
    anim_ = t->GetSceneObject().GetComponent<engine::AnimationController>();
}

void ToolSwing::OnFrame() {
  const float dt = engine::Time::GetDeltaTime();
  const bool working = anim_ && anim_->GetBool(interact_);
  if (!working && !swinging_ && written_) return;
  if (working) {
    if (!swinging_) phase_ = 0.0f;
    swinging_ = true;
    phase_ += dt / period;
    phase_ -= std::floor(phase_);
    // Most of the beat winding up, a fast chop, a short hold on the strike.
    if (phase_ < 0.6f) {
      const float u = phase_ / 0.6f;
      // Slows towards the raised pose: at phase 0.3 `u` is 0.5 and the factor 0.75, which takes 55
      // degrees 97.5 of the way down to -42.5.
      angle_ = engine::math::LerpUnclamped(struck, raised, u * (2.0f - u));
    } else if (phase_ < 0.8f) {
      const float u = (phase_ - 0.6f) / 0.2f;
      angle_ = engine::math::LerpUnclamped(raised, struck, u * u);
    } else {
      angle_ = struck;
    }
  } else {
    // Eases back to the carried pose.
    angle_ = engine::math::MoveTowards(angle_, carried, 300.0f * dt);
    swinging_ = angle_ != carried;
  }
  GetTransform().SetLocalRotation(rest_ * engine::math::AngleAxisDeg(angle_, engine::math::kRight));
  // Set after the write, so the frame that reaches `carried` still applies it before the early
  // return takes over.
  written_ = !swinging_;
}

}  // namespace islehaul::look
