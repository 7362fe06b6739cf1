// The run's state belongs to its App: a new App starts with a fresh clock, input,
// routine list and world, and an App made inside another hands the outer one back.
#include <gtest/gtest.h>

#include <type_traits>
#include <utility>

#include "engine/input/Input.h"
#include "engine/runtime/Time.h"
#include "engine/scene/App.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/ManualInput.h"

using namespace engine;

namespace {
class Waiter : public ComponentOf<Waiter> {
 public:
  int resumed = 0;
  Routine WaitForever() {
    for (;;) {
      co_await NextFrame();
      ++resumed;
    }
  }
};

// Leaves behind time, a held key, a slow clock, a running routine and an object.
void DirtyRun(App& app, ManualInput& input) {
  app.SetInputSource(&input);
  Time::SetTimeScale(0.5f);
  input.next.pressed.push_back(Key::Space);
  Waiter& w = SceneObject::Create("waiter").AddComponent<Waiter>();
  w.StartRoutine(w.WaitForever());
  for (int i = 0; i < 10; ++i) app.Frame(1.0f / 60.0f);
  ASSERT_TRUE(Input::GetKey(Key::Space));
  ASSERT_EQ(app.GetRoutines().RunningCount(), 1u);
}
}  // namespace

TEST(AppState, EachAppStartsFresh) {
  ManualInput input;
  {
    App first;
    DirtyRun(first, input);
  }
  App second;
  EXPECT_EQ(Time::GetFrameCount(), 0);
  EXPECT_EQ(Time::GetTime(), 0.0f);
  EXPECT_EQ(Time::GetTimeScale(), 1.0f);
  EXPECT_FALSE(Input::GetKey(Key::Space));
  EXPECT_EQ(RoutineScheduler::Instance().RunningCount(), 0u);
  EXPECT_EQ(&RoutineScheduler::Instance(), &second.GetRoutines());
  EXPECT_EQ(FindByName("waiter"), nullptr);
  second.Frame(1.0f / 60.0f);
  EXPECT_EQ(Time::GetFrameCount(), 1);
}

TEST(AppState, AnInnerAppHandsTheOuterOneBack) {
  ManualInput input;
  App outer;
  DirtyRun(outer, input);
  const int64_t frames = Time::GetFrameCount();
  Waiter* waiter = FindByName("waiter")->GetComponent<Waiter>();
  const int resumed = waiter->resumed;
  {
    App inner;
    EXPECT_EQ(&App::Current(), &inner);
    EXPECT_EQ(Time::GetFrameCount(), 0);
    EXPECT_FALSE(Input::GetKey(Key::Space));
    inner.Frame(1.0f / 60.0f);
  }
  EXPECT_EQ(&App::Current(), &outer);
  EXPECT_EQ(&World::Current(), &outer.GetWorld());
  EXPECT_EQ(Time::GetFrameCount(), frames);
  EXPECT_EQ(Time::GetTimeScale(), 0.5f);
  EXPECT_TRUE(Input::GetKey(Key::Space));
  EXPECT_EQ(FindByName("waiter"), &waiter->GetSceneObject());
  EXPECT_EQ(waiter->resumed, resumed);  // the inner frame did not step the outer routines
  outer.Frame(1.0f / 60.0f);
  EXPECT_EQ(waiter->resumed, resumed + 1);
}

TEST(AppState, ObjectsReachTheWorldWhileItShutsDown) {
  // A component whose last step creates and destroys objects must not find the world gone.
  class Spawner : public ComponentOf<Spawner> {
   public:
    void OnDestroy() override { Destroy(&SceneObject::Create("late")); }
  };
  {
    App app;
    SceneObject::Create("s").AddComponent<Spawner>();
    app.Frame(1.0f / 60.0f);
  }
  EXPECT_FALSE(App::HasCurrent());
  EXPECT_FALSE(World::HasCurrent());
}

// Const reaches through handles: what is read through a const path cannot be changed.
static_assert(std::is_same_v<decltype(std::declval<const Ref<const Component>&>().Get()), const Component*>);
static_assert(!std::is_constructible_v<Ref<Component>, const Component*>);
static_assert(!std::is_constructible_v<Ref<Component>, const Component&>);
static_assert(std::is_constructible_v<Ref<const Component>, const Component*>);
static_assert(std::is_constructible_v<Ref<const Component>, Ref<Component>>);
static_assert(std::is_same_v<decltype(std::declval<const Component&>().GetTransform()), const Transform&>);
static_assert(std::is_same_v<decltype(std::declval<Component&>().GetTransform()), Transform&>);
