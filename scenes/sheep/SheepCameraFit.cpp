/*
 * Each pass starts from the rig's lens or the stored one, never from its own result, so widening
 * cannot build up over frames.
 */
#include "scenes/sheep/SheepCameraFit.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/rig/CameraBrain.h"
#include "engine/scene/SceneObject.h"

namespace islehaul::sheep {

float SheepCameraFit::FittedFov(float fov, float aspect) const {
  if (aspect <= 0.0f) return fov;
  const float needed =
      2.0f * engine::math::Degrees(std::atan(std::tan(engine::math::Radians(0.5f * minHorizontalFov)) / aspect));
  // With 34 degrees wanted, an aspect of 0.5 needs about 62.9 vertically. A lens already wider
  // than maxFov is kept, which also keeps the clamp's bounds in order.
  return std::clamp(needed, fov, std::max(fov, maxFov));
}

void SheepCameraFit::Fit() {
  engine::Camera* camera = GetComponent<engine::Camera>();
  if (!camera) return;
  if (designed_ <= 0.0f) designed_ = camera->GetFieldOfView();
  // The lens the rig chose this frame, not the one widened last frame.
  const engine::CameraBrain* brain = GetComponent<engine::CameraBrain>();
  const float base = brain && brain->ActiveVirtualCamera() ? brain->GetOutput().lens.fieldOfView : designed_;
  const float fov = FittedFov(base, camera->GetAspect());
  if (camera->GetFieldOfView() != fov) camera->SetFieldOfView(fov);
}

}  // namespace islehaul::sheep
