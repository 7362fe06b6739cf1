// Whole scenes started from damaged or extreme files: each plays on, and its dump
// counts what went wrong, start-up included.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "bots/BotPlayer.h"
#include "engine/assets/AssetStore.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/StateReport.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueStore.h"
#include "game/modes/ant/HoleSpawner.h"
#include "scenes/Scenes.h"
#include "scenes/ant/AntColonyTuning.h"
#include "tests/scenes/SceneTest.h"

namespace {

namespace fs = std::filesystem;

// A copy of the game's assets in a folder of its own, which the store then reads.
class CopiedAssets : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    std::string pattern = (fs::temp_directory_path() / "islehaul-badfiles-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
    fs::copy(GAME_ASSETS_DIR, folder / "assets", fs::copy_options::recursive);
    std::filesystem::create_directories(folder / "data");
    engine::DataFolder::SetOverride(folder / "data");
    engine::KeyValueStore::ResetForTests(folder / "data" / "prefs.json");
  }
  void TearDown() override {
    SceneTest::TearDown();
    engine::KeyValueStore::ResetForTests();
    engine::DataFolder::SetOverride({});
    fs::remove_all(folder);
  }
  void Write(const std::string& asset, const std::string& text) {
    std::ofstream(folder / "assets" / asset, std::ios::binary | std::ios::trunc) << text;
  }
  std::string Read(const std::string& asset) {
    std::stringstream s;
    s << std::ifstream(folder / "assets" / asset).rdbuf();
    return s.str();
  }
  void UseCopy() {
    engine::AssetStore::SetRoot(folder / "assets");
    engine::AssetStore::ResetForTests();
  }
  fs::path folder;
};

TEST_F(CopiedAssets, AnAntTuningAtTheEdgeOfItsTypesIsMadeSafeAndTheColonyPlays) {
  auto doc = nlohmann::json::parse(Read("Ant/AntColonyTuning.json"));
  doc["data"]["workers"]["start"] = 10000;  // used to take most of a minute to start
  for (auto& kind : doc["data"]["kinds"]) kind["health"] = 2147483647;
  Write("Ant/AntColonyTuning.json", doc.dump());
  UseCopy();
  engine::LogCapture log;
  const auto& tuning = islehaul::ant::AntColonyTuning::Get();
  ASSERT_EQ(tuning.workers.start, islehaul::ant::AntColonyTuning().workers.start) << "the safe start count";
  for (const auto& kind : tuning.kinds) EXPECT_EQ(kind.health, islehaul::ant::AntColonyTuning::Kind().health);
  int tuningLines = 0;
  for (const auto& l : log.GetLines()) tuningLines += l.text.find("AntColonyTuning.json") != std::string::npos;
  EXPECT_EQ(tuningLines, 1 + static_cast<int>(tuning.kinds.size())) << "one line per bad field";

  islehaul::AttachBots(*app);
  log.Clear();
  ASSERT_TRUE(app->LoadScene("AntColony"));
  Run(60.0f);
  EXPECT_GE(HoleSpawner::Instance()->WorkerCount(), tuning.workers.start);
  for (const auto& line : log.GetLines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

// A broken asset file is read (and told) before any scene runs, and a number
// beyond every type in it, or in the settings file, used to stop every scene at
// launch. Each mode now starts, plays, and its dump counts the lines of start-up.
TEST_F(CopiedAssets, EveryModeStartsPastABrokenFileAndItsDumpCountsIt) {
  Write("Broken.json", R"({"type": "Currency", "data": {"id": "broken", "amount": 1e400}})");
  fs::create_directories(folder / "data");
  std::ofstream(folder / "data" / "prefs.json") << R"({"int": {"TutorialIndex": 1e400}})";
  struct Mode {
    const char* scene;
    const char* section;  // where the log counts are; empty: the top level
  };
  for (const Mode& m :
       {Mode{"WoodCollect", ""}, Mode{"BeeColony", "bee"}, Mode{"AntColony", "ant"}, Mode{"SheepHerding", "sheep"}}) {
    SCOPED_TRACE(m.scene);
    app.reset();
    UseCopy();
    engine::KeyValueStore::ResetForTests(folder / "data" / "prefs.json");
    app = std::make_unique<engine::App>();
    islehaul::AttachBots(*app);
    engine::LogCapture log;
    ASSERT_TRUE(app->LoadScene(m.scene));
    Run(20.0f);  // played by its bot
    int errors = 0, warnings = 0;
    for (const auto& l : log.GetLines()) {
      errors += l.level == engine::LogLevel::Error;
      warnings += l.level == engine::LogLevel::Warning;
    }
    ASSERT_TRUE(log.Contains("Broken.json")) << "the file is read at the start";
    EXPECT_TRUE(log.Contains("1e400"));
    auto report = engine::StateReport::Collect();
    const auto& counts = *m.section ? report[m.section]["log"] : report["log"];
    ASSERT_TRUE(counts.is_object()) << report.dump(2);
    // Counts since this App started: this scene's lines at least.
    EXPECT_GE(counts["errors"].get<int>(), errors);
    EXPECT_GE(counts["warnings"].get<int>(), warnings);
    EXPECT_GE(errors, 1);
    app.reset();
  }
}

}  // namespace
