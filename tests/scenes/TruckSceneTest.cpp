// The truck game played whole, headless: a new player's opening through a timeline
// of joystick input, the save it leaves and the next start that reads it; and the
// bot playing on its own for a while.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/input/ScriptedInput.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/StateReport.h"
#include "engine/runtime/Time.h"
#include "engine/scene/App.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "game/land/LandBuySlot.h"
#include "game/land/LandManager.h"
#include "game/progression/TruckTutorial.h"
#include "game/truck/Truck.h"
#include "game/truck/WoodCollectorSpawner.h"
#include "game/wallet/Currency.h"
#include "game/wallet/CurrencyDB.h"
#include "game/wallet/CurrencyIds.h"
#include "scenes/Scenes.h"
#include "scenes/truck/TruckParts.h"
#include "scenes/truck/TruckSceneState.h"
#include "tests/scenes/SceneTest.h"
#include "tests/scenes/TruckDrive.h"

namespace {

using engine::Vec2;
using engine::Vec3;
namespace truck = islehaul::truck;

// Gives -1 when the currency database does not exist or has no such id, so a missing currency
// cannot pass for an empty one: a wait for `Amount(...) == 0` then times out instead of
// succeeding.
int Amount(const char* id) {
  Currency* c = CurrencyDB::Instance() ? CurrencyDB::Instance()->GetCurrencyByID(id) : nullptr;
  return c ? c->Amount() : -1;
}

class TruckScene : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetPrinting(false);
    dataDir = std::filesystem::temp_directory_path() /
              ("islehaul-truck-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    engine::DataFolder::SetOverride(dataDir);
    engine::AssetStore::SetRoot(GAME_ASSETS_DIR);
    engine::AssetStore::ResetForTests();
    engine::SceneLoader::Instance().Clear();
    islehaul::RegisterScenes();
    truck::TruckSceneState::ResetTally();
    log = std::make_unique<engine::LogCapture>();
  }
  void TearDown() override {
    ExpectNoFailedTaps(app.get());
    islehaul::Launch().bot = false;
    app.reset();
    log.reset();
    engine::AssetStore::ResetForTests();
    engine::AssetStore::SetRoot({});
    std::filesystem::remove_all(dataDir);
  }

  double Now() const { return engine::Time::GetUnscaledTimeAsDouble(); }
  void Run(double seconds) {
    // Without the small slack, a clock left a rounding error short of the end would run one more
    // frame. A quarter second is 15 frames.
    const double end = Now() + seconds;
    while (Now() + 1e-9 < end) app->Frame(1.0f / 60.0f);
  }
  // Runs until `done` holds; false after `limit` seconds without.
  bool RunUntil(const std::function<bool()>& done, double limit) {
    const double end = Now() + limit;
    while (Now() < end) {
      // Tested before each frame, so a condition that already holds costs no time; the call after
      // the loop covers the frame that reached the limit.
      if (done()) return true;
      app->Frame(1.0f / 60.0f);
    }
    return done();
  }
  std::string Active() { return app->GetWorld().GetActiveScene().GetName(); }
  // The tile the tutorial points at, found by where it lies (platform names carry
  // their state).
  static LandBuySlot* TutorialTile() {
    // Matches a tile whose position lies within half a unit of the cell's centre; null when there
    // is none, so callers check first.
    const Vec3 centre = truck::CellCentre(truck::kTutorialTileI, truck::kTutorialTileJ);
    for (LandBuySlot* s : engine::FindComponents<LandBuySlot>(true))
      if (glm::length(s->GetTransform().GetPosition() - centre) < 0.5f) return s;
    return nullptr;
  }
  Vec3 TruckAt() { return Truck::Instance()->GetTransform().GetPosition(); }

  // What a player does with the stick to get somewhere: points it at the place,
  // corrects it as the truck goes, and lets go on arrival. Every move is an event of
  // the input timeline, played at its time.
  bool DriveTo(const Vec3& target, float within, double limit) {
    return truck_drive::DriveTo(
        target, within, limit, 0.25, [this](Vec2 axes) { Stick(axes); }, [this](double s) { Run(s); });
  }
  void Stick(Vec2 axes) {
    engine::ScriptEvent e;
    e.at = Now();
    e.kind = engine::ScriptEvent::Kind::Joystick;
    e.value = axes;
    script.Add(e);
  }

