#pragma once
// Procedural poses: what a named state does to its object, as an offset from the
// object's rest pose. Poses touch local scale and rotation (never position, which
// movement owns) and a visual alpha that renderers may read.
#include "engine/math/Math.h"

namespace engine {

enum class PoseKind {
  None,    // no visible change
  Pop,     // scale up from 0 with a small overshoot
  Shrink,  // scale down to 0
  Shake,   // wiggle about the forward axis, back to rest
  Fade,    // alpha down to 0
  Walk,    // step bob: squash and stretch with a side-to-side sway
  Bounce,  // one hop of squash and stretch
  Squash,  // brief dip in size
};

struct PoseClip {
  PoseKind kind = PoseKind::None;
  float duration = 0.3f;  // seconds at speed 1; one cycle when looping
  bool loop = false;
  bool hold = false;    // keeps its final pose when done instead of returning to rest
  float amount = 1.0f;  // strength: 1 is the default motion

  // The usual settings for a kind (shrink and fade hold, walk loops, ...).
  static PoseClip Of(PoseKind kind, float duration = -1.0f);
};

struct PoseSample {
  Vec3 scale{1.0f};           // multiplies the rest scale
  Quat rotation{1, 0, 0, 0};  // applied after the rest rotation
  float alpha = 1.0f;
};

// Pose at a point of the clip: 0 is its start, 1 its end (loops use the fraction).
PoseSample EvaluatePose(const PoseClip& clip, float normalizedTime);

}  // namespace engine
