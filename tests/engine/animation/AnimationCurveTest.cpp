/*
 * Checks curve evaluation against an independent double-precision formula, then the ready-made
 * shapes and the editing of keys. Keys are written as time, value, incoming tangent, outgoing
 * tangent, so a segment takes its shape from the outgoing tangent of its left key and the incoming
 * tangent of its right key. Exact comparison is used where a stored value should come back, such
 * as past the ends, and a tolerance where the cubic is computed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/animation/AnimationCurve.h"

using engine::AnimationCurve;
using engine::Keyframe;

namespace {

// Reference cubic Hermite segment, in double.
double Hermite(const Keyframe& a, const Keyframe& b, double t) {
  // s runs from 0 to 1 across the segment. Tangents are slopes per unit of time, so they are
  // scaled by dt below; the two key times must differ.
  double dt = b.time - a.time, s = (t - a.time) / dt;
  return (2 * s * s * s - 3 * s * s + 1) * a.value + (s * s * s - 2 * s * s + s) * dt * a.outTangent +
         (-2 * s * s * s + 3 * s * s) * b.value + (s * s * s - s * s) * dt * b.inTangent;
}

}  // namespace

TEST(AnimationCurve, EvaluatesKeysSegmentsAndClampsAtTheEnds) {
  // Unsorted on purpose, with uneven spacing and tangents that differ across a key.
  AnimationCurve c({{2.0f, -1.0f, 3.0f, -2.0f}, {0.0f, 1.0f, 0.0f, 4.0f}, {0.5f, 2.0f, 1.0f, -1.0f}});
  ASSERT_EQ(c.GetLength(), 3);
  EXPECT_EQ(c[0].time, 0.0f);
  EXPECT_EQ(c[1].time, 0.5f);
  EXPECT_EQ(c[2].time, 2.0f);

  for (const Keyframe& k : c.GetKeys()) EXPECT_FLOAT_EQ(c.Evaluate(k.time), k.value);
  for (float t : {0.1f, 0.25f, 0.49f, 0.6f, 1.0f, 1.3f, 1.99f}) {
    // 0.49 falls between c[0] and c[1], 0.6 between c[1] and c[2]. The middle key has tangents of
    // 1 in and -1 out, so using the wrong side of it would show.
    const Keyframe& a = t < 0.5f ? c[0] : c[1];
    const Keyframe& b = t < 0.5f ? c[1] : c[2];
    EXPECT_NEAR(c.Evaluate(t), Hermite(a, b, t), 1e-5) << "t = " << t;
  }
  EXPECT_EQ(c.Evaluate(-5.0f), 1.0f);
  // Following the last key's outgoing tangent of -2 would give -1.0002 here, so the clamp must
  // start right after the key.
  EXPECT_EQ(c.Evaluate(2.0001f), -1.0f);
  EXPECT_EQ(c.Evaluate(1e9f), -1.0f);

  EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
  AnimationCurve one({{1.0f, 7.0f, 5.0f, 5.0f}});
  EXPECT_EQ(one.Evaluate(-1.0f), 7.0f);
  EXPECT_EQ(one.Evaluate(3.0f), 7.0f);
}

TEST(AnimationCurve, Presets) {
  AnimationCurve lin = AnimationCurve::Linear(1.0f, 2.0f, 3.0f, 6.0f);
  // From (1, 2) to (3, 6) the slope is 2, so time 1.5 gives 3.
  for (float t : {1.0f, 1.5f, 2.0f, 2.7f, 3.0f}) EXPECT_NEAR(lin.Evaluate(t), 2.0f + 2.0f * (t - 1.0f), 1e-5f);
  EXPECT_EQ(lin.Evaluate(0.0f), 2.0f);
  EXPECT_EQ(lin.Evaluate(4.0f), 6.0f);

  AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 2.0f, 10.0f);
  EXPECT_NEAR(ease.Evaluate(1.0f), 5.0f, 1e-5f);
  // Flat at both ends, and symmetric about the middle.
  EXPECT_LT(ease.Evaluate(0.02f), 0.01f);
  EXPECT_GT(ease.Evaluate(1.98f), 9.99f);
  for (float d : {0.1f, 0.5f, 0.8f}) EXPECT_NEAR(ease.Evaluate(d), 10.0f - ease.Evaluate(2.0f - d), 1e-4f);
  // Time 0.5 of 2 is s = 0.25, so 3s^2 - 2s^3 is 0.15625 and the value is 1.5625.
  EXPECT_NEAR(ease.Evaluate(0.5f), 10.0f * (3 * 0.0625f - 2 * 0.015625f), 1e-5f);  // smoothstep

  AnimationCurve flat = AnimationCurve::Constant(0.0f, 1.0f, 0.75f);
  for (float t : {-1.0f, 0.0f, 0.3f, 1.0f, 5.0f}) EXPECT_EQ(flat.Evaluate(t), 0.75f);

  // A degenerate span still evaluates without dividing by zero.
  AnimationCurve point = AnimationCurve::Linear(1.0f, 3.0f, 1.0f, 3.0f);
  EXPECT_EQ(point.Evaluate(1.0f), 3.0f);
}

TEST(AnimationCurve, AddKeyKeepsOrderAndReplacesSameTime) {
  AnimationCurve c;
  // AddKey returns the index where the key ends up, so time 2 lands at 1, between times 1 and 3.
  EXPECT_EQ(c.AddKey(1.0f, 10.0f), 0);
  EXPECT_EQ(c.AddKey(3.0f, 30.0f), 1);
  EXPECT_EQ(c.AddKey(2.0f, 20.0f), 1);
  EXPECT_EQ(c.AddKey(0.0f, 0.0f), 0);
  EXPECT_EQ(c.AddKey(2.0f, 25.0f), 2);  // same time: replaced, not added
  ASSERT_EQ(c.GetLength(), 4);
  float prev = -1.0f;
  for (const Keyframe& k : c.GetKeys()) {
    EXPECT_GT(k.time, prev);
    prev = k.time;
  }
  EXPECT_EQ(c.Evaluate(2.0f), 25.0f);
  // Index 2 is the key at time 2, because the key added at time 0 moved the others up by one.
  c.RemoveKey(2);
  c.RemoveKey(9);  // out of range: ignored
  EXPECT_EQ(c.GetLength(), 3);
  EXPECT_NEAR(c.Evaluate(2.0f), 20.0f, 1e-4f);  // flat tangents: halfway between 10 and 30

  // An infinite tangent holds the segment's start value (a step).
  AnimationCurve step({{0.0f, 1.0f, 0.0f, std::numeric_limits<float>::infinity()}, {1.0f, 5.0f, 0.0f, 0.0f}});
  // Fed into the cubic, the infinite tangent would give an infinite or NaN result, so it has to be
  // handled before that.
  EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
  EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
}
