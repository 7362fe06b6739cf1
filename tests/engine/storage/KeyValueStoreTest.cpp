/*
 * Tests a key-value store that is reached through static calls and keeps ints, floats and strings
 * in one JSON file. Setters change memory, Save writes the file, and a reset followed by a getter
 * stands in for the next run of the game. The first half covers typing, defaults and deletion. The
 * rest damages the file in various ways and checks what is read instead, what is logged and which
 * copies stay on disk.
 */
#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>

#include "TempFolder.h"
#include "engine/runtime/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueStore.h"

using namespace engine;
using storage_test::Slurp;
using storage_test::Spit;
using storage_test::TempFolder;

namespace {

struct KeyValueStoreTest : ::testing::Test {
  // The store is shared by the whole process, so each test points it at a file in its own folder;
  // otherwise values would leak from one test into the next.
  void SetUp() override { KeyValueStore::ResetForTests(file); }
  void TearDown() override {
    KeyValueStore::ResetForTests();
    DataFolder::SetOverride({});
  }
  // Drops what is in memory and reads the file again, as a new run would.
  void Reload() { KeyValueStore::ResetForTests(file); }

  // Must stay above file, whose initializer uses it: members are initialized in declaration order.
  TempFolder tmp;
  std::filesystem::path file = tmp / "prefs.json";
};

}  // namespace

TEST_F(KeyValueStoreTest, ValuesAreLiveAtOnceAndSurviveAReloadOnlyWhenSaved) {
  KeyValueStore::SetInt("Save", 1);
  KeyValueStore::SetInt("lowest", INT_MIN);
  KeyValueStore::SetFloat("volume", 0.35f);
  KeyValueStore::SetFloat("whole", 2.0f);
  // Quotes need escaping in JSON, and the last two bytes are one UTF-8 character, so both must
  // survive writing and parsing.
  KeyValueStore::SetString("name", "Isle \"quoted\" \xC3\xA9");
  EXPECT_EQ(KeyValueStore::GetInt("Save"), 1);
  EXPECT_EQ(KeyValueStore::GetFloat("volume"), 0.35f);
  EXPECT_FALSE(std::filesystem::exists(file)) << "setting a value does not write";

  ASSERT_TRUE(KeyValueStore::Save());
  // Set after the save, so the reload must lose it.
  KeyValueStore::SetInt("unsaved", 5);
  Reload();
  EXPECT_EQ(KeyValueStore::GetInt("Save"), 1);
  EXPECT_EQ(KeyValueStore::GetInt("lowest"), INT_MIN);
  // Compared exactly: the decimal text in the file has to carry enough digits to give back the
  // same float.
  EXPECT_EQ(KeyValueStore::GetFloat("volume"), 0.35f);
  EXPECT_EQ(KeyValueStore::GetFloat("whole", -1.0f), 2.0f);
  EXPECT_EQ(KeyValueStore::GetInt("whole", -1), -1) << "a whole decimal stays a decimal across a reload";
  EXPECT_EQ(KeyValueStore::GetString("name"), "Isle \"quoted\" \xC3\xA9");
  EXPECT_FALSE(KeyValueStore::Has("unsaved"));
  EXPECT_EQ(KeyValueStore::GetInt("unsaved", 9), 9);
}

TEST_F(KeyValueStoreTest, EachKeyHoldsOneTypeAndOtherGettersGiveTheirDefault) {
  KeyValueStore::SetFloat("speed", 2.5f);
  EXPECT_TRUE(KeyValueStore::Has("speed"));
  // No conversion between types: 2.5 is not cut to 2, the caller's default comes back.
  EXPECT_EQ(KeyValueStore::GetInt("speed", -1), -1);
  EXPECT_EQ(KeyValueStore::GetString("speed", "none"), "none");
  EXPECT_EQ(KeyValueStore::GetFloat("speed"), 2.5f);

  KeyValueStore::SetInt("speed", 3);  // a new type replaces the old value
  EXPECT_EQ(KeyValueStore::GetInt("speed"), 3);
  EXPECT_EQ(KeyValueStore::GetFloat("speed", 9.0f), 9.0f);

  KeyValueStore::SetString("TutorialIndex", "4");
  EXPECT_EQ(KeyValueStore::GetInt("TutorialIndex", 0), 0);
  EXPECT_FALSE(KeyValueStore::Has("absent"));
  EXPECT_EQ(KeyValueStore::GetString("absent", "fallback"), "fallback");
}

