#pragma once
// A camera pose and lens, as virtual cameras produce and the brain blends them.
#include "engine/math/Math.h"

namespace engine {

struct Lens {
  float fieldOfView = 60.0f;      // vertical, degrees (perspective cameras)
  float orthographicSize = 5.0f;  // half height in world units (orthographic cameras)
  float nearClip = 0.3f;
  float farClip = 1000.0f;
};

struct CameraState {
  Vec3 position{0.0f};
  Quat rotation{1, 0, 0, 0};
  Lens lens;

  // Position and lens blended linearly, rotation spherically; t clamped to 0..1.
  static CameraState Blend(const CameraState& from, const CameraState& to, float t);
};

}  // namespace engine
