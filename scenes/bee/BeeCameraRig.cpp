/*
 * Eases the rig after the target, closing an exponential share of the gap each frame, towards an
 * offset that is stretched on narrow screens.
 */
#include "scenes/bee/BeeCameraRig.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"

namespace islehaul::bee {

engine::Vec3 BeeCameraRig::GetFramedOffset() const {
  const engine::Camera* camera = GetComponent<engine::Camera>();
  if (!camera || camera->IsOrthographic()) return offset;
  const float halfWidth = engine::math::Length(offset) *
                          std::tan(engine::math::Radians(0.5f * camera->GetFieldOfView())) * camera->GetAspect();
  // The default offset is 25 long; at 60 degrees and aspect 0.5 halfWidth is about 7.2, so the
  // offset grows 10 / 7.2 = 1.39 times.
  return halfWidth > 0.0f ? offset * std::max(1.0f, minHalfWidth / halfWidth) : offset;
}

void BeeCameraRig::OnFirstActive() {
  if (!target) return;
  GetTransform().SetPosition(target->GetPosition() + GetFramedOffset());
  // Turned only here: stretching the offset keeps its direction, so the angle still fits later.
  GetTransform().LookAt(target->GetPosition());
}

void BeeCameraRig::OnLateFrame() {
  if (!target) return;
  const float t = 1.0f - std::exp(-followRate * engine::Time::GetDeltaTime());
  const engine::Vec3 goal = target->GetPosition() + GetFramedOffset();
  GetTransform().SetPosition(GetTransform().GetPosition() + (goal - GetTransform().GetPosition()) * t);
}

}  // namespace islehaul::bee
