// Each of the four games keeps its progress across a restart on the same data
// folder, and a damaged save of any of them gives a playable game, the file kept
// aside, the backup used where there is one, and a banner telling the player so.
// Played headless through the real scenes, by their bots.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/StateReport.h"
#include "engine/scene/App.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/GameSettings.h"
#include "game/core/SaveNotice.h"
#include "game/menu/PauseMenu.h"
#include "game/menu/SaveNoticeBanner.h"
#include "game/modes/ant/WorkerStoreUI.h"
#include "game/modes/sheep/LevelData.h"
#include "game/wallet/Currency.h"
#include "game/wallet/CurrencyDB.h"
#include "game/wallet/CurrencyIds.h"
#include "scenes/Scenes.h"
#include "scenes/ant/AntSave.h"
#include "scenes/bee/BeeSave.h"
#include "scenes/sheep/SheepSave.h"
#include "tests/scenes/SceneTest.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string ReadAll(const fs::path& p) {
  std::stringstream s;
  s << std::ifstream(p, std::ios::binary).rdbuf();
  return s.str();
}
void WriteAll(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}
std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().starts_with(prefix)) out.push_back(e.path());
  return out;
}
int Coins() {
  const Currency* c = CurrencyDB::Instance() ? CurrencyDB::Instance()->GetCurrencyByID(currency_ids::Coin) : nullptr;
  return c ? c->Amount() : -1;
}

// One game: its scene, its file, how long its bot plays, and the numbers a player
// would miss, read from the running game.
struct Mode {
  const char* scene;
  const char* file;
  float botSeconds;
  std::function<json()> progress;
};

json AntProgress() {
  json j = engine::StateReport::Collect()["ant"];
  json p = {{"workers", j["workers"]}, {"food", j["currencies"]["ant_food"]}};
  for (WorkerStoreUI* s : engine::FindComponents<WorkerStoreUI>()) p["workerPrice"] = s->_cost;
  return p;
}
json BeeProgress() {
  json j = engine::StateReport::Collect()["bee"];
  const json& q = j["queen"];
  return {{"bees", q["workerCount"]},
          {"capacity", q["resAmountCapacity"]},
          {"radius", q["seekingRadius"]},
          {"speed", q["spawnSpeed"]},
          {"wallet", q["wallet"]},
          {"queens", j["workerQueens"]},
          {"shops", j["shopLevelsBought"]},
          {"tiles", j["tilesBought"]},
          {"coins", Coins()}};
}
json SheepProgress() {
  // The bot may quit on the loading screen between two levels: the level is the data's.
  return {{"level", LevelData::Instance()->currentLevel}, {"coins", Coins()}};
}
json TruckProgress() {
  json j = engine::StateReport::Collect();
  return {{"currencies", j["currencies"]}, {"truck", j["truck"]}, {"land", j["land"]}};
}

const std::vector<Mode>& Modes() {
  static const std::vector<Mode> modes = {
      {"AntColony", "AntSave.json", 150.0f, AntProgress},
      {"BeeColony", "BeeSave.json", 240.0f, BeeProgress},
      {"SheepHerding", "SheepSave.json", 90.0f, SheepProgress},
      {"WoodCollect", "SaveData.json", 120.0f, TruckProgress},
  };
  return modes;
}

