/*
 * Tests a tutorial whose steps end one after another as a truck enters their trigger volumes or,
 * for the first step, when the truck is full. Make builds the steps and the truck, DriveTo moves
 * the truck through the physics frames, and Shown reads back which step is on display. One count
 * of passed steps drives it all: it is the index of the step being shown, and it is also what gets
 * saved and loaded. A test has to call Make before it uses the tutorial or the truck.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/runtime/JsonRecord.h"
#include "engine/runtime/Log.h"
#include "engine/scene/App.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/core/Tags.h"
#include "game/progression/TruckTutorial.h"

using namespace engine;

namespace {

// Three steps whose trigger volumes lie along the x axis (step 1's first on the
// way), and a kinematic truck tagged "Player" that the test drives along it.
class Tutorial : public ::testing::Test {
 protected:
  // The second step lies nearer to the truck's start than the first, so the truck can reach a
  // later step's volume too early.
  static constexpr float kStepX[3] = {10.0f, 5.0f, 15.0f};

  void SetUp() override {
    Log::SetPrinting(false);
    app = std::make_unique<App>();
  }
  void TearDown() override { app.reset(); }
  void Make(bool firstByEnter = true, int savedCount = 0) {
    app->GetWorld().HoldLifecycle();
    tutorial = &SceneObject::Create("Tutorial").AddComponent<TruckTutorial>();
    // Written while creation is held back, so the tutorial finds the saved count when it starts.
    tutorial->tutorialData.tutorialPassed = savedCount;
    for (int i = 0; i < 3; ++i) {
      TruckTutorial::TutorialItem step;
      step.tutObject = &SceneObject::Create("Hint");
      SceneObject& volume = SceneObject::Create("StepVolume");
      volume.GetTransform().SetPosition(Vec3(kStepX[i], 0, 0));
      BoxCollider& box = volume.AddComponent<BoxCollider>();
      box.SetSize(Vec3(2.0f));
      box.SetTrigger(true);
      HitDetector& detector = volume.AddComponent<HitDetector>();
      detector._tagFilter = "Player";
      step.detector = &detector;
      // Only the first step can be set to ignore its volume; the others are always ended by
      // entering.
      step.IsTriggerByEnter = i > 0 || firstByEnter;
      tutorial->tutorialObjs.push_back(step);
    }
    truck = &SceneObject::Create("Truck");
    truck->SetTag(tags::Player);
    truck->AddComponent<PhysicsBody>().SetKinematic(true);
    truck->AddComponent<BoxCollider>().SetSize(Vec3(1.0f));
    // Starts far from each volume. A volume reaches 1 and the truck 0.5 to either side, so they
    // touch only when their centres are within 1.5.
    truck->GetTransform().SetPosition(Vec3(-20, 0, 0));
    app->GetWorld().ReleaseLifecycle(true);
    Frames(2);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->Frame(0.02f);
  }
  // Drives the truck to x over a few physics steps and waits there a moment.
  void DriveTo(float x) {
    const Vec3 from = truck->GetTransform().GetPosition();
    // Ten small moves with a frame after each, since one jump would skip the places between. The
    // truck then rests at x, so a hit there doesn't depend on catching it in passing.
    for (int i = 1; i <= 10; ++i) {
      truck->GetTransform().SetPosition(from + (Vec3(x, 0, 0) - from) * (static_cast<float>(i) / 10.0f));
      Frames(1);
    }
    Frames(3);
  }
  // Which steps show their hint, and whether hint and volume agree.
  std::vector<bool> Shown() const {
    std::vector<bool> out;
    for (const auto& step : tutorial->tutorialObjs) {
      // A step's hint and volume must be switched together: a volume left on without its hint
      // could end a step nobody sees.
      EXPECT_EQ(step.tutObject->IsActiveSelf(), step.detector->GetSceneObject().IsActiveSelf());
      out.push_back(step.tutObject->IsActiveSelf());
    }
    return out;
  }

  std::unique_ptr<App> app;
  TruckTutorial* tutorial = nullptr;
  SceneObject* truck = nullptr;
};

using Shows = std::vector<bool>;

}  // namespace

TEST_F(Tutorial, EachStepEndsWhenTheTruckReachesItsVolume) {
  Make();
  EXPECT_EQ(Shown(), (Shows{true, false, false}));
  // Stops at 5, well short of the first volume at 10, so only the second step's volume is tried
  // here.
  DriveTo(kStepX[1]);
  EXPECT_EQ(tutorial->TutorialPass(), 0) << "a later step's volume is off and ends nothing";
  DriveTo(kStepX[0]);
  EXPECT_EQ(tutorial->TutorialPass(), 1);
  EXPECT_EQ(Shown(), (Shows{false, true, false}));
  // The same place now counts, because the second step has become the current one.
  DriveTo(kStepX[1]);
  EXPECT_EQ(Shown(), (Shows{false, false, true}));
  DriveTo(kStepX[2]);
  EXPECT_EQ(tutorial->TutorialPass(), 3);
  EXPECT_TRUE(tutorial->IsAllTutorialsRun());
  EXPECT_EQ(Shown(), (Shows{false, false, false}));
  EXPECT_EQ(ToJson(tutorial->tutorialData), R"({"tutorialPassed":3})");

  // Leaves and comes back, so that the truck would enter the last volume anew if it were still on.
  DriveTo(-20.0f);
  DriveTo(kStepX[2]);
  EXPECT_EQ(tutorial->TutorialPass(), 3) << "nothing counts past the last step";
}

TEST_F(Tutorial, OnlyTheFilteredTagEndsAStep) {
  Make();
  // Differs from the filter only in its first letter, so the comparison must respect case.
  truck->SetTag("player");
  DriveTo(kStepX[0]);
  EXPECT_EQ(tutorial->TutorialPass(), 0);
}

TEST_F(Tutorial, AFullLoadEndsOnlyTheFirstStep) {
  Make();
  tutorial->OnFullCapacity(false);
  EXPECT_EQ(tutorial->TutorialPass(), 0);
  tutorial->OnFullCapacity(true);
  EXPECT_EQ(tutorial->TutorialPass(), 1);
  EXPECT_EQ(Shown(), (Shows{false, true, false}));
  tutorial->OnFullCapacity(true);
  EXPECT_EQ(tutorial->TutorialPass(), 1) << "a later full load changes nothing";
}

TEST_F(Tutorial, AFirstStepNotEndedByItsVolumeWaitsForAFullLoad) {
  Make(/*firstByEnter=*/false);
  DriveTo(kStepX[0]);
  // The truck stands in the volume, yet only the full load may end this step.
  EXPECT_EQ(tutorial->TutorialPass(), 0);
  tutorial->OnFullCapacity(true);
  EXPECT_EQ(tutorial->TutorialPass(), 1);
}