  std::filesystem::path dataDir;
  std::unique_ptr<engine::LogCapture> log;
  // Declared before `app`, which is given its address, so that the app is destroyed first.
  engine::ScriptedInput script;
  std::unique_ptr<engine::App> app = std::make_unique<engine::App>();
};

TEST_F(TruckScene, ANewPlayersOpeningIsSavedAndRestoredAtTheNextStart) {
  app->SetInputSource(&script);
  ASSERT_TRUE(app->LoadScene("LoadingScene"));
  Run(1.9);
  EXPECT_EQ(Active(), "LoadingScene") << "the loading screen holds for two seconds";
  Run(0.2);
  ASSERT_EQ(Active(), "WoodCollect");
  ASSERT_NE(Truck::Instance(), nullptr);
  Run(0.5);
  const int startCoins = Amount(currency_ids::Coin);
  const TruckTutorial* tutorial = TruckTutorial::Instance();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_EQ(tutorial->TutorialPass(), 0);
  EXPECT_TRUE(app->GetWorld().GetActiveScene().FindByPath("Canvas/FillStepHint")->IsActiveSelf())
      << "the first hint shows";

  // To the first trees and stop: the worker fills the truck.
  ASSERT_TRUE(DriveTo(truck::kStartGrove + Vec3(-2.0f, 0.0f, -7.0f), 0.8f, 15.0));
  const WoodCollectorSpawner* spawner = WoodCollectorSpawner::Instance();
  ASSERT_TRUE(RunUntil([&] { return spawner->IsFullCapacity(); }, 90.0)) << "wood " << Amount(currency_ids::Wood);
  const int load = Amount(currency_ids::Wood);
  EXPECT_GT(load, 0);
  EXPECT_TRUE(app->GetWorld().GetActiveScene().FindByPath("Canvas/FullSign")->IsActiveSelf());
  EXPECT_EQ(tutorial->TutorialPass(), 1) << "a full load ends the first step";

  // Onto the factory's pad: the load turns into coins.
  ASSERT_TRUE(DriveTo(truck::kFactoryDock, 1.0f, 20.0));
  ASSERT_TRUE(RunUntil([] { return Amount(currency_ids::Wood) == 0; }, 3.0));
  const int afterSale = Amount(currency_ids::Coin);
  EXPECT_EQ(afterSale, startCoins + 5 * load) << "coinPerWood for each piece";
  EXPECT_EQ(tutorial->TutorialPass(), 2);

  // North to the tile the hint points at; standing at its edge pays for it.
  ASSERT_TRUE(DriveTo(Vec3(0.0f, 0.0f, 12.0f), 1.0f, 20.0));
  Stick(Vec2(0.0f, 1.0f));
  const LandManager* lands = LandManager::Instance();
  ASSERT_TRUE(RunUntil([&] { return lands->UnlockedCount() == 1; }, 20.0)) << "coins " << Amount(currency_ids::Coin);
  Stick(Vec2(0.0f));
  Run(1.0);
  EXPECT_EQ(Amount(currency_ids::Coin), afterSale - 30) << "the first tile's base price";
  EXPECT_TRUE(tutorial->IsAllTutorialsRun());
  EXPECT_EQ(tutorial->TutorialPass(), 3);
  LandBuySlot* tile = TutorialTile();
  ASSERT_NE(tile, nullptr);
  EXPECT_TRUE(tile->isBought);
  EXPECT_TRUE(tile->_landObj && tile->_landObj->IsActiveInHierarchy()) << "the bought land shows";
  const int coinsAtQuit = Amount(currency_ids::Coin);

  // Quitting saves.
  app->Quit();
  app.reset();
  const auto file = dataDir / "SaveData.json";
  ASSERT_TRUE(std::filesystem::exists(file));
  std::ifstream in(file);
  const auto saved = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(saved.is_discarded());

  // The next start, with the same data folder: the game picks up where it stopped.
  engine::AssetStore::ResetForTests();
  EXPECT_EQ(Amount(currency_ids::Coin), 10) << "a fresh start reads the coin asset again";
  app = std::make_unique<engine::App>();
  ASSERT_TRUE(app->LoadScene("WoodCollect"));
  Run(1.0);
  EXPECT_EQ(Amount(currency_ids::Coin), coinsAtQuit);
  ASSERT_NE(LandManager::Instance(), nullptr);
  EXPECT_EQ(LandManager::Instance()->UnlockedCount(), 1);
  EXPECT_EQ(TruckTutorial::Instance()->TutorialPass(), 3);
  for (const char* hint : {"Canvas/FillStepHint", "Canvas/SellStepHint", "Canvas/BuyStepHint"})
    EXPECT_FALSE(app->GetWorld().GetActiveScene().FindByPath(hint)->IsActiveSelf()) << hint << ": the tutorial is over";
  LandBuySlot* restored = TutorialTile();
  ASSERT_NE(restored, nullptr);
  EXPECT_TRUE(restored->isBought);
  EXPECT_TRUE(restored->_landObj && restored->_landObj->IsActiveInHierarchy()) << "the bought land shows again";
  for (const auto& line : log->GetLines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(TruckScene, ASignOrABushInTheWayStopsTheTruck) {
  // Things on the start land the truck is steered straight at, from its start.
  for (const char* path : {"Platforms/Start/Land/TierSign1", "Platforms/Start/Land/Bush1"}) {
    SCOPED_TRACE(path);
    app.reset();
    engine::AssetStore::ResetForTests();
    app = std::make_unique<engine::App>();
    app->SetInputSource(&script);
    ASSERT_TRUE(app->LoadScene("WoodCollect"));
    Run(0.5);
    const engine::SceneObject* thing = app->GetWorld().GetActiveScene().FindByPath(path);
    ASSERT_NE(thing, nullptr);
    const Vec3 at = thing->GetTransform().GetPosition();
    const Vec3 from = TruckAt();
    Stick(glm::normalize(Vec2(at.x - from.x, at.z - from.z)));
    float closest = 1e9f;
    const double end = Now() + 4.0;  // long enough to drive well past it
    while (Now() < end) {
      app->Frame(1.0f / 60.0f);
      const Vec3 p = TruckAt();
      closest = std::min(closest, glm::length(Vec2(p.x - at.x, p.z - at.z)));
    }
    Stick(Vec2(0.0f));
    Run(0.1);
    // The truck is 2.2 wide: its middle stays over a body's width off the thing.
    EXPECT_GT(closest, 1.2f);
    EXPECT_LT(closest, 4.0f) << "it did drive up to it";
  }
}

TEST_F(TruckScene, BotMakesRealProgressWithoutAnError) {
  // Set before the scene loads; TearDown switches it off again.
  islehaul::Launch().bot = true;
  ASSERT_TRUE(app->LoadScene("WoodCollect"));
  Run(480.0);
  const auto report = engine::StateReport::Collect();
  ASSERT_TRUE(report.contains("truck")) << report.dump();
  const auto& play = report["play"];
  EXPECT_GE(play["sales"].get<int>(), 5) << report.dump(2);
  EXPECT_GE(report["land"]["unlockedCount"].get<int>(), 3) << report.dump(2);
  EXPECT_TRUE(report["tutorialFinished"].get<bool>()) << report.dump(2);
  int bought = 0;
  // Levels count from 1, so what lies above that was bought: levels 1, 3 and 2 give 0 + 2 + 1 = 3.
  for (const auto& level : report["upgradeLevels"]) bought += level.get<int>() - 1;
  EXPECT_GE(bought, 1) << report.dump(2);
  // Stops the test if no sale was recorded, since reading a non-number as a double would throw.
  ASSERT_TRUE(report["milestones"]["firstSale"].is_number());
  EXPECT_LT(report["milestones"]["firstSale"].get<double>(), 60.0);
  EXPECT_EQ(report["log"]["errors"], 0);
  for (const auto& line : log->GetLines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
  // Every section the state report promises, with its members.
  for (const char* key : {"scene", "time", "currencies", "truck", "land", "tutorialPassed", "unlockTruckState"})
    EXPECT_TRUE(report.contains(key)) << key;
  for (const char* id : {"coin", "wood_currency", "rock_currency"}) {
    EXPECT_TRUE(report["currencies"][id].contains("amount")) << id;
    EXPECT_TRUE(report["currencies"][id].contains("max")) << id;
  }
  for (const char* a : {"moveSpeed", "capacity", "workerAmount", "tool"}) {
    EXPECT_TRUE(report["truck"][a].contains("value")) << a;
    EXPECT_TRUE(report["truck"][a].contains("level")) << a;
  }
  EXPECT_GE(report["truck"]["workers"].get<int>(), 1);
}

}  // namespace