class ModeSaves : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    SaveNotice::ResetForTests();
    dir = engine::DataFolder::Location();
  }
  void TearDown() override {
    SaveNotice::ResetForTests();
    SceneTest::TearDown();
  }
  // A new run of the program on the same data folder: assets and the key-value
  // store read afresh, the scene started as with --scene.
  void Start(const char* scene, bool bot = false) {
    if (app) {
      ExpectNoFailedTaps(app.get());
      app.reset();
    }
    islehaul::Launch().bot = bot;
    engine::AssetStore::ResetForTests();
    engine::KeyValueStore::ResetForTests();
    GameSettings::ResetForTests();
    app = std::make_unique<engine::App>();
    ASSERT_TRUE(app->LoadScene(scene));
  }
  // What the menu's mode card does (the taps themselves are the menu's tests'): the
  // pause step, then through the loading screen to `scene`.
  void GoTo(const std::string& scene) {
    app->GetWorld().GetActiveScene().FindByPath("Menu")->GetComponent<PauseMenu>()->GoToMode(scene);
    RunFor(2.5);
    ASSERT_EQ(app->GetWorld().GetActiveScene().GetName(), scene);
  }
  void RunFor(double seconds) {
    const double end = engine::Time::GetUnscaledTimeAsDouble() + seconds;
    while (engine::Time::GetUnscaledTimeAsDouble() + 1e-9 < end) app->Frame(1.0f / 60.0f);
  }
  // The quit step (which saves), then the program ends.
  void Quit() {
    app->Quit();
    ExpectNoFailedTaps(app.get());
    app.reset();
    islehaul::Launch().bot = false;
  }
  std::string Shown() {
    for (SaveNoticeBanner* b : engine::FindComponents<SaveNoticeBanner>())
      if (b->panel && b->panel->IsActiveInHierarchy()) return b->GetShown();
    return {};
  }
  fs::path dir;
};

TEST_F(ModeSaves, EachGamePlayedByItsBotHasTheSameProgressAfterARestart) {
  for (const Mode& mode : Modes()) {
    SCOPED_TRACE(mode.scene);
    Start(mode.scene);
    RunFor(1.0);
    const json fresh = mode.progress();
    app.reset();
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path(), ec);

    Start(mode.scene, true);
    RunFor(mode.botSeconds);
    const json played = mode.progress();
    EXPECT_NE(played, fresh) << "the bot made progress to keep";
    Quit();
    ASSERT_TRUE(fs::exists(dir / mode.file));

    Start(mode.scene);
    RunFor(1.0);
    EXPECT_EQ(mode.progress(), played) << "after the restart";
    EXPECT_EQ(SaveNotice::Posted().size(), 0u) << "nothing to tell the player";
    app.reset();
    for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path(), ec);
  }
}

TEST_F(ModeSaves, LeavingAModeThroughTheMenuKeepsItsProgressForTheWayBack) {
  for (const Mode& mode : Modes()) {
    if (std::string(mode.scene) == "WoodCollect") continue;
    SCOPED_TRACE(mode.scene);
    Start(mode.scene, true);
    RunFor(mode.botSeconds / 2);
    // The scenes from here on play without the bot; what the player had when leaving
    // is what must come back.
    islehaul::Launch().bot = false;
    // Herding saves at each next level too, on its way through the loading screen.
    for (int i = 0; i < 600 && app->GetWorld().GetActiveScene().GetName() != mode.scene; ++i) RunFor(1.0 / 60.0);
    std::error_code ec;
    fs::remove(dir / mode.file, ec);
    const json left = mode.progress();
    GoTo("WoodCollect");
    EXPECT_TRUE(fs::exists(dir / mode.file)) << "saved on the way out";
    GoTo(mode.scene);
    RunFor(0.5);
    EXPECT_EQ(mode.progress(), left);
    app.reset();
    for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path(), ec);
  }
}

// A save the game wrote (the modes' own records, by hand, as their games produce them).
struct Kept {
  const char* scene;
  const char* file;
  std::string text;
  std::function<void()> expectLoaded;
};

std::vector<Kept> KeptSaves() {
  return {
      {"AntColony", "AntSave.json",
       R"({"food":{"amount":7,"max":35},"stores":{"BuyCapacity":{"price":22,"step":15},"BuyWorker":{"price":15}},"workers":4})",
       [] {
         json p = AntProgress();
         EXPECT_EQ(p["workers"], 4);
         EXPECT_EQ(p["food"]["max"], 35);
         EXPECT_EQ(p["workerPrice"], 15);
       }},
      {"BeeColony", "BeeSave.json",
       R"({"bees":9,"hatched":["EggBox1"],"netsUsed":[],"shops":{"CapacityShop":1},"wallet":{"coin":77,"seed":3}})",
       [] {
         json p = BeeProgress();
         EXPECT_EQ(p["coins"], 77);
         EXPECT_EQ(p["wallet"]["seed"], 3);
         EXPECT_EQ(p["queens"], 1);
         EXPECT_EQ(p["shops"], 1);
         EXPECT_EQ(p["bees"], 9);
       }},
      {"SheepHerding", "SheepSave.json", R"({"coins":50,"level":2})",
       [] {
         EXPECT_EQ(LevelData::Instance()->currentLevel, 2);
         EXPECT_EQ(Coins(), 50);
         EXPECT_EQ(engine::StateReport::Collect()["sheep"]["level"], 2);
       }},
  };
}

