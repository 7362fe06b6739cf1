/*
 * Computes poses from formulas alone, so equal input gives an equal pose. Of picks timing and end
 * behaviour for a kind; EvaluatePose turns that clip and a point in it into offsets, leaving
 * duration and hold to its caller. Whatever a kind doesn't set stays neutral.
 */
#include "engine/animation/Pose.h"

#include <cmath>

namespace engine {

PoseClip PoseClip::Of(PoseKind kind, float duration) {
  PoseClip c;
  c.kind = kind;
  switch (kind) {
    case PoseKind::Pop:
      c.duration = 0.35f;
      break;
    case PoseKind::Shrink:
      c.duration = 0.3f;
      c.hold = true;
      break;
    case PoseKind::Shake:
      c.duration = 0.3f;
      break;
    case PoseKind::Fade:
      c.duration = 0.5f;
      c.hold = true;
      break;
    case PoseKind::Walk:
      c.duration = 0.5f;
      c.loop = true;
      break;
    case PoseKind::Bounce:
      c.duration = 0.4f;
      break;
    case PoseKind::Squash:
      c.duration = 0.25f;
      break;
    case PoseKind::None:
      c.duration = 1.0f;
      break;
  }
  if (duration > 0.0f) c.duration = duration;
  return c;
}

PoseSample EvaluatePose(const PoseClip& clip, float u) {
  // Floor also wraps negative time: -0.25 becomes 0.75, and exactly 1 becomes 0.
  if (clip.loop) u -= std::floor(u);
  u = math::Clamp01(u);
  const float a = clip.amount;
  PoseSample p;
  switch (clip.kind) {
    case PoseKind::None:
      break;
    case PoseKind::Pop: {
      // Ease-out with overshoot: 0 at the start, about 1.1 near 0.6, exactly 1 at the end.
      const float c = 1.70158f * a;
      const float w = u - 1.0f;
      // At u = 0, w is -1 and the terms cancel to 0 whatever the amount, which changes just the
      // overshoot.
      p.scale = Vec3(1.0f + (c + 1.0f) * w * w * w + c * w * w);
      break;
    }
    case PoseKind::Shrink:
      p.scale = Vec3(1.0f - u * u * (3.0f - 2.0f * u));
      break;
    case PoseKind::Shake: {
      // Three full swings that die out towards the end; the first peaks near 11 degrees at amount
      // 1.
      const float angle = 12.0f * a * std::sin(u * 3.0f * 2.0f * math::kPi) * (1.0f - u);
      p.rotation = math::AngleAxisDeg(angle, math::kForward);
      break;
    }
    case PoseKind::Fade:
      p.alpha = 1.0f - u;
      break;
    case PoseKind::Walk: {
      // Two steps per cycle: each one stretches up, and the body sways to that side.
      const float phase = u * 2.0f * math::kPi;
      const float step = std::fabs(std::sin(phase));
      p.scale = Vec3(1.0f - 0.04f * a * step, 1.0f + 0.08f * a * step, 1.0f - 0.04f * a * step);
      p.rotation = math::AngleAxisDeg(6.0f * a * std::sin(phase), math::kForward);
      break;
    }
    case PoseKind::Bounce: {
      // Stretches, then squashes more weakly: at amount 1, height is 1.225 at u = 0.25 and 0.925
      // at 0.75.
      const float s = 0.3f * a * std::sin(u * 2.0f * math::kPi) * (1.0f - u);
      p.scale = Vec3(1.0f - 0.5f * s, 1.0f + s, 1.0f - 0.5f * s);
      break;
    }
    case PoseKind::Squash:
      // Half a sine wave, so size returns to 1; the low point at amount 1 is 0.7, halfway.
      p.scale = Vec3(1.0f - 0.3f * a * std::sin(u * math::kPi));
      break;
  }
  return p;
}

}  // namespace engine
