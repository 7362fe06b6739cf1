/*
 * Loads small scenes through the SceneLoader and checks what GameManager does as their bootstrap:
 * handing out the tuning data, starting the delayed load, saving on pause and quit, and answering
 * the development keys. A scene is registered first and loaded afterwards, and its builder creates
 * the objects during LoadScene. The results are then read from singletons, currency assets, the
 * global time scale and captured log lines. Tests that count log lines open the capture only once
 * the lines they don't want have gone by.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "TruckScene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/runtime/Time.h"
#include "game/wallet/CurrencyIds.h"

using namespace core_test;

namespace {
// Reads what the bootstrap had published when it was created.
class Reader : public engine::ComponentOf<Reader> {
 public:
  // Stays at -1 when no manager was found, a value no tuning file here gives.
  float seenSpeed = -1;
  bool sawManager = false;

 protected:
  void OnCreate() override {
    // The comma joins both assignments under the one if, so the speed is read only when a manager
    // exists.
    if (GameManager* gm = GameManager::Instance()) sawManager = true, seenSpeed = gm->truckSpeed;
  }
};
// Runs where canvases and joysticks run, ahead of ordinary game code.
class UiReader : public engine::ComponentOf<UiReader, Reader> {
 protected:
  int ExecutionOrder() const override { return engine::execution_order::kUi; }
};
}  // namespace

class Bootstrap : public CoreTest {
 protected:
  // One tap of `key`, seen over the next two frames.
  static void Tap(engine::App& app, engine::ScriptedInput& input, engine::Key key) {
    // The event is due at time 0, so it is delivered as soon as the input is next polled. Two
    // frames are run so that the press has been handled before the caller looks at the result.
    engine::ScriptEvent e;
    e.at = 0;
    e.kind = engine::ScriptEvent::Kind::KeyTap;
    e.key = key;
    input.Add(e);
    app.Frame(1.0f / 60.0f);
    app.Frame(1.0f / 60.0f);
  }
};

// With a tuning file whose every value is its own, each value lands where it belongs.
TEST_F(Bootstrap, RunsFirstAndHandsOutTheTuningData) {
  UseDistinctSettings();
  engine::SceneLoader::Instance().Clear();
  Reader* reader = nullptr;
  UiReader* uiReader = nullptr;
  engine::SceneLoader::Instance().Register("WoodCollect", [&](engine::Scene&) {
    // Both readers are created before BuildTruckScene adds the manager. They can see it in
    // OnCreate only if creation steps follow execution order rather than the order in which
    // objects were made.
    reader = &engine::SceneObject::Create("reader").AddComponent<Reader>();
    uiReader = &engine::SceneObject::Create("ui reader").AddComponent<UiReader>();
    BuildTruckScene(/*gmLast=*/true);
  });
  engine::App app;
  ASSERT_TRUE(app.LoadScene("WoodCollect"));
  const DataSettings& d = *DataSettings::Instance();
  ASSERT_TRUE(reader->sawManager) << "the bootstrap's creation step ran before the others'";
  // Exact comparison works here because 9.25, like the other fractions in this test, has an exact
  // binary float value.
  EXPECT_EQ(reader->seenSpeed, 9.25f);
  ASSERT_TRUE(uiReader->sawManager) << "and before the UI's, which runs ahead of game code";
  EXPECT_EQ(uiReader->seenSpeed, 9.25f);
  GameManager& gm = *GameManager::Instance();
  EXPECT_EQ(engine::Time::GetTargetFrameRate(), 60);
  EXPECT_EQ(gm.truckSpeed, 9.25f);
  EXPECT_EQ(gm.workerSpeed, 3.75f);
  EXPECT_EQ(gm.workerDamage, 23);
  EXPECT_EQ(gm.truckRadius, 6.5f);
  ASSERT_EQ(gm.resDatas.size(), 3u);
  const DataSettings::Res levels[] = {{61, 13, 21.5f}, {126, 9, 31.25f}, {205, 8, 41.75f}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(gm.GetRes(i).maxHp, levels[i].maxHp);
    EXPECT_EQ(gm.GetRes(i).dropAmount, levels[i].dropAmount);
    EXPECT_EQ(gm.GetRes(i).respawnTime, levels[i].respawnTime);
  }
  EXPECT_EQ(CurrencyById(currency_ids::Coin)->Amount(), 41);
  EXPECT_EQ(CurrencyById(currency_ids::Wood)->Amount(), 2);
  EXPECT_EQ(CurrencyById(currency_ids::Rock)->Amount(), 3);
  // The load caps equal the truck's Capacity value, checked two lines below: the attribute sets
  // the maximum of both wood and rock.
  EXPECT_EQ(CurrencyById(currency_ids::Wood)->Max(), 10);
  EXPECT_EQ(CurrencyById(currency_ids::Rock)->Max(), 10);
  EXPECT_EQ(Truck::Instance()->GetAttribute(Truck::TruckAttributeType::Capacity)->GetValue(), 10);
  // The shop rows each take their own record.
  const UpgradeShopUI* rows[] = {gm.moveSpeedUpgradeShopUI.Get(), gm.capacityUpgradeShopUI.Get(),
                                 gm.workerAmountUpgradeShopUI.Get(), gm.toolUpgradeShopUI.Get()};
  const DataSettings::UpgradeCost* records[] = {&d.moveSpeed, &d.capacity, &d.workerAmount, &d.tool};
  const int maxLevels[] = {4, 7, 15, 19};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // Compares addresses, not contents: each row must point at its own record inside DataSettings,
    // so two swapped rows fail even if their costs were alike.
    EXPECT_EQ(rows[i]->_upgradeCost, records[i]);
    EXPECT_EQ(rows[i]->_maxLevel, maxLevels[i]);
  }
  // The five land prices, in tier order.
  const std::optional<std::vector<DataSettings::LandCost>>& costs = LandManager::Instance()->_landCosts;
  // Both the optional and the size are asserted, because the loop below dereferences and indexes
  // without checking again.
  ASSERT_TRUE(costs && costs->size() == 5u);
  const int base[] = {37, 134, 310, 720, 1530}, step[] = {12, 31, 64, 125, 255};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ((*costs)[i].baseCost, base[i]) << "tier " << i + 1;
    EXPECT_EQ((*costs)[i].costIncrement, step[i]) << "tier " << i + 1;
  }
}

