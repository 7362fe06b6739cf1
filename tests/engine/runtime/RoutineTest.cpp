/*
 * Checks when routines resume, and what stops them, by having each one write notes that end in the
 * frame number. A Runner component owns the routines and the log; the fixture gives every test a
 * fresh App with one Runner in it. StartRoutine runs a routine up to its first wait at once, and
 * App::Frame resumes it later, so comparing the log with an expected list checks both the order
 * and the frame of each step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/App.h"
#include "engine/scene/SceneObject.h"

using namespace engine;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

class Runner : public ComponentOf<Runner> {
 public:
  std::vector<std::string> log;
  // Raised in the late step, so EndFrame can tell whether it resumed after that step in the same
  // frame.
  int frame = 0;
  // Adds the frame count, so a tick in frame 2 reads "tick@2".
  void Note(std::string s) { log.push_back(s + "@" + std::to_string(Time::GetFrameCount())); }
  void OnLateFrame() override { ++frame; }

  Routine WaitSecondsThenNote(float s) {
    Note("start");
    co_await Seconds(s);
    Note("after");
  }
  Routine WaitRealSeconds(float s) {
    co_await RealSeconds(s);
    Note("real");
  }
  Routine NextFrames(int n) {
    for (int i = 0; i < n; ++i) {
      co_await NextFrame();
      Note("tick");
    }
  }
  Routine EndFrame() {
    co_await EndOfFrame();
    Note(frame > 0 ? "end-after-late" : "end");
  }
  // Also records whether the clock says a physics step is under way at the moment it resumes.
  Routine Physics() {
    co_await PhysicsStep();
    Note(Time::IsInPhysicsStep() ? "physics" : "physics-outside");
  }
  bool flag = false;
  Routine WaitFlag() {
    co_await Until([this] { return flag; });
    Note("flag");
  }
  Routine Inner() {
    Note("inner-start");
    co_await NextFrame();
    Note("inner-end");
  }
  // Awaiting Inner starts it inside this routine, so its first note comes before any frame passes.
  Routine Outer() {
    Note("outer-start");
    co_await Inner();
    Note("outer-end");
  }
  Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("boom");
  }
  Routine StopsOwnObject() {
    co_await NextFrame();
    GetSceneObject().SetActive(false);
    Note("ran-on");  // the rest of this step still runs
    co_await NextFrame();
    Note("never");
  }
  Routine Forever() {
    for (;;) co_await NextFrame();
  }
};

// The order of the members matters: app is built before r, because Create needs a current world,
// and goes after it.
struct Fixture : ::testing::Test {
  App app;
  Runner& r = SceneObject::Create("r").AddComponent<Runner>();
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app.Frame(kFrame);
  }
};
using Routines = Fixture;
}  // namespace

TEST_F(Routines, StartRunsToFirstWaitAndZeroSecondsResumesNextFrame) {
  Frames(1);  // frame 1
  r.StartRoutine(r.WaitSecondsThenNote(0.0f));
  EXPECT_EQ(r.log, (std::vector<std::string>{"start@1"}));
  Frames(1);
  EXPECT_EQ(r.log.back(), "after@2");
}

TEST_F(Routines, SecondsCountGameTime) {
  r.StartRoutine(r.WaitSecondsThenNote(0.5f));
  // 29 frames come to about 0.483 s, just short of the wait.
  Frames(29);
  EXPECT_EQ(r.log.size(), 1u);
  Frames(1);  // 30 frames of 1/60 s = 0.5 s
  EXPECT_EQ(r.log.back(), "after@30");
}

TEST_F(Routines, TimeScaleZeroFreezesScaledWaitsButNotRealOnes) {
  r.StartRoutine(r.WaitSecondsThenNote(0.1f));
  r.StartRoutine(r.WaitRealSeconds(0.1f));
  // Set after both have started. 0.1 s is six frames, so the real wait ends in frame 6, while the
  // scaled one needs six more after the 60 frozen frames and ends in frame 66.
  Time::SetTimeScale(0.0f);
  Frames(60);
  EXPECT_EQ(r.log, (std::vector<std::string>{"start@0", "real@6"}));
  Time::SetTimeScale(1.0f);
  Frames(6);
  EXPECT_EQ(r.log.back(), "after@66");
}

TEST_F(Routines, NextFrameEndOfFramePhysicsAndUntil) {
  r.StartRoutine(r.NextFrames(2));
  r.StartRoutine(r.EndFrame());
  r.StartRoutine(r.Physics());
  r.StartRoutine(r.WaitFlag());
  // WaitFlag stays silent here because its flag is still false; the other three notes show the
  // order of the waits within one frame.
  app.Frame(0.02f);  // frame 1 with one physics step
  EXPECT_EQ(r.log, (std::vector<std::string>{"physics@1", "tick@1", "end-after-late@1"}));
  r.flag = true;
  Frames(1);
  EXPECT_EQ(r.log.back(), "flag@2");
  EXPECT_EQ(r.log[r.log.size() - 2], "tick@2");
}

TEST_F(Routines, NestedRoutineRunsInsideAndOuterGoesOnAfter) {
  r.StartRoutine(r.Outer());
  EXPECT_EQ(r.log, (std::vector<std::string>{"outer-start@0", "inner-start@0"}));
  Frames(1);
  EXPECT_EQ(r.log, (std::vector<std::string>{"outer-start@0", "inner-start@0", "inner-end@1", "outer-end@1"}));
}

TEST_F(Routines, StopByHandleAndStoppingTheOuterEndsTheInner) {
  RoutineHandle h = r.StartRoutine(r.Outer());
  EXPECT_TRUE(h.IsRunning());
  r.StopRoutine(h);
  // StopRoutine clears the handle it is given.
  EXPECT_FALSE(h);
  Frames(2);
  EXPECT_EQ(r.log.size(), 2u) << "neither inner nor outer went on";
  EXPECT_EQ(r.RunningRoutineCount(), 0u);
}

TEST_F(Routines, AnotherOwnersHandleIsIgnored) {
  Runner& other = SceneObject::Create("o").AddComponent<Runner>();
  RoutineHandle h = r.StartRoutine(r.Forever());
  other.StopRoutine(h);
  EXPECT_FALSE(h) << "the caller's copy is cleared";
  EXPECT_EQ(r.RunningRoutineCount(), 1u) << "but the routine belongs to r and runs on";
}

TEST_F(Routines, DeactivationStopsRoutinesForGoodDisablingDoesNot) {
  // Two ticks are expected below: one from the enabled frame and one from the disabled frame.
  r.StartRoutine(r.NextFrames(100));
  Frames(1);
  r.SetEnabled(false);
  Frames(1);
  EXPECT_EQ(r.log.size(), 2u) << "a disabled component's routines go on";
  // Switching the object straight back on must not revive what the switch-off ended.
  r.GetSceneObject().SetActive(false);
  r.GetSceneObject().SetActive(true);
  Frames(3);
  EXPECT_EQ(r.log.size(), 2u);
  EXPECT_EQ(r.RunningRoutineCount(), 0u);
}

TEST_F(Routines, RoutineThatDeactivatesItsObjectFinishesItsStepThenStops) {
  r.StartRoutine(r.StopsOwnObject());
  Frames(3);
  EXPECT_EQ(r.log, (std::vector<std::string>{"ran-on@1"}));
}

TEST_F(Routines, InactiveOwnerCannotStartAndDestroyedOwnerStops) {
  r.GetSceneObject().SetActive(false);
  // Must exist before the refused start, so that the message lands in it.
  LogCapture log;
  RoutineHandle h = r.StartRoutine(r.Forever());
  EXPECT_FALSE(h);
  EXPECT_TRUE(log.Contains("inactive"));
  r.GetSceneObject().SetActive(true);
  h = r.StartRoutine(r.Forever());
  EXPECT_TRUE(h);
  Destroy(r.GetSceneObject());
  // Destroy only queues the object; the frame's end removes it and its routine.
  Frames(1);
  EXPECT_FALSE(h);
  EXPECT_EQ(RoutineScheduler::Instance().RunningCount(), 0u);
}

TEST_F(Routines, ExceptionIsLoggedAndEndsTheRoutine) {
  LogCapture log;
  RoutineHandle h = r.StartRoutine(r.Throws());
  // The throw comes after a wait, so it happens inside App::Frame, which must carry on.
  Frames(1);
  EXPECT_FALSE(h);
  EXPECT_TRUE(log.Contains("boom"));
}
