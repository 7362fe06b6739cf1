/*
 * Tests the pose curves by themselves and then the controller that plays them on a scene object.
 * The fixture owns an App and steps it in frames of a sixtieth of a second; a test makes requests
 * or sets parameters, runs frames, and compares the node's scale, rotation and alpha with a known
 * rest pose. Most state names and parameters are used without being mapped first, so these tests
 * also pin down the controller's default mappings. An empty current state means that nothing is
 * playing.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/animation/AnimationController.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/runtime/Time.h"
#include "engine/scene/App.h"
#include "engine/scene/SceneObject.h"

using engine::AnimationController;
using engine::PoseClip;
using engine::PoseKind;
using engine::Quat;
using engine::Vec3;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The rest pose has an uneven scale and a turn on purpose of the checks: a pose that replaced the
// rest instead of being applied over it would show up as a wrong value.
class ControllerTest : public testing::Test {
 protected:
  // Runs after the members below are built, so the rest is set on a node that already has its
  // controller.
  void SetUp() override {
    node.GetTransform().SetLocalScale(restScale);
    node.GetTransform().SetLocalRotation(restRotation);
  }
  // Rounds to whole frames, so 0.3 s is 18 frames even if the float division lands just under 18;
  // truncating could lose one.
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kDt)); i < n; ++i) app.Frame(kDt);
  }
  Vec3 scale() const { return node.GetTransform().GetLocalScale(); }
  Quat GetRotation() const { return node.GetTransform().GetLocalRotation(); }
  // Scale and alpha must match exactly, while rotation is compared by angle with a small
  // tolerance.
  void ExpectAtRest() const {
    EXPECT_EQ(scale(), restScale);
    EXPECT_LT(engine::math::Angle(GetRotation(), restRotation), 1e-3f);
    EXPECT_EQ(anim.GetAlpha(), 1.0f);
  }

  // Members are initialised in this order: the App first, then the node, then the controller added
  // to it.
  engine::App app;
  engine::SceneObject& node = engine::SceneObject::Create("Node");
  AnimationController& anim = node.AddComponent<AnimationController>();
  const Vec3 restScale{2.0f, 1.5f, 2.0f};
  const Quat restRotation = engine::math::Euler(0, 40, 0);
};

}  // namespace

TEST(Pose, EachKindStartsAtRestAndEndsWhereItShould) {
  struct Case {
    PoseKind kind;
    float endScale, endAlpha;
  };
  const Case cases[] = {{PoseKind::Pop, 1, 1},    {PoseKind::Shrink, 0, 1}, {PoseKind::Shake, 1, 1},
                        {PoseKind::Fade, 1, 0},   {PoseKind::Walk, 1, 1},   {PoseKind::Bounce, 1, 1},
                        {PoseKind::Squash, 1, 1}, {PoseKind::None, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    const PoseClip clip = PoseClip::Of(c.kind);
    engine::PoseSample start = engine::EvaluatePose(clip, 0.0f), end = engine::EvaluatePose(clip, 1.0f);
    // Pop is the one kind that starts from nothing; the others start at full scale.
    const float startScale = c.kind == PoseKind::Pop ? 0.0f : 1.0f;
    EXPECT_NEAR(glm::length(start.scale - Vec3(startScale)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(end.scale - Vec3(c.endScale)), 0.0f, 1e-5f);
    EXPECT_NEAR(end.alpha, c.endAlpha, 1e-6f);
    EXPECT_LT(engine::math::Angle(start.rotation, engine::math::Identity()), 1e-3f);
    EXPECT_LT(engine::math::Angle(end.rotation, engine::math::Identity()), 1e-3f);
  }
  // Pop overshoots a little on the way up.
  float peak = 0.0f;
  // The overshoot lies between the ends, so the curve is sampled in steps of 0.01 and its highest
  // point is checked against a band.
  for (float u = 0.0f; u <= 1.0f; u += 0.01f)
    peak = std::max(peak, engine::EvaluatePose(PoseClip::Of(PoseKind::Pop), u).scale.x);
  EXPECT_GT(peak, 1.05f);
  EXPECT_LT(peak, 1.2f);
  // Shake and walk move in between.
  EXPECT_GT(
      engine::math::Angle(engine::EvaluatePose(PoseClip::Of(PoseKind::Shake), 0.1f).rotation, engine::math::Identity()),
      3.0f);
  EXPECT_GT(engine::EvaluatePose(PoseClip::Of(PoseKind::Walk), 0.25f).scale.y, 1.05f);
}

TEST_F(ControllerTest, ParametersRoundTrip) {
  // No frame runs until the end of this test, so up to there it checks the stored values alone,
  // with no transition to use up a trigger.
  EXPECT_EQ(anim.GetFloat("Velocity"), 0.0f);  // unknown names read as zero
  EXPECT_EQ(anim.GetInteger("animationState"), 0);
  EXPECT_FALSE(anim.GetBool("IsOpen"));
  EXPECT_FALSE(anim.GetTrigger("Dead"));

  anim.SetFloat("Velocity", 1.5f);
  anim.SetFloat("Velocity", 2.25f);
  anim.SetInteger("animationState", 3);
  anim.SetBool("IsOpen", true);
  anim.SetTrigger("Dead");
  // Set twice, yet the single reset below clears it: a trigger is a flag, not a count.
  anim.SetTrigger("Dead");
  EXPECT_EQ(anim.GetFloat("Velocity"), 2.25f);
  EXPECT_EQ(anim.GetFloat("velocity"), 0.0f);  // names are case-sensitive
  EXPECT_EQ(anim.GetInteger("animationState"), 3);
  EXPECT_TRUE(anim.GetBool("IsOpen"));
  EXPECT_TRUE(anim.GetTrigger("Dead"));
  anim.ResetTrigger("Dead");
  EXPECT_FALSE(anim.GetTrigger("Dead"));
  anim.SetBool("IsOpen", false);
  EXPECT_FALSE(anim.GetBool("IsOpen"));

  // An interned name is the same parameter as its text, in every controller.
  const engine::AnimationName velocity = AnimationController::Name("Velocity");
  EXPECT_EQ(velocity, AnimationController::Name("Velocity"));
  EXPECT_NE(velocity, AnimationController::Name("velocity"));
  EXPECT_EQ(anim.GetFloat(velocity), 2.25f);
  anim.SetFloat(velocity, 0.5f);
  EXPECT_EQ(anim.GetFloat("Velocity"), 0.5f);
  EXPECT_TRUE(anim.WasCalled("SetFloat Velocity 0.5"));
  anim.SetInteger(AnimationController::Name("animationState"), 2);
  EXPECT_EQ(anim.GetInteger("animationState"), 2);
  anim.SetBool(AnimationController::Name("IsOpen"), true);
  EXPECT_TRUE(anim.GetBool("IsOpen"));
  // Set by id, it drives mapped conditions too.
  anim.SetInteger(AnimationController::Name("animationState"), 0);
  // The integer has just gone back to 0 because its value 2 also leads to Walk. That leaves the
  // velocity as what starts the state here.
  anim.SetFloat(velocity, 1.0f);
  app.Frame(kDt);
  EXPECT_TRUE(anim.IsPlaying("Walk"));
}

// Covers the cost and the bookkeeping of a held pose: it must stop writing the transform once
// nothing changes, yet still notice a write from outside.
TEST_F(ControllerTest, HeldPoseIsNotWrittenAgainUntilSomeoneElseMovesTheRest) {
  anim.Play("Die");
  Run(1.0f);  // shrunk to nothing and held there
  // An assert, since the stamp comparison means nothing unless the pose is already held.
  ASSERT_EQ(scale(), Vec3(0.0f));
  const uint64_t stamp = node.GetTransform().GetChangeStamp();
  Run(0.5f);
  // An equal stamp after 30 more frames shows that the transform was not written, not even with
  // the same value.
  EXPECT_EQ(node.GetTransform().GetChangeStamp(), stamp);
  // A rest set by someone else still becomes the rest, and the pose holds over it.
  node.GetTransform().SetLocalRotation(engine::math::Euler(0, 10, 0));
  app.Frame(kDt);
  EXPECT_EQ(scale(), Vec3(0.0f));
  anim.Play("ResourceAppear");
  Run(0.5f);
  // The scale returns from zero to the original rest, while the rotation comes back as the new 10
  // degree one. Each part of the rest is kept separately from what the pose shows.
  EXPECT_EQ(scale(), restScale);
  EXPECT_LT(engine::math::Angle(GetRotation(), engine::math::Euler(0, 10, 0)), 1e-3f);
}

// No frame runs here, so entries must be recorded by the calls themselves. Play with a start time
// records that time as well.
TEST_F(ControllerTest, RecordsEveryRequestInOrder) {
  anim.Play("Die");
  anim.SetTrigger("Hide");
  anim.SetBool("isWalk", true);
  anim.SetFloat("Velocity", 0.5f);
  anim.SetInteger("animationState", 2);
  anim.ResetTrigger("Hide");
  anim.SetSpeed(1.5f);
  anim.Play("Run", 0.25f);
  anim.SetNormalizedTime(0.5f);
  const std::vector<std::string> expected = {"Play Die",
                                             "SetTrigger Hide",
                                             "SetBool isWalk true",
                                             "SetFloat Velocity 0.5",
                                             "SetInteger animationState 2",
                                             "ResetTrigger Hide",
                                             "SetSpeed 1.5",
                                             "Play Run 0.25",
                                             "SetNormalizedTime 0.5"};
  EXPECT_EQ(std::vector<std::string>(anim.GetCalls().begin(), anim.GetCalls().end()), expected);
  EXPECT_TRUE(anim.WasCalled("Play Die"));
  EXPECT_FALSE(anim.WasCalled("Play Show"));

  // Per-frame setters do not grow the record without bound: the newest entries stay.
  for (int i = 0; i < 2000; ++i) anim.SetFloat("Velocity", static_cast<float>(i));
  EXPECT_EQ(anim.GetCalls().size(), AnimationController::kMaxCalls);
  EXPECT_EQ(anim.GetCalls().back(), "SetFloat Velocity 1999");
  // The loop writes 0 to 1999, and 1488 to 1999 is 512 entries. The nine earlier calls and the
  // first 1488 values have been dropped.
  EXPECT_EQ(anim.GetCalls().front(), "SetFloat Velocity 1488") << "oldest kept first";
  anim.ClearCalls();
  EXPECT_TRUE(anim.GetCalls().empty());
}

TEST_F(ControllerTest, TriggerIsConsumedByItsTransitionOnly) {
  anim.SetTrigger("Hide");
  anim.SetTrigger("Eating");  // nothing maps it
  app.Frame(kDt);
  EXPECT_FALSE(anim.GetTrigger("Hide"));
  EXPECT_EQ(anim.GetCurrentState(), "Hide");
  EXPECT_TRUE(anim.GetTrigger("Eating"));
  // A trigger that no mapping uses stays set however many frames pass.
  Run(1.0f);
  EXPECT_TRUE(anim.GetTrigger("Eating"));
  EXPECT_EQ(scale(), Vec3(0.0f));  // hidden, and stays so

  anim.MapState("Graze", PoseClip::Of(PoseKind::Squash, 0.5f));
  // The trigger was set long before this mapping exists, and the next frame still takes it. It
  // also leaves Hide, which was holding its last pose.
  anim.MapTrigger("Eating", "Graze");
  app.Frame(kDt);
  EXPECT_FALSE(anim.GetTrigger("Eating"));
  EXPECT_EQ(anim.GetCurrentState(), "Graze");

  // Show brings it back up to its rest size.
  anim.SetTrigger("Show");
  Run(0.5f);
  EXPECT_EQ(anim.GetCurrentState(), "");
  ExpectAtRest();
}

TEST_F(ControllerTest, DieShrinksToZeroAndAppearRestoresRest) {
  anim.Play("Die");
  const float duration = anim.FindState("Die")->duration;
  float last = scale().x;
  const int frames = static_cast<int>(std::lround(duration / kDt));
  // Runs all but the last frame, so the scale must fall on every step without reaching zero early.
  // The y to x ratio stays at 1.5 / 2 = 0.75 throughout.
  for (int i = 0; i + 1 < frames; ++i) {
    app.Frame(kDt);
    EXPECT_LT(scale().x, last);
    EXPECT_GT(scale().x, 0.0f);
    last = scale().x;
    // Uniform shrink about the rest scale; rotation left alone.
    EXPECT_NEAR(scale().y / scale().x, restScale.y / restScale.x, 1e-4f);
  }
  app.Frame(kDt);
  EXPECT_EQ(scale(), Vec3(0.0f));
  // Die keeps its name and a normalized time of 1 when it is over, unlike Pop and Shake states,
  // which give way to the empty state.
  EXPECT_EQ(anim.GetCurrentState(), "Die");
  EXPECT_FLOAT_EQ(anim.GetNormalizedTime(), 1.0f);
  Run(1.0f);
  EXPECT_EQ(scale(), Vec3(0.0f));  // held

  anim.Play("ResourceAppear");
  Run(0.2f);
  EXPECT_GT(scale().x, restScale.x);  // overshoot on the way up
  Run(0.3f);
  EXPECT_EQ(anim.GetCurrentState(), "");
  ExpectAtRest();
}

TEST_F(ControllerTest, ShakeWigglesThenRestoresRest) {
  anim.Play("Interact");
  float maxAngle = 0.0f;
  // The shake swings through the rest angle, so a single frame could read close to zero; the
  // largest angle over 12 frames is what counts. The scale must not move at all.
  for (int i = 0; i < 12; ++i) {
    app.Frame(kDt);
    maxAngle = std::max(maxAngle, engine::math::Angle(GetRotation(), restRotation));
    EXPECT_EQ(scale(), restScale);
  }
  EXPECT_GT(maxAngle, 3.0f);
  Run(0.3f);
  EXPECT_EQ(anim.GetCurrentState(), "");
  // Compared exactly, without the tolerance used elsewhere: the end of the shake has to put the
  // rest rotation itself back.
  EXPECT_EQ(GetRotation(), restRotation);
}

TEST_F(ControllerTest, PlayOfTheSameStateIsIgnoredButPlayAtATimeRestarts) {
  anim.Play("Die");
  Run(0.3f);
  const float before = anim.GetNormalizedTime();
  anim.Play("Die");
  // The repeated request leaves the playback alone but is still recorded.
  EXPECT_EQ(anim.GetNormalizedTime(), before);
  EXPECT_TRUE(anim.WasCalled("Play Die"));
  anim.Play("Die", 0.0f);
  EXPECT_EQ(anim.GetNormalizedTime(), 0.0f);
  anim.SetNormalizedTime(0.5f);
  // A frame of zero length applies the pose at the time just set without moving past it, so the
  // scale can be checked against the curve at exactly 0.5.
  app.Frame(0.0f);
  EXPECT_NEAR(scale().x, restScale.x * engine::EvaluatePose(*anim.FindState("Die"), 0.5f).scale.x, 1e-5f);
}

TEST_F(ControllerTest, SpeedScalesPlayback) {
  engine::SceneObject& other = engine::SceneObject::Create("Other");
  AnimationController& fast = other.AddComponent<AnimationController>();
  fast.SetSpeed(2.0f);
  anim.Play("Die");
  fast.Play("Die");
  // The fast controller covers 0.4 s of the clip in this time. Die has to last longer than that,
  // or its time would stop at 1 and the two-to-one ratio would fail.
  Run(0.2f);
  EXPECT_NEAR(fast.GetNormalizedTime(), 2.0f * anim.GetNormalizedTime(), 1e-4f);
  EXPECT_NEAR(anim.GetNormalizedTime(), 0.2f / anim.FindState("Die")->duration, 1e-4f);

  // Speed 0 freezes the state and the pose where they are.
  anim.SetSpeed(0.0f);
  const float t = anim.GetNormalizedTime();
  const Vec3 s = scale();
  Run(1.0f);
  EXPECT_EQ(anim.GetNormalizedTime(), t);
  EXPECT_EQ(scale(), s);
  anim.SetSpeed(1.0f);

  // So does game time standing still.
  engine::Time::SetTimeScale(0.0f);
  Run(0.5f);
  EXPECT_EQ(anim.GetNormalizedTime(), t);
  engine::Time::SetTimeScale(1.0f);
  Run(0.1f);
  EXPECT_GT(anim.GetNormalizedTime(), t);

  // Running backwards stops at the start.
  anim.SetSpeed(-1.0f);
  Run(2.0f);
  EXPECT_EQ(anim.GetNormalizedTime(), 0.0f);
}

// A name without a clip still becomes the current state and its time advances, but the node stays
// at rest.
TEST_F(ControllerTest, UnknownStateIsTrackedWithoutAPose) {
  anim.Play("Bubble_dance");
  Run(0.5f);
  EXPECT_EQ(anim.GetCurrentState(), "Bubble_dance");
  EXPECT_NEAR(anim.GetNormalizedTime(), 0.5f, 1e-4f);  // one second per cycle
  ExpectAtRest();
  Run(1.0f);
  EXPECT_EQ(anim.GetCurrentState(), "Bubble_dance");  // never ends by itself
}

TEST_F(ControllerTest, WalkLoopsWhileItsConditionHolds) {
  anim.SetBool("isWalk", true);
  float tallest = 0.0f;
  // The walk's height rises and falls, so the tallest frame of a full second is compared.
  for (int i = 0; i < 60; ++i) {
    app.Frame(kDt);
    tallest = std::max(tallest, scale().y);
  }
  EXPECT_EQ(anim.GetCurrentState(), "Walk");
  EXPECT_GT(tallest, restScale.y * 1.05f);

  // A one-shot plays over the walk, and the walk comes back after it.
  anim.Play("Interact");
  app.Frame(kDt);
  EXPECT_EQ(anim.GetCurrentState(), "Interact");
  // isWalk is still true when the one-shot ends, so Walk returns without a new request.
  Run(0.4f);
  EXPECT_EQ(anim.GetCurrentState(), "Walk");

  anim.SetBool("isWalk", false);
  app.Frame(kDt);
  EXPECT_EQ(anim.GetCurrentState(), "");
  ExpectAtRest();

  // The same through a speed parameter and an integer state.
  anim.SetFloat("Velocity", 0.05f);
  app.Frame(kDt);
  EXPECT_EQ(anim.GetCurrentState(), "");
  anim.SetFloat("Velocity", 3.0f);
  app.Frame(kDt);
  EXPECT_EQ(anim.GetCurrentState(), "Walk");
  // Zeroed so that the Walk below can come only from the integer. The value 1 then ends it, which
  // shows that the mapping wants an equal value and not a minimum.
  anim.SetFloat("Velocity", 0.0f);
  anim.SetInteger("animationState", 2);
  app.Frame(kDt);
  EXPECT_EQ(anim.GetCurrentState(), "Walk");
  anim.SetInteger("animationState", 1);
  app.Frame(kDt);
  EXPECT_EQ(anim.GetCurrentState(), "");
  ExpectAtRest();
}

TEST_F(ControllerTest, ScaleSetByOthersWhilePosingBecomesTheRest) {
  anim.Play("Die");
  Run(0.2f);
  const Vec3 resized(0.5f, 0.5f, 0.5f);  // e.g. sized by remaining health
  // The controller writes this same scale each frame of the shrink, so it must tell its own last
  // value from one set by others. The new size becomes the rest, and the next frame shrinks from
  // 0.5 instead of 2.
  node.GetTransform().SetLocalScale(resized);
  app.Frame(kDt);
  EXPECT_LT(scale().x, resized.x);
  anim.Play("ResourceAppear");
  Run(0.5f);
  EXPECT_EQ(scale(), resized);
}

TEST_F(ControllerTest, FadeLowersAlphaAndDisablingRestores) {
  anim.Play("fade");
  Run(0.25f);
  // Half faded after a quarter of a second puts the fade at about half a second, so the further
  // 0.5 s passes its end and alpha holds at 0.
  EXPECT_NEAR(anim.GetAlpha(), 0.5f, 0.05f);
  Run(0.5f);
  EXPECT_EQ(anim.GetAlpha(), 0.0f);
  EXPECT_EQ(scale(), restScale);

  anim.Play("Hide");
  Run(0.1f);
  EXPECT_LT(scale().x, restScale.x);
  node.SetActive(false);  // put away mid-pose: back to rest, nothing playing
  // No frame has run since the node was switched off, so the rest, alpha included, is restored by
  // the deactivation itself.
  ExpectAtRest();
  EXPECT_EQ(anim.GetCurrentState(), "");
  // This is the only controller in the App, so a count of zero means that an inactive one leaves
  // the system.
  EXPECT_EQ(app.System<engine::AnimationSystem>().GetControllerCount(), 0u);
  node.SetActive(true);
  anim.SetTrigger("Show");
  app.Frame(kDt);
  EXPECT_LT(scale().x, restScale.x * 0.5f);  // popping up from nothing
  Run(0.5f);
  ExpectAtRest();
}

// Mappings and speed belong to the copy; parameters, playback and the call record do not. The copy
// is taken in the middle of Die with isWalk set, so anything carried over by mistake would show.
TEST_F(ControllerTest, CopyKeepsSettingsAndStartsAtRest) {
  anim.MapState("Spin", PoseClip::Of(PoseKind::Shake, 2.0f));
  anim.SetSpeed(0.5f);
  anim.SetBool("isWalk", true);
  anim.Play("Die");
  Run(0.1f);
  AnimationController& copy = engine::Clone(anim);
  EXPECT_EQ(copy.GetCurrentState(), "");
  EXPECT_FALSE(copy.GetBool("isWalk"));
  EXPECT_TRUE(copy.GetCalls().empty());
  EXPECT_EQ(copy.GetSpeed(), 0.5f);
  ASSERT_NE(copy.FindState("Spin"), nullptr);
  EXPECT_EQ(copy.FindState("Spin")->duration, 2.0f);
  copy.Play("Spin");
  app.Frame(kDt);
  EXPECT_EQ(anim.GetCurrentState(), "Die");  // each runs its own playback
  EXPECT_EQ(copy.GetCurrentState(), "Spin");
}

TEST_F(ControllerTest, ConditionsFollowEveryCrossingOfTheirThresholds) {
  // Drops the default mappings, so only the three conditions below can choose a state.
  anim.ClearMappings();
  // At 6 both thresholds hold and Fast wins, being mapped before Slow.
  anim.MapFloatAbove("speed", 5.0f, "Fast");
  anim.MapFloatAbove("speed", 1.0f, "Slow");
  anim.MapIntegerEquals("mode", 0, "Idle");  // holds before anything is set
  app.Frame(kDt);
  EXPECT_EQ(anim.GetCurrentState(), "Idle");
  // Mode stays at 1 from here on; otherwise Idle would hold and hide the empty state expected in
  // several steps.
  anim.SetInteger("mode", 1);
  app.Frame(kDt);
  EXPECT_EQ(anim.GetCurrentState(), "");

  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  struct Step {
    float speed;
    const char* state;
  };
  // The thresholds are strict: 5 is still Slow, 5.0001 is Fast, and 1 is nothing. NaN fails every
  // comparison and so ends the state, and the 2 after it must work again.
  const Step steps[] = {{2.0f, "Slow"}, {3.0f, "Slow"}, {6.0f, "Fast"}, {5.0f, "Slow"}, {5.0001f, "Fast"}, {nan, ""},
                        {2.0f, "Slow"}, {1.0f, ""},     {-inf, ""},     {inf, "Fast"},  {inf, "Fast"},     {0.8f, ""}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.speed);
    anim.SetFloat("speed", s.speed);
    app.Frame(kDt);
    EXPECT_EQ(anim.GetCurrentState(), s.state);
  }
  // A threshold mapped later counts from the value already set, and for every value after.
  anim.MapFloatAbove("speed", 0.5f, "Crawl");
  // The last step left speed at 0.8, which is over the new 0.5 threshold but under 1, so Crawl is
  // the only match without another SetFloat.
  app.Frame(kDt);
  EXPECT_EQ(anim.GetCurrentState(), "Crawl");
  anim.SetFloat("speed", 0.7f);
  app.Frame(kDt);
  EXPECT_EQ(anim.GetCurrentState(), "Crawl");
  anim.SetFloat("speed", 0.4f);
  app.Frame(kDt);
  EXPECT_EQ(anim.GetCurrentState(), "");

  // A copy starts from zero values: only what holds at zero plays.
  AnimationController& copy = engine::Clone(anim);
  // The copy reads mode as 0, which matches Idle, while the original still has mode 1 and a speed
  // of 0.4, which match nothing.
  app.Frame(kDt);
  EXPECT_EQ(copy.GetCurrentState(), "Idle");
  EXPECT_EQ(anim.GetCurrentState(), "");
}