TEST_F(KeyValueStoreTest, DeleteAndDeleteAll) {
  KeyValueStore::SetInt("a", 1);
  KeyValueStore::SetString("b", "x");
  KeyValueStore::Delete("a");
  KeyValueStore::Delete("never-set");
  EXPECT_FALSE(KeyValueStore::Has("a"));
  EXPECT_TRUE(KeyValueStore::Has("b"));
  ASSERT_TRUE(KeyValueStore::Save());
  Reload();
  EXPECT_FALSE(KeyValueStore::Has("a"));
  EXPECT_EQ(KeyValueStore::GetString("b"), "x");
  KeyValueStore::DeleteAll();
  EXPECT_FALSE(KeyValueStore::Has("b"));
  // Without this save the reload would bring "b" back from the file written earlier.
  ASSERT_TRUE(KeyValueStore::Save());
  Reload();
  EXPECT_FALSE(KeyValueStore::Has("b"));
}

// A file that cannot be read is never overwritten: it is moved aside and the
// backup of the previous file is read in its place.
TEST_F(KeyValueStoreTest, ABrokenFileIsKeptAsideAndTheBackupIsRead) {
  const std::filesystem::path backup = tmp / "prefs.backup.json";
  // 100000 nested arrays: a parser that recurses once per level could run out of stack here.
  const std::string deep = "{\"int\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
  // Broken in different ways: cut short, wrong top-level type, wrong value type, a fraction or too
  // large a number for an int, a section that is no object, bytes that are not UTF-8, and numbers
  // past a double (1e400) or only past a float (1e39, where the limit is about 3.4e38).
  for (const std::string& broken :
       {std::string("{\"int\": {\"Save\": 1"), std::string("[1, 2]"), std::string("{\"int\": {\"Save\": \"1\"}}"),
        std::string("{\"int\": {\"Save\": 1.5}}"), std::string("{\"int\": {\"Save\": 99999999999}}"),
        std::string("{\"int\": 3}"), std::string("\xFF\xFE"), std::string("{\"int\": {\"Save\": 1e400}}"),
        std::string("{\"float\": {\"volume\": -1e400}}"), std::string("{\"float\": {\"volume\": 1e39}}"), deep}) {
    SCOPED_TRACE(broken.substr(0, 40));
    for (bool withBackup : {false, true}) {
      SCOPED_TRACE(withBackup ? "with a backup" : "without a backup");
      // Leftovers from the round before would spoil the count of files set aside, and an old
      // backup would be read in the round that expects none.
      for (const auto& e : std::filesystem::directory_iterator(tmp.GetPath())) std::filesystem::remove(e.path());
      Spit(file, broken);
      if (withBackup) Spit(backup, R"({"int": {"Save": 1}, "string": {"name": "kept"}})");
      Reload();
      // Capturing starts after the reload and still expects the error, so the file is read by the
      // first getter, not by the reset.
      LogCapture log;
      EXPECT_EQ(KeyValueStore::GetInt("Save", 7), withBackup ? 1 : 7);
      EXPECT_EQ(KeyValueStore::GetString("name"), withBackup ? "kept" : "");
      ASSERT_GE(log.GetLines().size(), 1u);
      EXPECT_EQ(log.GetLines()[0].level, LogLevel::Error);
      EXPECT_NE(log.GetLines()[0].text.find(file.string()), std::string::npos) << log.GetLines()[0].text;
      // The message may not quote the whole file: the nested case is over 200000 characters long.
      EXPECT_LT(log.GetLines()[0].text.size(), 600u);
      EXPECT_EQ(log.GetLines().size(), withBackup ? 2u : 1u) << "and one line that the backup is read";

      std::vector<std::filesystem::path> aside;
      for (const auto& e : std::filesystem::directory_iterator(tmp.GetPath()))
        if (e.path().filename().string().starts_with("prefs.damaged-")) aside.push_back(e.path());
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_EQ(Slurp(aside[0]), broken) << "kept as it was";

      KeyValueStore::SetInt("Save", 2);
      ASSERT_TRUE(KeyValueStore::Save());
      // Parsed directly rather than through the store, so a fault shared by its reader and writer
      // cannot hide.
      EXPECT_EQ(nlohmann::json::parse(Slurp(file))["int"]["Save"], 2);
      EXPECT_EQ(Slurp(aside[0]), broken) << "not overwritten by the save";
    }
  }
}

