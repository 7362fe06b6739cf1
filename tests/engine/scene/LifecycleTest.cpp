/*
 * Checks which steps a component gets, in what order and in which frame, from creation to
 * destruction. Recorder components write "label:step" into one shared journal, and Take returns
 * what has gathered since the last call and empties it. Physics steps come after every 0.02 s of
 * game time, with the remainder carried into the next frame, so the frame lengths here decide
 * whether one appears. Other small components change the world in the middle of a step, to show
 * that the walk over the running components survives it.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/runtime/Time.h"
#include "engine/scene/World.h"

using namespace engine;
using test::AddRecorder;
using test::Journal;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// The journal and the scene loader outlive each App, so entries from one test would leak into the
// next without this reset.
class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    Journal().clear();
    SceneLoader::Instance().Clear();
  }
  std::vector<std::string> Take() {
    // A copy is taken before the clear, because Journal() gives access to the shared list itself.
    auto j = Journal();
    Journal().clear();
    return j;
  }
};

using Steps = std::vector<std::string>;
}  // namespace

TEST_F(Lifecycle, FirstFrameRunsStepsInOrder) {
  App app;
  SceneObject& o = SceneObject::Create("a");
  AddRecorder(o, "a");
  EXPECT_EQ(Take(), (Steps{"a:create", "a:enable"}));
  // 0.02 s of game time: exactly one physics step before the frame step.
  app.Frame(0.02f);
  EXPECT_EQ(Take(), (Steps{"a:first", "a:physics", "a:frame", "a:late"}));
  // Only 0.01 s has built up since the last physics step, so none runs.
  app.Frame(0.01f);
  EXPECT_EQ(Take(), (Steps{"a:frame", "a:late"}));
  Destroy(o);
  EXPECT_TRUE(Take().empty()) << "destroy waits for the end of the frame";
  // This brings the total to 0.02 s and a physics step. The queued object still gets the whole
  // frame before it is disabled and destroyed.
  app.Frame(0.01f);
  EXPECT_EQ(Take(), (Steps{"a:physics", "a:frame", "a:late", "a:disable", "a:destroy"}));
}

TEST_F(Lifecycle, SceneLoadRunsCreationInExecutionOrderThenFirstActive) {
  SceneLoader::Instance().Register("Main", [](Scene&) {
    SceneObject& a = SceneObject::Create("a");
    // The third argument is the order key, and lower keys go first. The highest is added first
    // here, so creation order alone would fail the check.
    AddRecorder(a, "late", 10, false);
    SceneObject& b = SceneObject::Create("b");
    AddRecorder(b, "early", -100, false);
    AddRecorder(b, "mid", 0, false);
  });
  App app;
  ASSERT_TRUE(app.LoadScene("Main"));
  // Each component is created and enabled before the next one is created, and the keys sort across
  // objects, not just within one.
  EXPECT_EQ(Take(), (Steps{"early:create", "early:enable", "mid:create", "mid:enable", "late:create", "late:enable"}));
  app.Frame(kFrame);
  EXPECT_EQ(Take(), (Steps{"early:first", "mid:first", "late:first"}));
}

TEST_F(Lifecycle, SceneSetupKeyRunsBeforeTheUiKey) {
  SceneLoader::Instance().Register("Main", [](Scene&) {
    SceneObject& o = SceneObject::Create("o");
    // Added in the reverse of the expected order, so only the keys can produce the result.
    AddRecorder(o, "game", execution_order::kDefault, false);
    AddRecorder(o, "ui", execution_order::kUi, false);
    AddRecorder(o, "setup", execution_order::kSceneSetup, false);
  });
  App app;
  ASSERT_TRUE(app.LoadScene("Main"));
  EXPECT_EQ(Take(), (Steps{"setup:create", "setup:enable", "ui:create", "ui:enable", "game:create", "game:enable"}));
}

TEST_F(Lifecycle, FrameStepsFollowOrderKeysThenCreationOrder) {
  App app;
  SceneObject& o = SceneObject::Create("o");
  AddRecorder(o, "b", 5);
  AddRecorder(o, "a", -5);
  AddRecorder(o, "c", 5);
  // Gets the first-active steps out of the way. Two frames of 0.005 s stay below the physics step.
  app.Frame(0.005f);
  Take();
  app.Frame(0.005f);
  // b and c share key 5 and keep their creation order. Every frame step comes before the first
  // late step.
  EXPECT_EQ(Take(), (Steps{"a:frame", "b:frame", "c:frame", "a:late", "b:late", "c:late"}));
}

namespace {
// Creates another object with a recorder during its frame step.
class Spawner : public ComponentOf<Spawner> {
 public:
  // Limits it to one child; otherwise each frame would add another.
  bool spawned = false;
  void OnFrame() override {
    if (spawned) return;
    spawned = true;
    SceneObject& o = SceneObject::Create("child");
    AddRecorder(o, "new");
  }
};
}  // namespace

TEST_F(Lifecycle, ObjectCreatedMidFrameStartsBeforeItsFirstFrameStep) {
  App app;
  // The spawner does not record, so the journal holds only the child's steps.
  SceneObject::Create("s").AddComponent<Spawner>();
  app.Frame(0.005f);
  EXPECT_EQ(Take(), (Steps{"new:create", "new:enable"})) << "no frame step in the frame it was created";
  app.Frame(0.005f);
  EXPECT_EQ(Take(), (Steps{"new:first", "new:frame", "new:late"}));
}

TEST_F(Lifecycle, InactiveObjectDefersCreationToFirstActivation) {
  App app;
  SceneObject& parent = SceneObject::Create("p");
  SceneObject& child = SceneObject::Create("c");
  child.GetTransform().SetParent(&parent.GetTransform());
  parent.SetActive(false);
  // The object's own switch is on, but its inactive parent is enough to hold creation back.
  AddRecorder(child, "c", 0, false);
  app.Frame(kFrame);
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(child.IsActiveInHierarchy());
  parent.SetActive(true);
  EXPECT_EQ(Take(), (Steps{"c:create", "c:enable"}));
  app.Frame(kFrame);
  EXPECT_EQ(Take(), (Steps{"c:first"}));
  parent.SetActive(false);
  parent.SetActive(true);
  app.Frame(kFrame);
  EXPECT_EQ(Take(), (Steps{"c:disable", "c:enable"})) << "creation and first-active run once";
}

TEST_F(Lifecycle, DisabledComponentIsCreatedButNotEnabledOrStarted) {
  App app;
  SceneObject& o = SceneObject::Create("o");
  // Built by hand because it must be disabled before it is attached; otherwise the enable step
  // would run during Attach.
  auto r = std::make_unique<test::Recorder>();
  r->label = "r";
  r->recordFrames = false;
  r->SetEnabled(false);
  // Attach takes ownership and returns the base type; the cast is valid because a Recorder was
  // just handed over.
  auto& rec = static_cast<test::Recorder&>(o.Attach(std::move(r)));
  app.Frame(kFrame);
  EXPECT_EQ(Take(), (Steps{"r:create"}));
  rec.SetEnabled(true);
  EXPECT_EQ(Take(), (Steps{"r:enable"}));
  app.Frame(kFrame);
  EXPECT_EQ(Take(), (Steps{"r:first"}));
}

TEST_F(Lifecycle, EnabledAndDisabledBeforeFirstFrameStartsOnlyWhenEnabledAgain) {
  App app;
  SceneObject& o = SceneObject::Create("o");
  auto& rec = AddRecorder(o, "r", 0, false);
  // The enable step has already run and queued the first-active step, which must not run while the
  // component is off.
  rec.SetEnabled(false);
  app.Frame(kFrame);
  EXPECT_EQ(Take(), (Steps{"r:create", "r:enable", "r:disable"}));
  rec.SetEnabled(true);
  app.Frame(kFrame);
  EXPECT_EQ(Take(), (Steps{"r:enable", "r:first"}));
}

TEST_F(Lifecycle, AppEventsReachEnabledComponents) {
  App app;
  AddRecorder(SceneObject::Create("a"), "a", 0, false);
  auto& off = AddRecorder(SceneObject::Create("b"), "b", 0, false);
  off.SetEnabled(false);
  // Drops the creation, enable and disable notes, leaving only the app events to compare.
  Take();
  app.Pause(true);
  app.Pause(false);
  app.Quit();
  EXPECT_EQ(Take(), (Steps{"a:pause", "a:resume", "a:quit"}));
}

TEST_F(Lifecycle, TimeScaleZeroStopsPhysicsStepsAndGameTime) {
  App app;
  AddRecorder(SceneObject::Create("a"), "a");
  app.Frame(kFrame);
  Take();
  Time::SetTimeScale(0.0f);
  // Read after the scale is set, so any later change would come from the frozen frames.
  float before = Time::GetTime();
  for (int i = 0; i < 10; ++i) app.Frame(kFrame);
  auto steps = Take();
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "a:physics"), 0);
  // Frame steps go on at scale zero; they just see a delta of 0.
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "a:frame"), 10);
  EXPECT_EQ(Time::GetTime(), before);
  EXPECT_EQ(Time::GetDeltaTime(), 0.0f);
  EXPECT_NEAR(Time::GetUnscaledDeltaTime(), kFrame, 1e-7);
}

TEST_F(Lifecycle, PhysicsStepsCatchUpWithGameTime) {
  App app;
  AddRecorder(SceneObject::Create("a"), "a");
  // 0.1 s in one frame: five steps of 0.02 s, each seeing the fixed delta.
  app.Frame(0.1f);
  auto steps = Take();
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "a:physics"), 5);
  // A huge frame is clamped to the maximum delta.
  app.Frame(10.0f);
  EXPECT_NEAR(Time::GetDeltaTime(), Time::GetMaximumDeltaTime(), 1e-6);
}

TEST_F(Lifecycle, DeactivationDisablesWholeSubtreeAndActivationReenables) {
  App app;
  SceneObject& p = SceneObject::Create("p");
  SceneObject& c = SceneObject::Create("c");
  c.GetTransform().SetParent(&p.GetTransform());
  AddRecorder(p, "p", 0, false);
  AddRecorder(c, "c", 0, false);
  app.Frame(kFrame);
  Take();
  c.SetActive(false);
  EXPECT_EQ(Take(), (Steps{"c:disable"}));
  p.SetActive(false);
  EXPECT_EQ(Take(), (Steps{"p:disable"})) << "an already inactive child is not disabled twice";
  p.SetActive(true);
  // The child was switched off on its own account, so switching the parent on does not enable it.
  EXPECT_EQ(Take(), (Steps{"p:enable"}));
  EXPECT_FALSE(c.IsActiveInHierarchy());
  EXPECT_TRUE(p.IsActiveInHierarchy());
}

TEST_F(Lifecycle, ComponentLookupsRespectHierarchyAndActivity) {
  App app;
  SceneObject& root = SceneObject::Create("root");
  SceneObject& mid = SceneObject::Create("mid");
  SceneObject& leaf = SceneObject::Create("leaf");
  mid.GetTransform().SetParent(&root.GetTransform());
  leaf.GetTransform().SetParent(&mid.GetTransform());
  auto& top = AddRecorder(root, "top", 0, false);
  auto& low = AddRecorder(leaf, "low", 0, false);
  EXPECT_EQ(leaf.GetComponentInParent<test::Recorder>(), &low) << "own object first";
  // mid has no recorder itself, so the search climbs to root.
  EXPECT_EQ(mid.GetComponentInParent<test::Recorder>(), &top);
  EXPECT_EQ(mid.GetComponentInChildren<test::Recorder>(), &low);
  leaf.SetActive(false);
  EXPECT_EQ(mid.GetComponentInChildren<test::Recorder>(), nullptr);
  EXPECT_EQ(mid.GetComponentInChildren<test::Recorder>(true), &low);
  // Without the extra argument the inactive leaf is left out and only root's own recorder counts;
  // with it both do.
  EXPECT_EQ(root.GetComponentsInChildren<test::Recorder>().size(), 1u);
  EXPECT_EQ(root.GetComponentsInChildren<test::Recorder>(true).size(), 2u);
  root.SetTag("Player");
  EXPECT_EQ(FindWithTag("Player"), &root);
  EXPECT_EQ(FindWithTag("player"), nullptr) << "tags are case-sensitive";
}

TEST_F(Lifecycle, StateMovesThroughItsStages) {
  using Stage = ComponentLife::Stage;
  using First = ComponentLife::FirstActive;
  App app;
  SceneObject& o = SceneObject::Create("o");
  // Switched off before the recorder is added, so the component starts in the Waiting stage.
  o.SetActive(false);
  auto& rec = AddRecorder(o, "r", 0, false);
  EXPECT_EQ(rec.GetLife().GetStage(), Stage::Waiting);
  o.SetActive(true);
  EXPECT_EQ(rec.GetLife().GetStage(), Stage::Enabled);
  EXPECT_EQ(rec.GetLife().GetFirstActive(), First::Queued);
  rec.SetEnabled(false);
  // Disabling goes back to Created, not to Waiting: creation is never undone.
  EXPECT_EQ(rec.GetLife().GetStage(), Stage::Created);
  app.Frame(kFrame);
  // The frame found the queued entry disabled and dropped it without running the step, so enabling
  // must queue it again.
  EXPECT_EQ(rec.GetLife().GetFirstActive(), First::NotYet) << "a disabled component waits to be enabled again";
  rec.SetEnabled(true);
  app.Frame(kFrame);
  EXPECT_EQ(rec.GetLife().GetFirstActive(), First::Done);
  Destroy(rec);
  EXPECT_TRUE(rec.IsDestroyQueued());
  EXPECT_TRUE(rec.IsActiveAndEnabled()) << "runs until the end of the frame";
  Take();
  app.Frame(kFrame);
  EXPECT_EQ(Take(), (Steps{"r:disable", "r:destroy"}));
}

namespace {
// A scene-wide one-of-a-kind component: a second one destroys its own object when created.
class OneOfAKind : public test::Recorder {
 public:
  // Static, so it outlives each App; as a Ref it tests false once the object it names is
  // destroyed.
  static inline Ref<OneOfAKind> instance;
  // Copies as this class; building a plain Recorder would lose the duplicate check.
  std::unique_ptr<Component> CloneComponent() const override { return std::make_unique<OneOfAKind>(*this); }

 protected:
  void OnCreate() override {
    // Goes first, so the create note is written for the duplicate too.
    Recorder::OnCreate();
    if (instance && instance.Get() != this)
      Destroy(GetSceneObject());
    else
      instance = this;
  }
};

OneOfAKind& AddOneOfAKind(SceneObject& o, std::string label) {
  auto c = std::make_unique<OneOfAKind>();
  // Set before Attach, since creation can run inside that call and writes the label.
  c->label = std::move(label);
  return static_cast<OneOfAKind&>(o.Attach(std::move(c)));
}
}  // namespace

TEST_F(Lifecycle, DuplicateBuiltByASceneLoadIsGoneAtTheEndOfTheLoad) {
  // Clears whatever an earlier test may have left in the static.
  OneOfAKind::instance = nullptr;
  SceneLoader::Instance().Register("Main", [](Scene&) {
    AddOneOfAKind(SceneObject::Create("first"), "first");
    AddOneOfAKind(SceneObject::Create("second"), "second");
  });
  App app;
  ASSERT_TRUE(app.LoadScene("Main"));
  // The duplicate is only queued in its creation step, so it is still enabled before the end of
  // the load removes it.
  EXPECT_EQ(Take(), (Steps{"first:create", "first:enable", "second:create", "second:enable", "second:disable",
                           "second:destroy"}));
  EXPECT_EQ(FindByName("second"), nullptr);
  // Short frames: no physics step in this test.
  app.Frame(0.005f);
  EXPECT_EQ(Take(), (Steps{"first:first", "first:frame", "first:late"}))
      << "the duplicate gets no step of the next frame";
  // The same through a load requested during a frame.
  SceneLoader::LoadScene("Main");
  app.Frame(0.005f);
  Take();
  app.Frame(0.005f);
  // The new "first" survives because the old one went with its scene, leaving the static Ref
  // testing false.
  EXPECT_EQ(Take(), (Steps{"first:first", "first:frame", "first:late"}));
}

namespace {
// Destroys other objects at once, or loads a scene, in its frame step.
class Wrecker : public ComponentOf<Wrecker> {
 public:
  // Refs rather than pointers, so a victim that is already gone is skipped.
  std::vector<Ref<SceneObject>> victims;
  std::string loadScene;
  int order = 0;
  int ExecutionOrder() const override { return order; }
  void OnFrame() override {
    for (auto& v : victims)
      if (v) World::Current().DestroyNow(*v);
    // Emptied so that the destruction happens in one frame only.
    victims.clear();
    // Replaces the scene inside the step instead of waiting for a later point. The name must be
    // registered, because the builder is dereferenced directly.
    if (!loadScene.empty()) World::Current().LoadSceneNow(loadScene, -1, *SceneLoader::Instance().BuilderOf(loadScene));
    loadScene.clear();
  }
};
}  // namespace

namespace {
size_t Count(const Steps& steps, const std::string& step) {
  return static_cast<size_t>(std::count(steps.begin(), steps.end(), step));
}
}  // namespace

TEST_F(Lifecycle, DestroyingAtOnceDuringAStepStepsEveryOtherComponentOnce) {
  App app;
  // Created first and with the default key, so its step comes before those of the four others.
  auto& wrecker = SceneObject::Create("w").AddComponent<Wrecker>();
  std::vector<SceneObject*> others;
  for (const char* name : {"a", "b", "c", "d"}) {
    others.push_back(&SceneObject::Create(name));
    AddRecorder(*others.back(), name);
  }
  app.Frame(kFrame);
  Take();
  // The first two go during the wrecker's step; the two after them move up the list.
  wrecker.victims = {others[0], others[1]};
  // Together with the 1/60 s frame before it this passes 0.02 s, so physics notes appear as well,
  // even for a and b. The checks therefore count single steps instead of comparing the whole list.
  app.Frame(0.005f);
  Steps steps = Take();
  EXPECT_EQ(Count(steps, "a:frame") + Count(steps, "b:frame"), 0u);
  EXPECT_EQ(Count(steps, "c:frame"), 1u);
  EXPECT_EQ(Count(steps, "d:frame"), 1u);
  EXPECT_EQ(Count(steps, "d:late"), 1u);
  // The wrecker, c and d remain.
  EXPECT_EQ(World::Current().RunningComponentCount(), 3u);
  app.Frame(0.005f);
  EXPECT_EQ(Take(), (Steps{"c:frame", "d:frame", "c:late", "d:late"}));
}

TEST_F(Lifecycle, SceneLoadDuringAStepStepsEachKeptComponentOnce) {
  SceneLoader::Instance().Register("Next", [](Scene&) { AddRecorder(SceneObject::Create("fresh"), "fresh"); });
  App app;
  SceneObject& keeper = SceneObject::Create("keeper");
  auto& wrecker = keeper.AddComponent<Wrecker>();
  // Puts the wrecker ahead of "old" at key 0 and "kept" at key 1, so the load comes before either
  // has had its frame step.
  wrecker.order = -1;
  AddRecorder(SceneObject::Create("old"), "old");
  SceneObject& kept = SceneObject::Create("kept");
  AddRecorder(kept, "kept", 1);
  // The wrecker's own object must survive the load, since its step is still running.
  KeepAcrossLoads(keeper);
  KeepAcrossLoads(kept);
  // Short frames: no physics step in this test.
  app.Frame(0.005f);
  Take();
  wrecker.loadScene = "Next";
  app.Frame(0.005f);
  // "old" goes before its turn and "fresh" gets only its creation steps, while "kept" still has
  // its one frame step and one late step.
  EXPECT_EQ(Take(), (Steps{"old:disable", "old:destroy", "fresh:create", "fresh:enable", "kept:frame", "kept:late"}));
  app.Frame(0.005f);
  // From this frame on "fresh" takes part fully, ahead of "kept" because its key is lower.
  EXPECT_EQ(Take(), (Steps{"fresh:first", "fresh:frame", "kept:frame", "fresh:late", "kept:late"}));
}

namespace {
// Steps taken by classes that override them in different ways.
class PlainStep : public ComponentOf<PlainStep> {};
// Overrides a step but derives straight from Component, so it has no ComponentOf at its own level.
class FrameBase : public Component {
 protected:
  void OnFrame() override { test::Journal().push_back(GetSceneObject().GetName() + ":frame"); }
};
// Names FrameBase as its base; the override inherited from there must still be found.
class FromBase : public ComponentOf<FromBase, FrameBase> {};
class LateOnly : public ComponentOf<LateOnly> {
 public:
  void OnLateFrame() override { test::Journal().push_back(GetSceneObject().GetName() + ":late"); }
};
// Derived from a concrete class without a ComponentOf of its own.
class LateAndPhysics : public LateOnly {
 protected:
  void OnPhysicsStep() override { test::Journal().push_back(GetSceneObject().GetName() + ":physics"); }
};
}  // namespace

TEST_F(Lifecycle, EachStepReachesEveryClassThatOverridesItHoweverItIsDerived) {
  // The result tells which steps a class overrides: 0 for none, and an inherited override counts
  // like its own.
  EXPECT_EQ(PlainStep().OverriddenSteps(), 0);
  EXPECT_EQ(FromBase().OverriddenSteps(), Component::kFrameStep);
  EXPECT_EQ(LateOnly().OverriddenSteps(), Component::kLateFrameStep);
  App app;
  SceneObject::Create("plain").AddComponent<PlainStep>();
  SceneObject::Create("base").AddComponent<FromBase>();
  SceneObject::Create("late").AddComponent<LateOnly>();
  SceneObject& both = SceneObject::Create("both");
  both.Attach(std::make_unique<LateAndPhysics>());
  app.Frame(0.02f);
  // Each object appears only under the steps its class overrides. "late" comes before "both"
  // because it was created first.
  EXPECT_EQ(Take(), (Steps{"both:physics", "base:frame", "late:late", "both:late"}));
  // A component that overrides no step still counts as running.
  EXPECT_EQ(World::Current().RunningComponentCount(), 4u);
  Destroy(both);  // at the end of this frame
  app.Frame(0.02f);
  Take();
  app.Frame(0.02f);
  // A physics step is due in this frame too, but its one taker is gone.
  EXPECT_EQ(Take(), (Steps{"base:frame", "late:late"}));
  EXPECT_EQ(World::Current().RunningComponentCount(), 3u);
}

namespace {
struct CountingSystem : EngineSystem {
  int frames = 0;
  // Runs once for each App::Frame, so two frames give 2.
  void AfterFrame() override { ++frames; }
};
struct OtherSystem : EngineSystem {};
}  // namespace

// Systems belong to their App: a later App starts without them, whichever it makes first.
TEST(Systems, EachAppHasItsOwnSystemsFoundAgainByType) {
  {
    App first;
    // FindSystem only looks and gives null when there is none; System makes one on the first call
    // and returns the same one afterwards.
    EXPECT_EQ(first.FindSystem<CountingSystem>(), nullptr);
    CountingSystem& counting = first.System<CountingSystem>();
    EXPECT_EQ(&first.System<CountingSystem>(), &counting);
    EXPECT_EQ(first.FindSystem<OtherSystem>(), nullptr);
    first.Frame(1.0f / 60.0f);
    first.Frame(1.0f / 60.0f);
    EXPECT_EQ(counting.frames, 2);
  }
  App second;
  // Made first here, where CountingSystem was first in the other App, so a lookup that went by
  // order of creation would confuse the two.
  OtherSystem& other = second.System<OtherSystem>();
  EXPECT_EQ(second.FindSystem<OtherSystem>(), &other);
  EXPECT_EQ(second.FindSystem<CountingSystem>(), nullptr) << "the first App's system went with it";
  // A newly made system: its count starts at 0, not at the 2 reached in the first App.
  EXPECT_EQ(second.System<CountingSystem>().frames, 0);
}
