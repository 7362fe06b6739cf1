/*
 * Checks the save file from end to end: the exact text written, loading it into a fresh scene, and
 * what happens to the save, its backup and the settings file when one of them is lost or damaged.
 * A typical test starts a scene, plays it into a known state, saves, then calls NewRun and starts
 * another scene on the same data folder, so that only the files carry anything over. Expected
 * texts are compared whole, which also fixes the order of the keys. The delayed load has to run
 * before a save counts, so StartScene waits for it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "CoreFixture.h"
#include "TruckScene.h"
#include "game/wallet/CurrencyIds.h"

using namespace core_test;
using nlohmann::ordered_json;

namespace {
// The numbers depend on one another and cannot be edited singly. Capacity 12 at level 2 is one
// purchase of 4 on top of 8, so the wood and rock caps are 12 and the second shop row is at level
// 2. A text that breaks one of these links is refused on loading.
constexpr const char* kSavedText =
    R"({"coin":{"amount":123,"max":999999},"wood":{"amount":5,"max":12},"rock":{"amount":0,"max":12},)"
    R"("upgradeShopDatas":[{"level":1},{"level":2},{"level":1},{"level":1}],)"
    R"("truckData":{"moveSpeed":{"type":0,"_attributeValue":100,"_level":1},)"
    R"("capacity":{"type":1,"_attributeValue":12,"_level":2},"workerAmount":{"type":2,"_attributeValue":1,"_level":1},)"
    R"("tool":{"type":3,"_attributeValue":1,"_level":1}},"currentTier":0,"landDatas":[],"landIncrementCount":0,)"
    R"("tutorialData":{"tutorialPassed":0},"unlockCostItems":{"unlockCostItems":[]},"unlockTruckState":0})";

// Changes only the first match, so replacing "amount":5 reaches the wood entry. A pattern that
// isn't found fails the test and returns the text unchanged. Working on text allows numbers such
// as 1e400, which do not fit in a double and so could not be put in through a JSON object.
std::string Replaced(std::string text, const std::string& what, const std::string& with) {
  size_t at = text.find(what);
  EXPECT_NE(at, std::string::npos) << what;
  if (at != std::string::npos) text.replace(at, what.size(), with);
  return text;
}

// Nested(2) gives [[]]: valid JSON whatever the depth, so a large depth tests the reader's
// handling of nesting and not of syntax.
std::string Nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Shared steps for the save tests. A test plays one program run per StartScene and calls NewRun
// between runs; the expectation helpers read the singletons of the scene that is currently loaded,
// so an App must be alive when they are called.
class SaveFile : public CoreTest {
 protected:
  // A running truck scene whose delayed load has run.
  std::unique_ptr<engine::App> StartScene() {
    RegisterTruckScene();
    auto app = std::make_unique<engine::App>();
    app->LoadScene("WoodCollect");
    // 0.2 s gets past the 0.15 s delay before the load. The caller owns the App, and the inner
    // blocks in the tests end one run before the next begins.
    RunSeconds(*app, 0.2f);
    return app;
  }
  // The state of kSavedText, reached through the owners.
  void PlayToTheSavedState() {
    CurrencyById(currency_ids::Coin)->SetAmount(123);
    Truck::Instance()->GetAttribute(Truck::TruckAttributeType::Capacity)->IncreaseValue(4);
    // The second row goes to level 2 together with the capacity above, since a save whose shop row
    // and attribute levels differ does not load.
    UpgradeShopManager::Instance()->SetShopItemDatas({{1}, {2}, {1}, {1}});
    CurrencyById(currency_ids::Wood)->SetAmount(5);
  }
  // Forgets every data asset, as a new run of the program would.
  void NewRun() {
    // The data folder is left alone: what the next scene knows of the earlier run must come from
    // the files there.
    UseAssets(GAME_ASSETS_DIR);
    engine::KeyValueStore::ResetForTests(dataDir / "prefs.json");
  }
  void ExpectFreshGame() {
    // Compared with the tuning data and not with fixed numbers, so changing the starting values of
    // the game does not break these tests.
    const DataSettings& d = *DataSettings::Instance();
    EXPECT_EQ(CurrencyById(currency_ids::Coin)->Amount(), d.initCoin);
    EXPECT_EQ(CurrencyById(currency_ids::Wood)->Max(), d.capacity.baseValue);
    EXPECT_EQ(Truck::Instance()->GetAttribute(Truck::TruckAttributeType::Capacity)->GetLevel(), 1);
  }
  void ExpectSavedState() {
    EXPECT_EQ(CurrencyById(currency_ids::Coin)->Amount(), 123);
    EXPECT_EQ(CurrencyById(currency_ids::Wood)->Amount(), 5);
    EXPECT_EQ(CurrencyById(currency_ids::Wood)->Max(), 12);
    EXPECT_EQ(CurrencyById(currency_ids::Rock)->Max(), 12);
    auto* cap = Truck::Instance()->GetAttribute(Truck::TruckAttributeType::Capacity);
    EXPECT_EQ(cap->GetValue(), 12);
    EXPECT_EQ(cap->GetLevel(), 2);
    auto rows = UpgradeShopManager::Instance()->GetShopItemDatas();
    // Asserted because the next line indexes the second row. A failure leaves only this helper,
    // and the calling test goes on.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].level, 2);
  }
  fs::path SavePath() const { return dataDir / "SaveData.json"; }
};
}  // namespace

TEST_F(SaveFile, SavedTextIsExactAndLoadsIntoAFreshScene) {
  {
    auto app = StartScene();
    PlayToTheSavedState();
    engine::LogCapture log;
    GameSave::Instance()->Save();
    EXPECT_EQ(log.Count("Save succeeds!"), 1);
    EXPECT_EQ(ReadAll(SavePath()), kSavedText);
    EXPECT_EQ(engine::KeyValueStore::GetInt("Save"), 1);
    GameSave::Instance()->Save();
    EXPECT_EQ(ReadAll(SavePath()), kSavedText) << "saving twice writes the same text";
  }
  NewRun();
  auto app = StartScene();
  ExpectSavedState();
}

TEST_F(SaveFile, LaterSavesLeaveTheKeyValueFileAlone) {
  auto app = StartScene();
  GameSave::Instance()->Save();
  const fs::path prefs = engine::KeyValueStore::FilePath();
  struct stat first {};
  ASSERT_EQ(::stat(prefs.c_str(), &first), 0) << "the entry is written with the first save";
  GameSave::Instance()->Save();
  struct stat second {};
  ASSERT_EQ(::stat(prefs.c_str(), &second), 0);
  // A file written under a temporary name and renamed over the old one would normally get another
  // inode number, so an equal number shows that the second save did not replace the settings file.
  EXPECT_EQ(second.st_ino, first.st_ino) << "not replaced: the entry already said 1";
  EXPECT_EQ(engine::KeyValueStore::GetInt("Save"), 1);

  engine::KeyValueStore::DeleteAll();  // the entry lost, the file kept
  // Writes the emptied store to disk, so the entry is missing from the file as well as from
  // memory.
  engine::KeyValueStore::Save();
  GameSave::Instance()->Save();
  EXPECT_EQ(engine::KeyValueStore::GetInt("Save"), 1) << "set again when missing";
}

TEST_F(SaveFile, NoEntryOrNoFileStartsAFreshGameQuietly) {
  {
    auto app = StartScene();
    PlayToTheSavedState();
    GameSave::Instance()->Save();
  }
  // The settings entry still says that a save exists, but the file is gone. Save was called only
  // once, so there is no earlier save that could serve as a backup.
  fs::remove(SavePath());
  NewRun();
  engine::LogCapture log;
  auto app = StartScene();
  ExpectFreshGame();
  EXPECT_EQ(log.Count("Start Load Save!"), 1);
  EXPECT_FALSE(log.Contains("Load Succeeds!"));
  EXPECT_FALSE(log.Contains("SaveData")) << "nothing about the save beyond the first line";
}

TEST_F(SaveFile, PreviousSaveIsKeptAsBackup) {
  auto app = StartScene();
  GameSave::Instance()->Save();
  // This is the save of a game not yet played. It differs from kSavedText, so the two comparisons
  // below would notice the save and the backup changing places.
  std::string first = ReadAll(SavePath());
  PlayToTheSavedState();
  GameSave::Instance()->Save();
  EXPECT_EQ(ReadAll(dataDir / "SaveData.backup.json"), first);
  EXPECT_EQ(ReadAll(SavePath()), kSavedText);
}

TEST_F(SaveFile, AQuitBeforeTheLoadDoesNotOverwriteTheSave) {
  {
    auto app = StartScene();
    PlayToTheSavedState();
    GameSave::Instance()->Save();
  }
  NewRun();
  // The scene is started by hand because StartScene would run past the delay. After a single frame
  // the scene still holds starting values, and saving those on quit would wipe out the player's
  // progress.
  RegisterTruckScene();
  engine::App app;
  app.LoadScene("WoodCollect");
  app.Frame(1.0f / 60.0f);
  app.Quit();  // 0.15 s have not passed
  EXPECT_EQ(ReadAll(SavePath()), kSavedText);
}

TEST_F(SaveFile, DamagedFilesAreNotAppliedAreKeptAndTheBackupIsTried) {
  // The cases copy this and spoil one thing each. An ordered_json keeps the keys in file order, so
  // a copy differs from a good save only in what the case changes. It must outlive the table,
  // whose functions refer to it.
  ordered_json good = ordered_json::parse(kSavedText);
  struct Case {
    const char* what;
    std::function<std::string()> text;
    // A piece of text that the logged error must contain, so a file refused for some other reason
    // fails the case.
    const char* reason;
  } cases[] = {
      {"not JSON", [] { return std::string(R"({"coin":{"amount":1)"); }, "not valid JSON"},
      {"not an object", [] { return std::string("[1,2]"); }, "not a JSON object"},
      {"missing key",
       [&] {
         auto j = good;
         j.erase("truckData");
         return j.dump();
       },
       "\"truckData\" is missing"},
      {"wrong type",
       [&] {
         auto j = good;
         j["coin"]["amount"] = "123";
         return j.dump();
       },
       "coin.amount"},
      {"bool for a number",
       [&] {
         auto j = good;
         // The JSON library turns true into 1 when asked for an int, so this is caught only if the
         // reader checks the type itself.
         j["currentTier"] = true;
         return j.dump();
       },
       "currentTier"},
      {"negative amount",
       [&] {
         auto j = good;
         j["wood"]["amount"] = -5;
         return j.dump();
       },
       "wood.amount"},
      {"level above the row's maximum",
       [&] {
         auto j = good;
         j["truckData"]["capacity"]["_level"] = 99;
         return j.dump();
       },
       "capacity._level"},
      {"shop list of another length",
       [&] {
         auto j = good;
         // Removes the last of the four rows and leaves three.
         j["upgradeShopDatas"].erase(3);
         return j.dump();
       },
       "upgradeShopDatas"},
      {"shop level 0",
       [&] {
         auto j = good;
         j["upgradeShopDatas"][0]["level"] = 0;
         return j.dump();
       },
       "upgradeShopDatas[0].level"},
      {"tier beyond the last",
       [&] {
         auto j = good;
         // The expected reason names landDatas, not currentTier: the tier is a number of the right
         // type, but the land list does not go with it.
         j["currentTier"] = 9;
         return j.dump();
       },
       "landDatas"},
      {"more tiles than exist",
       [&] {
         auto j = good;
         j["landDatas"] = ordered_json::parse(R"([{"UnlockedLand":[true,true],"currentPrice":30}])");
         return j.dump();
       },
       "landDatas"},
      {"unlock state out of range",
       [&] {
         auto j = good;
         j["unlockTruckState"] = 7;
         return j.dump();
       },
       "unlockTruckState"},
      // Printing a value nested this deep used to overflow the stack.
      {"a value nested thousands deep",
       [] { return Replaced(kSavedText, "\"amount\":123", "\"amount\":" + Nested(200000)); }, "nested"},
      {"a number too large for any type", [] { return Replaced(kSavedText, "\"amount\":123", "\"amount\":1e400"); },
       "1e400"},
      {"a number too small for any type", [] { return Replaced(kSavedText, "\"amount\":5", "\"amount\":-1e400"); },
       "-1e400"},
      {"coins above their cap",
       [&] {
         auto j = good;
         // The amount stays at 123, above the lowered cap of 100.
         j["coin"]["max"] = 100;
         return j.dump();
       },
       "coin.amount"},
      {"a worker count its level cannot give",
       [&] {
         auto j = good;
         // The shop row and the attribute both go to level 5, so they still agree with each other
         // and the value 65536 is the only thing left to refuse.
         j["upgradeShopDatas"][2]["level"] = 5;
         j["truckData"]["workerAmount"]["_level"] = 5;
         j["truckData"]["workerAmount"]["_attributeValue"] = 65536;
         return j.dump();
       },
       "workerAmount._attributeValue"},
      {"a load cap other than the capacity",
       [&] {
         auto j = good;
         // The amount of 5 fits under either cap. The file is refused because 50 is not the
         // capacity of 12.
         j["wood"]["max"] = 50;
         return j.dump();
       },
       "wood.max"},
      {"a shop row apart from its attribute",
       [&] {
         auto j = good;
         // The capacity attribute stays at level 2, so the row at level 1 no longer matches it.
         j["upgradeShopDatas"][1]["level"] = 1;
         return j.dump();
       },
       "upgradeShopDatas[1].level"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    NewRun();
    // The folder was just emptied, so the entry is set by hand; a missing entry would log a line
    // of its own.
    engine::KeyValueStore::SetInt("Save", 1);
    WriteAll(SavePath(), k.text());
    for (bool withBackup : {false, true}) {
      SCOPED_TRACE(withBackup ? "with a backup" : "without a backup");
      if (withBackup) {
        // The first pass left one file set aside and, through its last save, a good SaveData.json.
        // Both are put back to the starting position, or the count of one below would be wrong and
        // no damaged file would be loaded.
        for (auto& p : FilesStartingWith(dataDir, "SaveData.damaged-")) fs::remove(p);
        WriteAll(SavePath(), k.text());
        WriteAll(dataDir / "SaveData.backup.json", kSavedText);
        NewRun();
        engine::KeyValueStore::SetInt("Save", 1);
      }
      engine::LogCapture log;
      auto app = StartScene();
      int errors = 0;
      std::string line;
      // (The small scene logs its own missing templates; only the save's lines count.)
      for (const auto& l : log.GetLines())
        if (l.level == engine::LogLevel::Error && l.text.find("save") != std::string::npos) ++errors, line = l.text;
      EXPECT_EQ(errors, 1) << "one clear line";
      EXPECT_NE(line.find(k.reason), std::string::npos) << line;
      EXPECT_NE(line.find("SaveData.json"), std::string::npos) << line;
      auto aside = FilesStartingWith(dataDir, "SaveData.damaged-");
      ASSERT_EQ(aside.size(), 1u) << "the bad file is kept under a name that says so";
      EXPECT_EQ(ReadAll(aside[0]), k.text());
      if (withBackup) {
        ExpectSavedState();
        EXPECT_EQ(log.Count("Load Succeeds!"), 1);
      } else {
        ExpectFreshGame();
        EXPECT_EQ(log.Count("Load Succeeds!"), 0);
      }
      // Still playable: the next save writes a good file and leaves the bad one be.
      GameSave::Instance()->Save();
      EXPECT_TRUE(fs::exists(SavePath()));
      // The path was taken before the save, so this also shows that the file was not renamed or
      // overwritten by it.
      EXPECT_EQ(ReadAll(aside[0]), k.text());
      std::string why;
      GameSave::GameData back;
      // Reads the text into a separate GameData, so the check covers everything the loader demands
      // of a file and gives its reason on failure.
      EXPECT_TRUE(GameSave::Instance()->ReadText(ReadAll(SavePath()), back, why)) << why;
    }
  }
}

TEST_F(SaveFile, ADamagedBackupIsKeptTooAndTheGameStartsAfresh) {
  engine::KeyValueStore::SetInt("Save", 1);
  WriteAll(SavePath(), "garbage");
  // An empty object parses, unlike the save, but lacks the required keys, so the two files are
  // refused at different stages.
  WriteAll(dataDir / "SaveData.backup.json", "{}");
  engine::LogCapture log;
  auto app = StartScene();
  ExpectFreshGame();
  EXPECT_EQ(FilesStartingWith(dataDir, "SaveData.damaged-").size(), 1u);
  EXPECT_EQ(FilesStartingWith(dataDir, "SaveData.backup.damaged-").size(), 1u);
}

TEST_F(SaveFile, AFolderThatCannotBeWrittenTurnsSavingOff) {
  // A regular file where the folder should be: no one, root included, can write there.
  WriteAll(dataDir / "blocker", "x");
  engine::DataFolder::SetOverride(dataDir / "blocker" / "data");
  engine::LogCapture log;
  // The capture is opened before the scene starts because the message about the folder comes
  // during the start.
  auto app = StartScene();
  int saysOff = 0;
  for (const auto& l : log.GetLines()) saysOff += l.text.starts_with("Saving is off: the data folder '") ? 1 : 0;
  EXPECT_EQ(saysOff, 1);
  EXPECT_FALSE(GameSave::Instance()->IsSavingEnabled());
  RunSeconds(*app, 0.5f);  // plays on
  GameSave::Instance()->Save();
  // This is the line for the attempted save, worded differently from the one at the start, so the
  // two counts don't mix.
  EXPECT_EQ(log.Count("Saving is off: the game is not saved"), 1);
  EXPECT_FALSE(log.Contains("Save succeeds!"));
}

// The backup is always the last save that loaded: a file that did not load never
// replaces it, over as many launches as it takes.
TEST_F(SaveFile, ABadSaveNeverReplacesTheBackup) {
  for (const char* bad : {"1e400", "-1e400"}) {
    SCOPED_TRACE(bad);
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    NewRun();
    engine::KeyValueStore::SetInt("Save", 1);
    engine::KeyValueStore::Save();
    const std::string badText = Replaced(kSavedText, "\"amount\":123", std::string("\"amount\":") + bad);
    WriteAll(SavePath(), badText);
    WriteAll(dataDir / "SaveData.backup.json", kSavedText);
    // The first launch sets the bad file aside, loads the backup and writes a good save on
    // quitting. The next two load that save, so the number of files set aside must stay at one.
    for (int launch = 1; launch <= 3; ++launch) {
      SCOPED_TRACE("launch " + std::to_string(launch));
      NewRun();
      auto app = StartScene();
      ExpectSavedState();
      app->Quit();  // saves
      EXPECT_EQ(ReadAll(dataDir / "SaveData.backup.json"), kSavedText);
      EXPECT_EQ(ReadAll(SavePath()), kSavedText);
      auto aside = FilesStartingWith(dataDir, "SaveData.damaged-");
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_EQ(ReadAll(aside[0]), badText) << "the file that did not load is kept as it was";
    }
  }
}

TEST_F(SaveFile, AFileThatStoppedLoadingIsKeptAsideNotMadeTheBackup) {
  auto app = StartScene();
  PlayToTheSavedState();
  GameSave::Instance()->Save();
  // The second save turns the first into the backup, so both files hold the good text before one
  // is damaged.
  GameSave::Instance()->Save();
  ASSERT_EQ(ReadAll(dataDir / "SaveData.backup.json"), kSavedText);
  WriteAll(SavePath(), "{\"coin\":");  // damaged on disk while the game runs
  engine::LogCapture log;
  // Save has to look at the file on disk before making it the backup. If it copied the file
  // unread, the cut-off text would replace the last good save.
  GameSave::Instance()->Save();
  EXPECT_EQ(ReadAll(dataDir / "SaveData.backup.json"), kSavedText) << "the backup stays the last good save";
  EXPECT_EQ(ReadAll(SavePath()), kSavedText);
  auto aside = FilesStartingWith(dataDir, "SaveData.damaged-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadAll(aside[0]), "{\"coin\":");
  EXPECT_TRUE(log.Contains("does not load")) << "said once";
}

// The key-value entry "Save" only says that a save exists; losing the settings file
// must not cost the save, and a damaged one is kept.
TEST_F(SaveFile, ALostOrDamagedSettingsFileDoesNotCostTheSave) {
  for (bool damaged : {false, true}) {
    SCOPED_TRACE(damaged ? "settings file damaged" : "settings file lost");
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    NewRun();
    {
      auto app = StartScene();
      PlayToTheSavedState();
      GameSave::Instance()->Save();
    }
    const fs::path prefs = dataDir / "prefs.json";
    if (damaged)
      WriteAll(prefs, "{\"int\": {\"Save\": 1");
    else
      fs::remove(prefs);
    // Only the first launch finds the entry missing. Its quit saves and sets the entry again, so
    // the later launches must log nothing about it.
    for (int launch = 1; launch <= 3; ++launch) {
      SCOPED_TRACE("launch " + std::to_string(launch));
      NewRun();
      engine::LogCapture log;
      auto app = StartScene();
      ExpectSavedState();
      int entryLines = 0;
      for (const auto& l : log.GetLines()) entryLines += l.text.find("entry \"Save\"") != std::string::npos ? 1 : 0;
      EXPECT_EQ(entryLines, launch == 1 ? 1 : 0) << "one line when the entry is missing";
      app->Quit();
      EXPECT_EQ(ReadAll(SavePath()), kSavedText);
      EXPECT_EQ(engine::KeyValueStore::GetInt("Save"), 1);
    }
    auto aside = FilesStartingWith(dataDir, "prefs.damaged-");
    // A lost settings file leaves nothing to keep, while a damaged one is renamed and its bytes
    // stay as they were.
    ASSERT_EQ(aside.size(), damaged ? 1u : 0u);
    if (damaged) {
      EXPECT_EQ(ReadAll(aside[0]), "{\"int\": {\"Save\": 1");
    }
  }
}

TEST_F(SaveFile, LeftoversOfInterruptedWritesAreRemovedAtTheStart) {
  // Each name ends in six letters or digits after "tmp-". The ending "notours" below has seven, so
  // a clean-up that matched only the beginning of the name would wrongly delete that file.
  const std::vector<std::string> leftovers = {".SaveData.json.tmp-a1B2c3", ".SaveData.json.tmp-zzzzzz",
                                              ".SaveData.backup.json.tmp-Q9q9Q9", ".prefs.json.tmp-000000"};
  for (const auto& name : leftovers) WriteAll(dataDir / name, "half a save");
  WriteAll(dataDir / ".SaveData.json.tmp-notours", "kept");  // not a name the writer makes
  WriteAll(dataDir / "notes.txt", "kept");
  auto app = StartScene();
  engine::KeyValueStore::Has("Save");  // the settings clean up when first read
  for (const auto& name : leftovers) EXPECT_FALSE(fs::exists(dataDir / name)) << name;
  EXPECT_TRUE(fs::exists(dataDir / ".SaveData.json.tmp-notours"));
  EXPECT_TRUE(fs::exists(dataDir / "notes.txt"));
}
