/*
 * Tests the start-up work of GameManager and its reactions to application events and keys. A truck
 * scene is loaded into a fresh App, frames are stepped, and results are read from the singletons,
 * the global clock settings or captured log lines. Timing matters throughout: the saved game is
 * loaded 0.15 seconds into the scene, so tests that save or pause first run past that moment.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "TruckScene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/runtime/Time.h"

using namespace core_test;

namespace {
// Reads what the bootstrap had published when it was created.
class Reader : public engine::ComponentOf<Reader> {
 public:
  // A negative start value cannot be mistaken for a tuned speed, so it marks that no manager was
  // found at creation.
  float seenSpeed = -1;
  bool sawManager = false;

 protected:
  void OnCreate() override {
    if (GameManager* gm = GameManager::Instance()) sawManager = true, seenSpeed = gm->truckSpeed;
  }
};
// Runs where canvases and joysticks run, ahead of ordinary game code.
class UiReader : public engine::ComponentOf<UiReader, Reader> {
 protected:
  // OnCreate is inherited from Reader, so both classes take the same reading and differ only in
  // when they run.
  int ExecutionOrder() const override { return engine::execution_order::kUi; }
};
}  // namespace

class Bootstrap : public CoreTest {
 protected:
  // One tap of `key`, seen over the next two frames.
  static void Tap(engine::App& app, engine::ScriptedInput& input, engine::Key key) {
    // The tap is stamped at time 0, so it is already due when the next frame reads the input.
    engine::ScriptEvent e;
    e.at = 0;
    e.kind = engine::ScriptEvent::Kind::KeyTap;
    e.key = key;
    input.Add(e);
    app.Frame(1.0f / 60.0f);
    app.Frame(1.0f / 60.0f);
  }
};

TEST_F(Bootstrap, RunsFirstAndHandsOutTheTuningData) {
  engine::SceneLoader::Instance().Clear();
  Reader* reader = nullptr;
  UiReader* uiReader = nullptr;
  engine::SceneLoader::Instance().Register("WoodCollect", [&](engine::Scene&) {
    // Both readers are created before the manager. If creation order alone decided who runs first,
    // they would find no instance; they see one only because the manager's execution order puts it
    // ahead.
    reader = &engine::SceneObject::Create("reader").AddComponent<Reader>();
    uiReader = &engine::SceneObject::Create("ui reader").AddComponent<UiReader>();
    BuildTruckScene(/*gmLast=*/true);
  });
  engine::App app;
  ASSERT_TRUE(app.LoadScene("WoodCollect"));
  const DataSettings& d = *DataSettings::Instance();
  ASSERT_TRUE(reader->sawManager) << "the bootstrap's creation step ran before the others'";
  EXPECT_EQ(reader->seenSpeed, d.truckSpeed);
  ASSERT_TRUE(uiReader->sawManager) << "and before the UI's, which runs ahead of game code";
  EXPECT_EQ(uiReader->seenSpeed, d.truckSpeed);
  GameManager& gm = *GameManager::Instance();
  EXPECT_EQ(engine::Time::GetTargetFrameRate(), 60);
  EXPECT_EQ(gm.workerSpeed, d.workerMoveSpeed);
  EXPECT_EQ(gm.workerDamage, d.baseWorkerDamage);
  EXPECT_EQ(gm.truckRadius, d.truckRadius);
  // The resource index follows a fixed order: 0 and 1 are the two wood levels, 2 is stone.
  ASSERT_EQ(gm.resDatas.size(), 3u);
  EXPECT_EQ(gm.GetRes(0).maxHp, d.woodRes_lvl_1.maxHp);
  EXPECT_EQ(gm.GetRes(1).maxHp, d.woodRes_lvl_2.maxHp);
  EXPECT_EQ(gm.GetRes(2).maxHp, d.stoneRes_lvl_1.maxHp);
  EXPECT_EQ(CurrencyById("coin")->Amount(), d.initCoin);
  EXPECT_EQ(CurrencyById("wood_currency")->Max(), d.capacity.baseValue);
  EXPECT_EQ(CurrencyById("rock_currency")->Max(), d.capacity.baseValue);
  EXPECT_EQ(Truck::Instance()->GetAttribute(Truck::TruckAttributeType::Capacity)->GetValue(), d.capacity.baseValue);
  // The cost list counts from zero, so index 2 holds the costs of tier 3.
  EXPECT_EQ(LandManager::Instance()->_landCosts->at(2).baseCost, d.land_tier_3.baseCost);
}

