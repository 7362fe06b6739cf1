/*
 * Moves an object along a path by a stored position; setting, advancing and enabling all end in
 * Apply, which normalises the position before writing the Transform.
 */
#include "engine/rig/DollyCart.h"

#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"

namespace engine {

void DollyCart::SetPath(DollyPath* path) {
  path_ = path;
  Apply();
}

void DollyCart::SetPosition(float position) {
  position_ = position;
  Apply();
}

void DollyCart::Advance(float dt) {
  // From 0.9, speed 0.5 and dt 0.4 reach 1.1, which Apply turns into about 0.1 on a looped path
  // and 1 on an open one.
  position_ += speed_ * dt;
  Apply();
}

void DollyCart::Apply() {
  DollyPath* p = path_.Get();
  if (!p) {
    position_ = math::Clamp01(position_);
    return;
  }
  position_ = p->Normalize(position_);
  if (!HasOwner()) return;
  Vec3 at = p->EvaluatePosition(position_);
  if (alignToPath_) {
    Vec3 dir = p->EvaluateTangent(position_) * (speed_ < 0.0f ? -1.0f : 1.0f);
    GetTransform().SetPositionAndRotation(at, math::LookRotation(dir));
  } else {
    GetTransform().SetPosition(at);
  }
}

void DollyCart::OnEnable() { Apply(); }

void DollyCart::OnFrame() { Advance(Time::GetDeltaTime()); }

}  // namespace engine
