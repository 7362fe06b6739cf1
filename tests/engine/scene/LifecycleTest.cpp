#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/runtime/Time.h"
#include "engine/scene/World.h"

using namespace engine;
using test::AddRecorder;
using test::Journal;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    Journal().clear();
    SceneLoader::Instance().Clear();
  }
  std::vector<std::string> Take() {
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
  app.Frame(0.01f);
  EXPECT_EQ(Take(), (Steps{"a:frame", "a:late"}));
  Destroy(o);
  EXPECT_TRUE(Take().empty()) << "destroy waits for the end of the frame";
  app.Frame(0.01f);
  EXPECT_EQ(Take(), (Steps{"a:physics", "a:frame", "a:late", "a:disable", "a:destroy"}));
}

TEST_F(Lifecycle, SceneLoadRunsCreationInExecutionOrderThenFirstActive) {
  SceneLoader::Instance().Register("Main", [](Scene&) {
    SceneObject& a = SceneObject::Create("a");
    AddRecorder(a, "late", 10, false);
    SceneObject& b = SceneObject::Create("b");
    AddRecorder(b, "early", -100, false);
    AddRecorder(b, "mid", 0, false);
  });
  App app;
  ASSERT_TRUE(app.LoadScene("Main"));
  EXPECT_EQ(Take(), (Steps{"early:create", "early:enable", "mid:create", "mid:enable", "late:create", "late:enable"}));
  app.Frame(kFrame);
  EXPECT_EQ(Take(), (Steps{"early:first", "mid:first", "late:first"}));
}

TEST_F(Lifecycle, FrameStepsFollowOrderKeysThenCreationOrder) {
  App app;
  SceneObject& o = SceneObject::Create("o");
  AddRecorder(o, "b", 5);
  AddRecorder(o, "a", -5);
  AddRecorder(o, "c", 5);
  app.Frame(0.005f);
  Take();
  app.Frame(0.005f);
  EXPECT_EQ(Take(), (Steps{"a:frame", "b:frame", "c:frame", "a:late", "b:late", "c:late"}));
}

namespace {
// Creates another object with a recorder during its frame step.
class Spawner : public ComponentOf<Spawner> {
 public:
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
  child.transform().SetParent(&parent.transform());
  parent.SetActive(false);
  AddRecorder(child, "c", 0, false);
  app.Frame(kFrame);
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(child.activeInHierarchy());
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
  auto r = std::make_unique<test::Recorder>();
  r->label = "r";
  r->recordFrames = false;
  r->SetEnabled(false);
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
  float before = Time::time();
  for (int i = 0; i < 10; ++i) app.Frame(kFrame);
  auto steps = Take();
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "a:physics"), 0);
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "a:frame"), 10);
  EXPECT_EQ(Time::time(), before);
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_NEAR(Time::unscaledDeltaTime(), kFrame, 1e-7);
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
  EXPECT_NEAR(Time::deltaTime(), Time::maximumDeltaTime(), 1e-6);
}

TEST_F(Lifecycle, DeactivationDisablesWholeSubtreeAndActivationReenables) {
  App app;
  SceneObject& p = SceneObject::Create("p");
  SceneObject& c = SceneObject::Create("c");
  c.transform().SetParent(&p.transform());
  AddRecorder(p, "p", 0, false);
  AddRecorder(c, "c", 0, false);
  app.Frame(kFrame);
  Take();
  c.SetActive(false);
  EXPECT_EQ(Take(), (Steps{"c:disable"}));
  p.SetActive(false);
  EXPECT_EQ(Take(), (Steps{"p:disable"})) << "an already inactive child is not disabled twice";
  p.SetActive(true);
  EXPECT_EQ(Take(), (Steps{"p:enable"}));
  EXPECT_FALSE(c.activeInHierarchy());
  EXPECT_TRUE(p.activeInHierarchy());
}

TEST_F(Lifecycle, ComponentLookupsRespectHierarchyAndActivity) {
  App app;
  SceneObject& root = SceneObject::Create("root");
  SceneObject& mid = SceneObject::Create("mid");
  SceneObject& leaf = SceneObject::Create("leaf");
  mid.transform().SetParent(&root.transform());
  leaf.transform().SetParent(&mid.transform());
  auto& top = AddRecorder(root, "top", 0, false);
  auto& low = AddRecorder(leaf, "low", 0, false);
  EXPECT_EQ(leaf.GetComponentInParent<test::Recorder>(), &low) << "own object first";
  EXPECT_EQ(mid.GetComponentInParent<test::Recorder>(), &top);
  EXPECT_EQ(mid.GetComponentInChildren<test::Recorder>(), &low);
  leaf.SetActive(false);
  EXPECT_EQ(mid.GetComponentInChildren<test::Recorder>(), nullptr);
  EXPECT_EQ(mid.GetComponentInChildren<test::Recorder>(true), &low);
  EXPECT_EQ(root.GetComponentsInChildren<test::Recorder>().size(), 1u);
  EXPECT_EQ(root.GetComponentsInChildren<test::Recorder>(true).size(), 2u);
  root.SetTag("Player");
  EXPECT_EQ(FindWithTag("Player"), &root);
  EXPECT_EQ(FindWithTag("player"), nullptr) << "tags are case-sensitive";
}
