// The colony scene played whole, headless, by its bot through the stick and taps.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bots/BotPlayer.h"
#include "engine/assets/AssetStore.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/StateReport.h"
#include "engine/runtime/Time.h"
#include "engine/scene/App.h"
#include "engine/scene/Scene.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueStore.h"
#include "scenes/Scenes.h"
#include "tests/scenes/SceneTest.h"

namespace {
namespace fs = std::filesystem;

// With a data folder of its own, for the colony's saves.
class BeeScene : public SceneTest {
 protected:
  // The process id in the folder's name keeps test programs running side by side apart. The
  // override and the store's reset come before the base set-up, so anything that set-up reads or
  // saves already goes to this folder.
  void SetUp() override {
    dataDir = fs::temp_directory_path() / ("islehaul-beescene-" + std::to_string(getpid()));
    fs::create_directories(dataDir);
    engine::DataFolder::SetOverride(dataDir);
    engine::KeyValueStore::ResetForTests(dataDir / "prefs.json");
    SceneTest::SetUp();
  }
  // Undoes the set-up with the folder deleted last, once the store and the override have let go of
  // it. The error_code overload keeps a failed delete from throwing out of the tear-down.
  void TearDown() override {
    SceneTest::TearDown();
    engine::KeyValueStore::ResetForTests();
    engine::DataFolder::SetOverride({});
    std::error_code ec;
    fs::remove_all(dataDir, ec);
  }
  fs::path dataDir;
};

TEST_F(BeeScene, TheBotGrowsTheColonyAndFinishesTheHintsWithoutAnError) {
  islehaul::AttachBots(*app);
  // Capturing starts before the load, so an error logged while the scene starts also fails the
  // test.
  engine::LogCapture log;
  ASSERT_TRUE(app->LoadScene("BeeColony"));
  Run(900.0f);
  const auto report = engine::StateReport::Collect();
  // The report is const, and indexing a const json object with a missing key is undefined, so the
  // section's presence is asserted before it is bound.
  ASSERT_TRUE(report.contains("bee")) << report.dump();
  const auto& bee = report["bee"];
  EXPECT_GE(bee["workerQueens"].get<int>(), 1) << bee.dump(2);
  EXPECT_GE(bee["shopLevelsBought"].get<int>(), 1) << bee.dump(2);
  EXPECT_GE(bee["tilesBought"].get<int>(), 1) << bee.dump(2);
  EXPECT_TRUE(bee["tutorialDone"].get<bool>()) << bee.dump(2);
  EXPECT_EQ(bee["tutorialIndex"].get<int>(), 5) << "the last hint's index";
  // The default of -1 tells an index that was never saved apart from a saved one.
  EXPECT_EQ(engine::KeyValueStore::GetInt("TutorialIndex", -1), 5);
  const auto& queen = bee["queen"];
  EXPECT_GE(queen["currentWorkerCount"].get<int>(), 0);
  EXPECT_LE(queen["currentWorkerCount"].get<int>(), queen["workerCount"].get<int>());
  EXPECT_LE(queen["currentResAmount"].get<int>(), queen["resAmountCapacity"].get<int>());
  for (const auto& line : log.GetLines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
  // Exactly one such line: none would mean the end was not reached, two that it was reached again.
  EXPECT_EQ(log.Count("No more tutorial!!!"), 1);
}

TEST_F(BeeScene, TheDumpDescribesTheColonyAtTheStart) {
  ASSERT_TRUE(app->LoadScene("BeeColony"));
  Run(1.0f);
  // Held by value on purpose: Collect returns a temporary, and a reference to its section would
  // dangle after this statement.
  const auto bee = engine::StateReport::Collect()["bee"];
  const auto& queen = bee["queen"];
  for (const char* key :
       {"workerCount", "currentWorkerCount", "currentResAmount", "resAmountCapacity", "seekingRadius", "spawnSpeed"})
    EXPECT_TRUE(queen.contains(key)) << key;
  // No bot is attached here, so these are starting values: all 8 workers still in hand.
  EXPECT_EQ(queen["workerCount"], 8);
  EXPECT_EQ(queen["currentWorkerCount"], 8);
  EXPECT_EQ(queen["resAmountCapacity"], 30);
  EXPECT_EQ(bee["workerQueens"], 0);
  EXPECT_EQ(bee["sources"], 15) << "the meadow's sources; the tiles' come out when bought";
  EXPECT_EQ(bee["tutorialIndex"], 0);
  EXPECT_EQ(bee["currencies"]["coin"]["amount"], 30);
  EXPECT_TRUE(bee["currencies"]["coin"].contains("max"));
}

// Played by the bot for an hour, the colony still grows in the last quarter: land
// bought, shop levels and worker queens are all there to see in the meadow.
TEST_F(BeeScene, TheBotStillGrowsTheColonyInTheLastQuarterOfAnHour) {
  // The random draws of a fresh start, as in `--headless --bot`: the run does not
  // depend on the tests before it.
  engine::Random::InitState(0x15e4a01u);
  islehaul::AttachBots(*app);
  engine::LogCapture log;
  ASSERT_TRUE(app->LoadScene("BeeColony"));
  struct Visible {
    int tiles, levels, queens;
  };
  // Each call collects a new report and copies three numbers out, so the earlier reading stays as
  // it was while play goes on.
  const auto visible = [] {
    const auto bee = engine::StateReport::Collect()["bee"];
    return Visible{bee["tilesBought"].get<int>(), bee["shopLevelsBought"].get<int>(), bee["workerQueens"].get<int>()};
  };
  Run(2700.0f);
  const Visible before = visible();
  Run(3600.0f);
  const Visible after = visible();
  // Tiles and levels may not fall, and at least one of the three counts must rise. From 3 tiles, 4
  // levels and 2 queens, 3/4/3 passes, 3/4/2 fails for lack of growth, and 2/5/2 fails on the lost
  // tile.
  EXPECT_GE(after.tiles, before.tiles);
  EXPECT_GE(after.levels, before.levels);
  EXPECT_TRUE(after.tiles > before.tiles || after.levels > before.levels || after.queens > before.queens)
      << "between 2700 s and 3600 s nothing was bought or hatched: " << before.tiles << " tiles, " << before.levels
      << " shop levels, " << before.queens << " worker queens\n"
      << engine::StateReport::Collect()["bee"].dump(1);
  for (const auto& line : log.GetLines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

}  // namespace
