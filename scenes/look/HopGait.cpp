#include "scenes/look/HopGait.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace islehaul::look {

using engine::Vec3;

void HopGait::OnFirstActive() { restPosition_ = GetTransform().GetLocalPosition(); }

void HopGait::OnLateFrame() {
  const engine::Transform* body = GetTransform().GetParent();
  const float dt = engine::Time::GetDeltaTime();
  if (!body || dt <= 0.0f) return;
  const Vec3 position = body->GetPosition();
  if (!started_) {
    lastPosition_ = position;
    started_ = true;
    return;
  }
  Vec3 moved = position - lastPosition_;
  moved.y = 0.0f;
  lastPosition_ = position;
  const float distance = glm::length(moved);
  const float pace = distance > 3.0f ? 0.0f : distance / dt;  // a jump is no run
  pace_ += (pace - pace_) * (1.0f - std::exp(-dt / 0.1f));
  // Standing and landed: nothing to write.
  if (pace_ < 0.05f && lift_ == 0.0f) return;
  phase_ += std::min(distance, 3.0f) / stride;
  phase_ -= std::floor(phase_);
  const float strength = std::min(1.0f, pace_ / fullPace);
  float lift = height * strength * std::sin(phase_ * engine::math::kPi);
  // A stride that ends as the animal stops lands it, instead of leaving it in the air.
  if (pace_ < 0.05f) lift = std::max(0.0f, lift_ - 2.0f * dt);
  lift_ = lift < 1e-4f ? 0.0f : lift;
  GetTransform().SetLocalPosition(restPosition_ + Vec3(0.0f, lift_, 0.0f));
}

}  // namespace islehaul::look