TEST_F(Tutorial, ASavedCountShowsItsStepOrNothing) {
  struct Case {
    int saved;
    Shows shown;
  };
  // The counts cover a step in the middle, the very start, exactly all three steps, and a number
  // beyond them: 7 is kept as 3.
  for (const Case& c : {Case{2, {false, false, true}}, Case{0, {true, false, false}}, Case{3, {false, false, false}},
                        Case{7, {false, false, false}}}) {
    SCOPED_TRACE(c.saved);
    // Each count gets a fresh app, so no progress carries over from the case before.
    TearDown();
    SetUp();
    Make();
    DriveTo(kStepX[0]);  // some progress made before the load
    TruckTutorial::TutorialData loaded;
    // The doubled braces are fmt's way to write a literal brace; the inner pair takes the count.
    ASSERT_TRUE(FromJson(fmt::format(R"({{"tutorialPassed":{}}})", c.saved), loaded));
    std::string why;
    EXPECT_TRUE(tutorial->IsValidTutorialData(loaded, why));
    tutorial->SetTutorialData(loaded);
    // Checked before another frame runs. The truck still stands at 10, so with a saved 0 the first
    // step's volume is on again right under it and could end the step at once.
    EXPECT_EQ(Shown(), c.shown);
    // Past the last step reads as all done, and is kept as the step count.
    EXPECT_EQ(tutorial->TutorialPass(), std::min(c.saved, 3));
  }
}

TEST_F(Tutorial, ASavedCountAtTheStartIsShownWhenFirstActive) {
  Make(true, 2);
  // Two steps passed means that the third, at index 2, is the one to show.
  EXPECT_EQ(Shown(), (Shows{false, false, true}));
  DriveTo(kStepX[2]);
  EXPECT_TRUE(tutorial->IsAllTutorialsRun());
}

TEST_F(Tutorial, ANegativeCountIsRefusedAndShowsNothing) {
  Make();
  std::string why;
  EXPECT_FALSE(tutorial->IsValidTutorialData({-1}, why));
  EXPECT_NE(why.find("tutorialPassed is -1"), std::string::npos) << why;
  // SetTutorialData doesn't refuse the count itself, so a caller has to ask IsValidTutorialData
  // first. A count of -1 matches no step: no hint shows, and a full load doesn't move it on.
  tutorial->SetTutorialData({-1});
  EXPECT_EQ(Shown(), (Shows{false, false, false}));
  tutorial->OnFullCapacity(true);
  EXPECT_EQ(tutorial->TutorialPass(), -1);
}

TEST_F(Tutorial, WritingTheCountShowsTheStepAtTheNewIndex) {
  Make();
  tutorial->SetTutorialPass(1);
  EXPECT_TRUE(tutorial->tutorialObjs[1].tutObject->IsActiveSelf());
}
