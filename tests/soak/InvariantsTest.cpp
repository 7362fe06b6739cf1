/*
 * Checks the soak rules against real scenes loaded without a window: healthy starts must give an
 * empty problem list, and a truck game broken by hand must have its breaks named. Each test gets
 * an emptied data folder and reset stores, then loads a scene and plays it briefly before the
 * rules look at it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/runtime/Log.h"
#include "engine/scene/App.h"
#include "engine/scene/Scene.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueStore.h"
#include "game/truck/Truck.h"
#include "game/truck/WoodWorker.h"
#include "game/wallet/CurrencyDB.h"
#include "game/wallet/CurrencyIds.h"
#include "scenes/Scenes.h"
#include "soak/Invariants.h"

namespace {

namespace fs = std::filesystem;

class Rules : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetPrinting(false);
    dir = fs::temp_directory_path() / ("islehaul-soak-test-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::DataFolder::SetOverride(dir);
    engine::KeyValueStore::ResetForTests(dir / "prefs.json");
    engine::AssetStore::SetRoot(GAME_ASSETS_DIR);
    engine::AssetStore::ResetForTests();
    engine::SceneLoader::Instance().Clear();
    islehaul::RegisterScenes();
  }
  void TearDown() override {
    // The world goes first, while the stores and folder it ran on are still in place.
    app.reset();
    engine::AssetStore::ResetForTests();
    engine::AssetStore::SetRoot({});
    engine::KeyValueStore::ResetForTests();
    engine::DataFolder::SetOverride({});
    fs::remove_all(dir);
  }
  void Start(const char* scene) {
    ASSERT_TRUE(app->LoadScene(scene));
    // Sixty steps of 1/60 s make one second of play before the first check.
    for (int i = 0; i < 60; ++i) app->Frame(1.0f / 60.0f);
  }
  // Matches part of a message, so a test need not quote it whole; an empty list gives false.
  static bool Mentions(const std::vector<std::string>& problems, const std::string& what) {
    for (const std::string& p : problems)
      if (p.find(what) != std::string::npos) return true;
    return false;
  }

  fs::path dir;
  std::unique_ptr<engine::App> app = std::make_unique<engine::App>();
  islehaul::soak::Invariants rules;
};

TEST_F(Rules, HoldInEveryModeAtItsStart) {
  for (const char* scene : {"WoodCollect", "BeeColony", "AntColony", "SheepHerding"}) {
    SCOPED_TRACE(scene);
    Start(scene);
    // Comparing with an empty list, not just asking for emptiness, prints the problems on failure.
    EXPECT_EQ(rules.Check(), std::vector<std::string>());
  }
  EXPECT_GT(rules.GetPeakObjects(), 100u);
}

TEST_F(Rules, CatchATruckGameThePlayerCouldNotReach) {
  Start("WoodCollect");
  Currency* coin = CurrencyDB::Instance()->GetCurrencyByID(currency_ids::Coin);
  // Amount 5000 over a maximum of 100, the range the message below quotes.
  coin->SetData({5000, 100});
  Truck& truck = *Truck::Instance();
  truck._capacity.SetValue(truck._capacity.GetValue() + 1);
  // A new game has one worker, so this removes the only one, while the expected message still
  // counts it.
  engine::Destroy(truck.GetWorkers().front()->GetSceneObject());
  app->Frame(1.0f / 60.0f);
  const std::vector<std::string> problems = rules.Check();
  EXPECT_TRUE(Mentions(problems, "currency coin: amount 5000 outside 0..100"));
  EXPECT_TRUE(Mentions(problems, "truck attribute 1"));
  EXPECT_TRUE(Mentions(problems, "but the truck carries"));
  EXPECT_TRUE(Mentions(problems, "of its 1 workers are gone"));
}

}  // namespace