std::string Stem(const std::string& file) { return fs::path(file).stem().string(); }

// Damage as it happens to files: cut short, a number no game writes, nesting no
// game writes.
std::vector<std::pair<const char*, std::function<std::string(const std::string&)>>> Damages() {
  return {
      {"truncated", [](const std::string& t) { return t.substr(0, t.size() / 2); }},
      {"1e400",
       [](const std::string& t) {
         std::string s = t;
         const size_t at = s.find_first_of("0123456789");
         return s.replace(at, s.find_first_not_of("0123456789", at) - at, "1e400");
       }},
      {"nested", [](const std::string&) { return std::string(5000, '[') + std::string(5000, ']'); }},
  };
}

TEST_F(ModeSaves, ADamagedSaveGivesAPlayableGameKeepsTheFileAndTellsThePlayer) {
  for (const Kept& kept : KeptSaves()) {
    for (const auto& [damage, make] : Damages()) {
      SCOPED_TRACE(std::string(kept.scene) + ", " + damage);
      SaveNotice::ResetForTests();
      const std::string bad = make(kept.text);
      WriteAll(dir / kept.file, bad);
      engine::LogCapture log;
      Start(kept.scene, true);
      RunFor(2.0);
      EXPECT_EQ(Shown(), SaveNotice::LostText());
      RunFor(20.0);  // and the bot plays on
      const auto aside = FilesStartingWith(dir, Stem(kept.file) + ".damaged-");
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_EQ(ReadAll(aside[0]), bad) << "kept as it was";
      EXPECT_TRUE(log.Contains("is not loaded"));
      Quit();
      // The game went on and saved a good file in its place.
      EXPECT_TRUE(json::accept(ReadAll(dir / kept.file))) << ReadAll(dir / kept.file);
      std::error_code ec;
      for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path(), ec);
    }
  }
}

TEST_F(ModeSaves, TheBackupIsLoadedWhenTheSaveIsDamagedAndThePlayerIsToldItsTime) {
  for (const Kept& kept : KeptSaves()) {
    SCOPED_TRACE(kept.scene);
    SaveNotice::ResetForTests();
    const std::string backup = Stem(kept.file) + ".backup.json";
    WriteAll(dir / backup, kept.text);
    WriteAll(dir / kept.file, kept.text.substr(0, 10));
    const std::string told = SaveNotice::FromBackupText(dir / backup);
    EXPECT_TRUE(told.starts_with("Your last save could not be read: continuing from the backup of ")) << told;
    Start(kept.scene);
    RunFor(1.0);
    kept.expectLoaded();
    EXPECT_EQ(Shown(), told);
    EXPECT_EQ(FilesStartingWith(dir, Stem(kept.file) + ".damaged-").size(), 1u);
    // The notice goes after a few seconds; the game plays on meanwhile.
    RunFor(SaveNoticeBanner::kShowSeconds + 0.5);
    EXPECT_EQ(Shown(), "");
    Quit();
    EXPECT_EQ(ReadAll(dir / backup), kept.text) << "the backup is still the last save that loaded";
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path(), ec);
  }
}

TEST_F(ModeSaves, TheTruckGameTellsThePlayerWhenItsBackupWasUsed) {
  Start("WoodCollect", true);
  RunFor(60.0);
  Quit();
  const std::string good = ReadAll(dir / "SaveData.json");
  ASSERT_FALSE(good.empty());
  WriteAll(dir / "SaveData.backup.json", good);
  WriteAll(dir / "SaveData.json", good.substr(0, good.size() / 2));
  const std::string told = SaveNotice::FromBackupText(dir / "SaveData.backup.json");
  Start("WoodCollect");
  RunFor(1.0);
  EXPECT_EQ(Shown(), told);
  EXPECT_EQ(FilesStartingWith(dir, "SaveData.damaged-").size(), 1u);
}