TEST_F(Bootstrap, StartLoadIsClampedByTheAssetsMaxBeforeTheCapacityApplies) {
  auto* d = DataSettings::Instance();
  // Changed before the scene loads, because the bootstrap reads the start amounts while the scene
  // is being created.
  d->initWood = 50;  // more than the wood asset's max of 8
  RegisterTruckScene();
  engine::App app;
  app.LoadScene("WoodCollect");
  EXPECT_EQ(CurrencyById("wood_currency")->Amount(), 8);
}

TEST_F(Bootstrap, LoadsTheSave015SecondsLater) {
  RegisterTruckScene();
  engine::App app;
  app.LoadScene("WoodCollect");
  // Two steps of 0.1 seconds straddle the delay: at 0.1 the load must not have begun, at 0.2 it
  // must have run once.
  engine::LogCapture log;
  RunSeconds(app, 0.1f);
  EXPECT_EQ(log.Count("Start Load Save!"), 0);
  RunSeconds(app, 0.1f);
  EXPECT_EQ(log.Count("Start Load Save!"), 1);
}

TEST_F(Bootstrap, PauseSavesResumeDoesNotLoadAndQuitSaves) {
  RegisterTruckScene();
  engine::App app;
  app.LoadScene("WoodCollect");
  // Lets the delayed load finish before the log capture opens, so a load line counted after
  // resuming could only come from the resume.
  RunSeconds(app, 0.3f);
  engine::LogCapture log;
  app.Pause(true);
  EXPECT_EQ(log.Count("Save succeeds!"), 1);
  EXPECT_TRUE(fs::exists(dataDir / "SaveData.json"));
  app.Pause(false);
  EXPECT_EQ(log.Count("Start Load Save!"), 0);
  app.Quit();
  // The capture is still the same one, so 2 means one save from the pause and one from the quit.
  EXPECT_EQ(log.Count("Save succeeds!"), 2);
}

TEST_F(Bootstrap, TimeScaleKeysInDevelopmentBuilds) {
  engine::BuildInfo::SetDevelopment(true);
  RegisterTruckScene();
  engine::App app;
  engine::ScriptedInput input;
  app.SetInputSource(&input);
  app.LoadScene("WoodCollect");
  auto press = [&](engine::Key k) { Tap(app, input, k); };
  // Each W adds 0.5 to a scale that starts at 1. The fifth press would give 3.5, but the scale
  // stops at 3.
  const float expected[] = {1.5f, 2.0f, 2.5f, 3.0f, 3.0f};
  for (float e : expected) {
    press(engine::Key::W);
    EXPECT_FLOAT_EQ(engine::Time::GetTimeScale(), e);
  }
  press(engine::Key::Q);
  EXPECT_FLOAT_EQ(engine::Time::GetTimeScale(), 1.0f);
  // The delayed load must be over before S is pressed, and S must come before L so that there is a
  // file to load.
  RunSeconds(app, 0.2f);
  engine::LogCapture log;
  press(engine::Key::S);
  EXPECT_EQ(log.Count("Save succeeds!"), 1);
  press(engine::Key::L);
  EXPECT_EQ(log.Count("Load Succeeds!"), 1);
}

TEST_F(Bootstrap, NoTestingKeysInReleaseBuilds) {
  engine::BuildInfo::SetDevelopment(false);
  RegisterTruckScene();
  engine::App app;
  engine::ScriptedInput input;
  app.SetInputSource(&input);
  app.LoadScene("WoodCollect");
  RunSeconds(app, 0.2f);
  engine::LogCapture log;
  // The same keys would give a scale of 1.5 and one save in a development build; here neither may
  // happen.
  for (engine::Key k : {engine::Key::W, engine::Key::S}) Tap(app, input, k);
  EXPECT_FLOAT_EQ(engine::Time::GetTimeScale(), 1.0f);
  EXPECT_EQ(log.Count("Save succeeds!"), 0);
}
