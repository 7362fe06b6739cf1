#include "scenes/look/TruckSway.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace islehaul::look {

using engine::Vec3;

namespace {
float Heading(const engine::Transform& t) {
  const Vec3 f = t.GetForward();
  return std::atan2(f.x, f.z);
}
// Eases `value` towards `target` with a time constant of `tau` seconds.
float Ease(float value, float target, float tau, float dt) {
  return value + (target - value) * (1.0f - std::exp(-dt / tau));
}
}  // namespace

void TruckSway::OnFirstActive() {
  restPosition_ = GetTransform().GetLocalPosition();
  restRotation_ = GetTransform().GetLocalRotation();
}

void TruckSway::OnLateFrame() {
  const engine::Transform* body = GetTransform().GetParent();
  if (!body) return;
  const float dt = engine::Time::GetDeltaTime();
  const Vec3 position = body->GetPosition();
  const float heading = Heading(*body);
  if (!started_ || dt <= 0.0f) {
    // A new run, or the game paused: take the truck as it stands, no jolt.
    if (!started_) lastPosition_ = position, lastHeading_ = heading;
    started_ = true;
    return;
  }
  const Vec3 moved = position - lastPosition_;
  const Vec3 forward = body->GetForward();
  // A jump (a reload, a teleport) is not driving.
  const float along = glm::length(moved) > 5.0f ? 0.0f : glm::dot(Vec3(moved.x, 0.0f, moved.z), forward) / dt;
  float turn = heading - lastHeading_;
  if (turn > engine::math::kPi) turn -= 2.0f * engine::math::kPi;
  if (turn < -engine::math::kPi) turn += 2.0f * engine::math::kPi;
  const float turnRate = engine::math::Degrees(turn) / dt;  // degrees per second, positive to the right
  lastPosition_ = position;
  lastHeading_ = heading;

  const float lastSpeed = speed_;
  speed_ = Ease(speed_, along, 0.08f, dt);
  const float accel = (speed_ - lastSpeed) / dt;

  // Out of the turn: a right turn throws the body to the left (negative roll).
  const float leanTarget = std::clamp(-leanPerTurn * turnRate * std::fabs(speed_) / 10.0f, -maxLean, maxLean);
  lean_ = Ease(lean_, leanTarget, 0.12f, dt);
  const float pitchTarget = std::clamp(pitchPerAccel * accel, -maxPitch, maxPitch);
  pitch_ = Ease(pitch_, pitchTarget, 0.1f, dt);

  phase_ += std::fabs(speed_) * dt * bobPerMetre;
  phase_ -= std::floor(phase_);
  idlePhase_ += dt * 9.0f;
  idlePhase_ -= std::floor(idlePhase_);
  const float drive = std::min(1.0f, std::fabs(speed_) / 8.0f);
  constexpr float kTurn = 2.0f * engine::math::kPi;
  bob_ = bobHeight * drive * std::sin(phase_ * kTurn) + idleBob * (1.0f - drive) * std::sin(idlePhase_ * kTurn);

  // Nose up is a turn about -right, a lean to the right one about -forward.
  const engine::Quat sway = engine::math::AngleAxisDeg(-pitch_, engine::math::kRight) *
                            engine::math::AngleAxisDeg(-lean_, engine::math::kForward);
  GetTransform().SetLocalRotation(restRotation_ * sway);
  GetTransform().SetLocalPosition(restPosition_ + Vec3(0.0f, bob_, 0.0f));
}

}  // namespace islehaul::look