TEST_F(ModeSaves, AFolderThatCannotBeWrittenIsShownInEveryGame) {
  // A regular file where the folder should be: no one, root included, can write there.
  WriteAll(dir / "blocker", "x");
  engine::DataFolder::SetOverride(dir / "blocker" / "data");
  for (const Mode& mode : Modes()) {
    SCOPED_TRACE(mode.scene);
    SaveNotice::ResetForTests();
    Start(mode.scene);
    RunFor(1.0);
    EXPECT_TRUE(Shown().starts_with("Saving is off: the data folder cannot be written (")) << Shown();
    Quit();
  }
  engine::DataFolder::SetOverride(dir);
}

// What no game writes is refused with a reason that names the key; what it does
// write reads back to the same text.
TEST(ModeSaveRecords, ValuesNoGameProducesAreRefusedAndGoodRecordsReadBackTheSame) {
  using islehaul::ant::AntSave;
  using islehaul::bee::BeeSave;
  using islehaul::sheep::SheepSave;
  struct Case {
    std::function<bool(const std::string&, std::string&)> read;
    std::string text;
    const char* why;  // empty: loads
  };
  auto ant = [](const std::string& t, std::string& why) {
    AntSave::Record r;
    if (!AntSave::ReadText(t, r, why)) return false;
    EXPECT_EQ(AntSave::ToText(r), t);
    return true;
  };
  auto bee = [](const std::string& t, std::string& why) {
    BeeSave::Record r;
    if (!BeeSave::ReadText(t, r, why)) return false;
    EXPECT_EQ(BeeSave::ToText(r), t);
    return true;
  };
  auto sheep = [](const std::string& t, std::string& why) {
    SheepSave::Record r;
    if (!SheepSave::ReadText(t, r, why)) return false;
    EXPECT_EQ(SheepSave::ToText(r), t);
    return true;
  };
  const std::vector<Case> cases = {
      {ant, R"({"food":{"amount":7,"max":35},"stores":{"BuyWorker":{"price":15}},"workers":4})", ""},
      {ant, R"({"food":{"amount":36,"max":35},"stores":{},"workers":4})", "\"food.amount\" is 36, outside 0 to 35"},
      {ant, R"({"food":{"amount":1,"max":35},"stores":{},"workers":501})", "\"workers\" is 501"},
      {ant, R"({"food":{"amount":1,"max":35},"stores":{"BuyWorker":{"price":0}},"workers":4})",
       "\"stores.BuyWorker.price\" is 0"},
      {ant, R"({"food":{"amount":1,"max":35},"workers":4})", "\"stores\" is missing"},
      {bee, R"({"bees":9,"hatched":["EggBox1"],"netsUsed":[],"shops":{"CapacityShop":1},"wallet":{"coin":77}})", ""},
      {bee, R"({"hatched":["EggBox1","EggBox1"],"netsUsed":[],"shops":{},"wallet":{"coin":7}})",
       "names \"EggBox1\" twice"},
      {bee, R"({"hatched":[],"shops":{"CapacityShop":-1},"wallet":{"coin":7}})", "\"shops.CapacityShop\" is -1"},
      {bee, R"({"hatched":[],"shops":{},"wallet":{"seed":7}})", "\"wallet.coin\" is missing"},
      {bee, R"({"hatched":[3],"shops":{},"wallet":{"coin":7}})", "\"hatched[0]\" must be the name of an egg box"},
      {sheep, R"({"coins":5,"level":2})", ""},
      {sheep, R"({"level":0})", "\"level\" is 0"},
      {sheep, R"({"coins":-5,"level":1})", "\"coins\" is -5"},
      {sheep, R"([1])", "not a JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string why;
    const bool loads = c.read(c.text, why);
    EXPECT_EQ(loads, std::string(c.why).empty()) << why;
    if (!loads) {
      EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
  }
}

}  // namespace
