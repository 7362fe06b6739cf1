/*
 * Interpolates between two camera states field by field, with no easing of its own.
 */
#include "engine/rig/CameraState.h"

namespace engine {

CameraState CameraState::Blend(const CameraState& from, const CameraState& to, float t) {
  // Clamping first prevents overshoot: fields of view 60 and 40 give 55 at t = 0.25 and 40 at t =
  // 1.5.
  t = math::Clamp01(t);
  CameraState s;
  s.position = math::Lerp(from.position, to.position, t);
  s.rotation = math::Slerp(from.rotation, to.rotation, t);
  s.lens.fieldOfView = math::Lerp(from.lens.fieldOfView, to.lens.fieldOfView, t);
  s.lens.orthographicSize = math::Lerp(from.lens.orthographicSize, to.lens.orthographicSize, t);
  s.lens.nearClip = math::Lerp(from.lens.nearClip, to.lens.nearClip, t);
  s.lens.farClip = math::Lerp(from.lens.farClip, to.lens.farClip, t);
  return s;
}

}  // namespace engine
