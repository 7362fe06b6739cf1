// Tweens: short motions stepped on game time, one per target and channel.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/animation/Tweens.h"
#include "engine/runtime/Time.h"
#include "engine/scene/App.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

class TweensTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app.Frame(1.0f / 60.0f);
  }
  App app;
  SceneObject& host = SceneObject::Create("Host");
  Tweens& tweens = host.AddComponent<Tweens>();
  SceneObject& target = SceneObject::Create("Target");
};

}  // namespace

TEST_F(TweensTest, StepsOnGameTimeAndEndsAtOne) {
  std::vector<float> seen;
  tweens.Play(target, 0, 0.5f, [&](float t) { seen.push_back(t); });
  ASSERT_EQ(seen, std::vector<float>{0.0f}) << "the first step comes at once";
  Frames(10);
  ASSERT_EQ(seen.size(), 11u);
  EXPECT_NEAR(seen.back(), 10.0f / 30.0f, 1e-3f);
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);

  // Stopped game time stops it; real time going on does not move it.
  Time::SetTimeScale(0.0f);
  Frames(30);
  EXPECT_NEAR(seen.back(), 10.0f / 30.0f, 1e-3f);
  EXPECT_TRUE(tweens.IsPlaying(target, 0));
  Time::SetTimeScale(1.0f);
  Frames(25);
  EXPECT_EQ(seen.back(), 1.0f);
  EXPECT_FALSE(tweens.IsPlaying(target, 0));
  const size_t steps = seen.size();
  Frames(5);
  EXPECT_EQ(seen.size(), steps) << "nothing after the last step";
  EXPECT_EQ(tweens.GetCount(), 0);
}

TEST_F(TweensTest, OneTweenPerTargetAndChannel) {
  std::vector<float> first, second, other;
  tweens.Play(target, 0, 1.0f, [&](float t) { first.push_back(t); });
  tweens.Play(target, 1, 1.0f, [&](float t) { other.push_back(t); });
  Frames(3);
  tweens.Play(target, 0, 1.0f, [&](float t) { second.push_back(t); });
  EXPECT_EQ(first.back(), 1.0f) << "the tween it replaces ends where it would have ended";
  EXPECT_EQ(tweens.GetCount(), 2);
  const size_t firstSteps = first.size();
  Frames(3);
  EXPECT_EQ(first.size(), firstSteps);
  EXPECT_EQ(second.size(), 4u);
  EXPECT_EQ(other.size(), 7u) << "another channel of the same target runs on";

  // A step may start the next tween of its own target: it runs from the next frame.
  std::vector<float> chained;
  tweens.Play(target, 2, 0.05f, [&](float t) {
    if (t >= 1.0f) tweens.Play(target, 2, 0.05f, [&](float u) { chained.push_back(u); });
  });
  Frames(8);
  EXPECT_FALSE(chained.empty());
  EXPECT_EQ(chained.back(), 1.0f);
}

TEST_F(TweensTest, ADestroyedTargetEndsItsTweensUnseen) {
  std::vector<float> seen;
  tweens.Play(target, 0, 1.0f, [&](float t) { seen.push_back(t); });
  Frames(2);
  Destroy(target);  // at the end of the next frame, which still steps it
  Frames(3);
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_LT(seen.back(), 1.0f);
  EXPECT_EQ(tweens.GetCount(), 0);
}

TEST(Ease, ShapesStartAndEndWhereTheySay) {
  for (float (*f)(float) : {+[](float t) { return ease::Punch(t); }, +[](float t) { return ease::Shake(t, 4); },
                            +[](float t) { return ease::Pulse(t); }}) {
    EXPECT_NEAR(f(0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(f(1.0f), 0.0f, 1e-5f);
  }
  EXPECT_EQ(ease::OutCubic(0.0f), 0.0f);
  EXPECT_EQ(ease::OutCubic(1.0f), 1.0f);
  EXPECT_NEAR(ease::OutBack(1.0f), 1.0f, 1e-6f);
  EXPECT_EQ(ease::Pulse(0.5f), 1.0f);
  // The punch goes out first and swings back smaller; the overshoot pops past 1.
  float peak = 0.0f, back = 0.0f, over = 0.0f;
  for (int i = 0; i <= 100; ++i) {
    const float t = i / 100.0f;
    peak = std::max(peak, ease::Punch(t));
    back = std::min(back, ease::Punch(t));
    over = std::max(over, ease::OutBack(t));
  }
  EXPECT_GT(peak, 0.6f);
  EXPECT_LT(back, 0.0f);
  EXPECT_LT(-back, peak);
  EXPECT_GT(over, 1.05f);
  // A shake swings both ways.
  EXPECT_GT(ease::Shake(0.06f, 4), 0.5f);
  EXPECT_LT(ease::Shake(0.19f, 4), -0.5f);
}
