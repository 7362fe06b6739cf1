#include "scenes/look/LandBounce.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "scenes/truck/TruckBits.h"

namespace islehaul::look {

void LandBounce::OnFirstActive() {
  restPosition_ = GetTransform().GetLocalPosition();
  restRotation_ = GetTransform().GetLocalRotation();
  if (const engine::Transform* parent = GetTransform().GetParent())
    if (auto* hop = parent->GetSceneObject().GetComponent<truck::PieceHop>(); hop && hop->IsEnabled()) hop_ = hop;
  if (!hop_) SetEnabled(false);  // nothing to wait for: bounces only when told
}

void LandBounce::Land() {
  hop_ = nullptr;
  t_ = 0.0f;
  SetEnabled(true);
}

void LandBounce::OnFrame() {
  if (t_ < 0.0f) {
    if (hop_ && !hop_->IsEnabled()) Land();
    if (t_ < 0.0f) return;
  }
  t_ += engine::Time::GetDeltaTime();
  const float u = std::min(1.0f, t_ / duration);
  // Two arcs: the first 60 % of the time, the second (a third as high) the rest.
  float lift = 0.0f, tilt = 0.0f;
  if (u < 0.6f) {
    const float a = u / 0.6f;
    lift = height * 4.0f * a * (1.0f - a);
    tilt = 14.0f * std::sin(a * engine::math::kPi);
  } else {
    const float a = (u - 0.6f) / 0.4f;
    lift = height * 0.33f * 4.0f * a * (1.0f - a);
    tilt = -5.0f * std::sin(a * engine::math::kPi);
  }
  lift_ = lift;
  engine::Transform& t = GetTransform();
  const engine::Transform* parent = t.GetParent();
  const engine::Vec3 up = parent ? parent->InverseTransformDirection(engine::math::kUp) : engine::math::kUp;
  t.SetLocalPosition(restPosition_ + up * lift);
  t.SetLocalRotation(engine::math::AngleAxisDeg(tilt, engine::math::kRight) * restRotation_);
  if (u >= 1.0f) {
    t_ = -1.0f;
    lift_ = 0.0f;
    t.SetLocalPosition(restPosition_);
    t.SetLocalRotation(restRotation_);
    SetEnabled(false);  // at rest for the rest of its life on the ground
  }
}

}  // namespace islehaul::look