TEST_F(KeyValueStoreTest, TheBackupIsThePreviousFileOnlyWhenItReadsBack) {
  const std::filesystem::path backup = tmp / "prefs.backup.json";
  KeyValueStore::SetInt("Save", 1);
  ASSERT_TRUE(KeyValueStore::Save());
  // The first save has no earlier file to keep.
  EXPECT_FALSE(std::filesystem::exists(backup));
  const std::string first = Slurp(file);
  KeyValueStore::SetInt("TutorialIndex", 2);
  ASSERT_TRUE(KeyValueStore::Save());
  // The backup trails by one save: it holds "Save" but not yet "TutorialIndex".
  EXPECT_EQ(Slurp(backup), first);

  Spit(file, "{\"int\": {");  // damaged on disk while the game runs
  KeyValueStore::SetInt("TutorialIndex", 3);
  LogCapture log;
  ASSERT_TRUE(KeyValueStore::Save());
  EXPECT_EQ(Slurp(backup), first) << "a file that does not read back is not made the backup";
  EXPECT_EQ(log.GetLines().size(), 1u);
  Reload();
  // 3 comes from the new file; the backup has no such key and would give the default.
  EXPECT_EQ(KeyValueStore::GetInt("TutorialIndex"), 3);
  bool kept = false;
  for (const auto& e : std::filesystem::directory_iterator(tmp.GetPath()))
    kept |= e.path().filename().string().starts_with("prefs.damaged-") && Slurp(e.path()) == "{\"int\": {";
  EXPECT_TRUE(kept);
}

TEST_F(KeyValueStoreTest, ADecimalPastWhatAFloatHoldsIsADamagedEntry) {
  // Read as a float it would be infinity, saved as null and read back as not-a-number.
  Spit(file, R"({"float": {"volume": 1e300}, "int": {"Save": 1}, "string": {}})");
  Reload();
  LogCapture log;
  EXPECT_FALSE(KeyValueStore::Has("volume"));
  // 1e300 fits a double, so parsing succeeds and the range check for float has to catch it.
  ASSERT_EQ(log.GetLines().size(), 1u);
  EXPECT_NE(log.GetLines()[0].text.find("'volume'"), std::string::npos) << log.GetLines()[0].text;
}

TEST_F(KeyValueStoreTest, DefaultsToPrefsInTheDataFolder) {
  DataFolder::SetOverride(tmp / "data");
  // Reset again without a path, since SetUp chose an explicit file and only the default path
  // follows the data folder.
  KeyValueStore::ResetForTests();
  EXPECT_EQ(KeyValueStore::FilePath(), tmp / "data" / "prefs.json");
  KeyValueStore::SetInt("Save", 1);
  ASSERT_TRUE(KeyValueStore::Save());
  EXPECT_TRUE(std::filesystem::exists(tmp / "data" / "prefs.json"));
}

TEST_F(KeyValueStoreTest, AFailedSaveReportsIt) {
  // The parent folder does not exist, so the file cannot be written.
  KeyValueStore::ResetForTests(tmp / "missing-folder" / "prefs.json");
  KeyValueStore::SetInt("Save", 1);
  LogCapture log;
  EXPECT_FALSE(KeyValueStore::Save());
  EXPECT_EQ(log.GetLines().size(), 1u);
  EXPECT_EQ(KeyValueStore::GetInt("Save"), 1) << "the value stays in memory";
}