TEST_F(Bootstrap, StartLoadIsClampedByTheAssetsMaxBeforeTheCapacityApplies) {
  auto* d = DataSettings::Instance();
  d->initWood = 50;  // more than the wood asset's max of 8
  RegisterTruckScene();
  engine::App app;
  // No frame is run: the starting amounts are already in place when LoadScene returns.
  app.LoadScene("WoodCollect");
  EXPECT_EQ(CurrencyById(currency_ids::Wood)->Amount(), 8);
}

TEST_F(Bootstrap, LoadsTheSave015SecondsLater) {
  RegisterTruckScene();
  engine::App app;
  app.LoadScene("WoodCollect");
  engine::LogCapture log;
  // The delay is 0.15 s, so 0.1 s falls short of it and the next 0.1 s, 0.2 s in total, passes it.
  RunSeconds(app, 0.1f);
  EXPECT_EQ(log.Count("Start Load Save!"), 0);
  RunSeconds(app, 0.1f);
  EXPECT_EQ(log.Count("Start Load Save!"), 1);
}

TEST_F(Bootstrap, PauseSavesResumeDoesNotLoadAndQuitSaves) {
  RegisterTruckScene();
  engine::App app;
  app.LoadScene("WoodCollect");
  // Gets past the delayed load, so its "Start Load Save!" line is not in the capture and any such
  // line after the resume would come from the resume.
  RunSeconds(app, 0.3f);
  engine::LogCapture log;
  app.Pause(true);
  EXPECT_EQ(log.Count("Save succeeds!"), 1);
  EXPECT_TRUE(fs::exists(dataDir / "SaveData.json"));
  app.Pause(false);
  EXPECT_EQ(log.Count("Start Load Save!"), 0);
  app.Quit();
  // The count runs on from the pause, so 2 means that quitting added one more save.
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
  // Each press of W adds 0.5 to a scale that starts at 1. The fifth press repeats 3.0 to show that
  // the scale stops there.
  const float expected[] = {1.5f, 2.0f, 2.5f, 3.0f, 3.0f};
  for (float e : expected) {
    press(engine::Key::W);
    EXPECT_FLOAT_EQ(engine::Time::GetTimeScale(), e);
  }
  press(engine::Key::Q);
  EXPECT_FLOAT_EQ(engine::Time::GetTimeScale(), 1.0f);
  RunSeconds(app, 0.2f);
  engine::LogCapture log;
  press(engine::Key::S);
  EXPECT_EQ(log.Count("Save succeeds!"), 1);
  // L comes after S because it needs the file S has just written; a load that finds no file logs
  // no success.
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
  // The delayed load is over by now, so the missing save line cannot be put down to S having come
  // too early.
  RunSeconds(app, 0.2f);
  engine::LogCapture log;
  for (engine::Key k : {engine::Key::W, engine::Key::S}) Tap(app, input, k);
  EXPECT_FLOAT_EQ(engine::Time::GetTimeScale(), 1.0f);
  EXPECT_EQ(log.Count("Save succeeds!"), 0);
}

// The truck's parts read the tuning the bootstrap was given, through DataSettings::InForce.
TEST_F(Bootstrap, TheTuningInForceIsTheBootstrapsWhileItLives) {
  engine::App app;
  // Both settings hold the same values, so only their addresses can tell which one is in force.
  DataSettings mine = DataSettings::SafeValues();
  DataSettings other = DataSettings::SafeValues();
  GameManager* gm = nullptr;
  engine::SceneLoader::Instance().Clear();
  engine::SceneLoader::Instance().Register("Tuned", [&](engine::Scene&) {
    gm = &engine::SceneObject::Create("GameManager").AddComponent<GameManager>();
    gm->dataSettings = &mine;
    engine::SceneObject::Create("Second").AddComponent<GameManager>().dataSettings = &other;
  });
  ASSERT_TRUE(app.LoadScene("Tuned"));
  app.Frame(1.0f / 60.0f);
  EXPECT_EQ(&DataSettings::InForce(), &mine) << "the duplicate, destroyed, hands nothing in and takes nothing back";
  engine::Destroy(gm->GetSceneObject());
  // Destroy is given a frame to take effect before the settings in force are looked up again.
  app.Frame(1.0f / 60.0f);
  EXPECT_NE(&DataSettings::InForce(), &mine) << "a destroyed bootstrap's tuning is no longer in force";
}
