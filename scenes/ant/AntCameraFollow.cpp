/*
 * Frames the hole by scaling the camera's offset about the looked-at point until the wanted
 * stretch of ground fits, worked out afresh on each late frame.
 */
#include "scenes/ant/AntCameraFollow.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

namespace islehaul::ant {

engine::Vec3 AntCameraFollow::GetFramedOffset() const {
  const engine::Camera* camera = GetComponent<engine::Camera>();
  if (!camera || camera->IsOrthographic()) return offset;
  const float halfHeight =
      engine::math::Length(offset - lookOffset) * std::tan(engine::math::Radians(0.5f * camera->GetFieldOfView()));
  const float halfWidth = halfHeight * camera->GetAspect();
  if (halfHeight <= 0.0f) return offset;
  // The tighter side decides, and the 1 keeps the camera from coming nearer than offset: half
  // height 10 at aspect 0.5 gives half width 5, so minHalfWidth 9 alone makes k 1.8.
  const float k = std::max({1.0f, minHalfWidth / halfWidth, minHalfHeight / halfHeight});
  // Out along the line from the looked-at point, so the view's centre stays.
  return lookOffset + (offset - lookOffset) * k;
}

void AntCameraFollow::Place() {
  if (!target) return;
  const engine::Vec3 at = target->GetPosition();
  GetTransform().SetPosition(at + GetFramedOffset());
  GetTransform().LookAt(at + lookOffset);
}

}  // namespace islehaul::ant
