/*
 * Checks the maths helpers and the random source at the inputs where they are easiest to get
 * wrong: halves, zero vectors, angles across 0 degrees and ranges whose arithmetic rounds or
 * overflows. The maths tests are pure calls, except that SmoothDamp keeps its velocity in a
 * variable the caller passes back each time. The Random tests share one global state, so each that
 * draws from it seeds it first and repeats the same numbers on every run.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/math/Math.h"
#include "engine/runtime/Random.h"

using namespace engine;

// A tie goes to the even neighbour: 0.5 gives 0 and 2.5 gives 2, while 1.5 gives 2 and 3.5 gives
// 4.
TEST(Math, RoundingTakesHalvesToEven) {
  struct Case {
    float in;
    int out;
  };
  for (Case c : {Case{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2}, {2.4f, 2}, {2.6f, 3}})
    EXPECT_EQ(math::RoundToInt(c.in), c.out) << c.in;
  EXPECT_EQ(static_cast<int>(-2.7f), -2) << "casts truncate toward zero";
}

TEST(Math, ClampedLerpNormaliseAndMoveTowards) {
  EXPECT_EQ(math::Lerp(0.0f, 10.0f, 1.5f), 10.0f);
  EXPECT_EQ(math::Lerp(0.0f, 10.0f, -1.0f), 0.0f);
  EXPECT_EQ(math::LerpUnclamped(0.0f, 10.0f, 1.5f), 15.0f);
  // A zero vector has no direction and comes back as zero instead of dividing by its length.
  EXPECT_EQ(math::Normalize(Vec3(0.0f)), Vec3(0.0f));
  EXPECT_FLOAT_EQ(glm::length(math::Normalize(Vec3(3, 4, 0))), 1.0f);
  EXPECT_EQ(math::MoveTowards(Vec3(0), Vec3(10, 0, 0), 3.0f), Vec3(3, 0, 0));
  EXPECT_EQ(math::MoveTowards(Vec3(0), Vec3(1, 0, 0), 3.0f), Vec3(1, 0, 0)) << "no overshoot";
  EXPECT_EQ(math::Clamp01(2.0f), 1.0f);
  EXPECT_FLOAT_EQ(math::Radians(180.0f), math::kPi);
}

TEST(Math, LookRotationAndEulerAgree) {
  Quat q = math::LookRotation(Vec3(1, 0, 0));
  Vec3 f = q * math::kForward;
  EXPECT_NEAR(f.x, 1.0f, 1e-5f);
  Vec3 e = math::EulerAngles(q);
  EXPECT_NEAR(e.y, 90.0f, 1e-3f);
  // Pitch down 30, yaw 200, roll 10 survive a round trip.
  Vec3 angles(30, 200, 10);
  Vec3 back = math::EulerAngles(math::Euler(angles));
  EXPECT_NEAR(back.x, 30.0f, 1e-3f);
  EXPECT_NEAR(back.y, 200.0f, 1e-3f);
  EXPECT_NEAR(back.z, 10.0f, 1e-3f);
  EXPECT_EQ(math::LookRotation(Vec3(0)), math::Identity());
  Vec3 up = math::LookRotation(Vec3(0, 1, 0)) * math::kForward;  // parallel to up: still valid
  EXPECT_NEAR(up.y, 1.0f, 1e-5f);
}

TEST(Math, QuaternionBlendsTakeTheShortArc) {
  // The two yaws lie 20 degrees apart across 0, so halfway is 0; the long way round would give
  // 180.
  Quat a = math::Euler(0, 10, 0), b = math::Euler(0, 350, 0);
  EXPECT_NEAR(math::Angle(math::Slerp(a, b, 0.5f), math::Identity()), 0.0f, 1e-3f);
  EXPECT_NEAR(math::Angle(math::Lerp(a, b, 0.5f), math::Identity()), 0.0f, 1e-3f);
  EXPECT_NEAR(math::Angle(math::Slerp(a, b, 2.0f), b), 0.0f, 1e-2f) << "t clamps";
}

TEST(Math, SmoothDampConvergesWithoutOvershoot) {
  float v = 0, x = 0;
  float prev = 0;
  for (int i = 0; i < 600; ++i) {
    // v must live outside the loop: each call reads the speed left by the last one and updates it.
    x = math::SmoothDamp(x, 10.0f, v, 0.3f, 1.0f / 60);
    ASSERT_LE(x, 10.0f);
    ASSERT_GE(x, prev);
    prev = x;
  }
  EXPECT_NEAR(x, 10.0f, 1e-3f);
  Vec3 vel(0), p(0);
  for (int i = 0; i < 600; ++i) p = math::SmoothDamp(p, Vec3(0, 0, -5), vel, 0.2f, 1.0f / 60);
  EXPECT_NEAR(p.z, -5.0f, 1e-3f);
  // After one smooth time it has come most of the way (critically damped).
  float y = 0, vy = 0;
  // 18 frames of 1/60 s make 0.3 s, the smooth time passed in.
  for (int i = 0; i < 18; ++i) y = math::SmoothDamp(y, 1.0f, vy, 0.3f, 1.0f / 60);
  EXPECT_GT(y, 0.5f);
  EXPECT_LT(y, 0.9f);
}

TEST(Random, RangesAndSeeding) {
  Random::InitState(42);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3) << "upper end excluded";
    seen.insert(v);
    float f = Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
    Vec2 c = Random::InsideUnitCircle();
    ASSERT_LE(glm::length(c), 1.0f + 1e-6f);
  }
  EXPECT_EQ(seen.size(), 3u);
  // An empty integer range gives its lower end.
  EXPECT_EQ(Random::Range(5, 5), 5);
  Random::InitState(7);
  int a = Random::Range(0, 1000000);
  Random::InitState(7);
  EXPECT_EQ(Random::Range(0, 1000000), a);
}

// Decimal ranges include both ends and never step outside them, also where the
// plain min + span * unit rounds past the upper end.
TEST(Random, DecimalRangesStayInsideTheirEnds) {
  struct Case {
    float min, max;
  };
  const Case cases[] = {
      {-99.9885635f, 0.00128124445f},  // span * 1 rounds above max
      {0.1f, 0.7f},
      {-3e38f, 3e38f},  // span overflows a float
      {3.0f, -2.0f},    // ends given the other way round
      {5.5f, 5.5f},
  };
  // The largest 24-bit integer, which a float holds exactly, so step / kSteps reaches exactly 1 at
  // the last step.
  constexpr uint32_t kSteps = (1u << 24) - 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.min << " .. " << c.max);
    // Unit 0 gives the first argument and unit 1 the second, even for 3 and -2; only the bounds
    // below need sorting.
    EXPECT_EQ(Random::FromUnit(c.min, c.max, 0.0f), c.min);
    EXPECT_EQ(Random::FromUnit(c.min, c.max, 1.0f), c.max);
    float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
    // The unit draws next to both ends, where rounding bites.
    for (uint32_t k = 0; k < 4096; ++k)
      for (uint32_t step : {k, kSteps - k}) {
        float v = Random::FromUnit(c.min, c.max, static_cast<float>(step) / static_cast<float>(kSteps));
        ASSERT_GE(v, lo) << "step " << step;
        ASSERT_LE(v, hi) << "step " << step;
      }
  }
  // The rounding case again, this time through Range and its own draws.
  Random::InitState(3);
  for (int i = 0; i < 20000; ++i) {
    float f = Random::Range(-99.9885635f, 0.00128124445f);
    ASSERT_LE(f, 0.00128124445f);
    ASSERT_GE(f, -99.9885635f);
  }
}
