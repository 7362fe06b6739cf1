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
  void SetUp() override { KeyValueStore::ResetForTests(file); }
  void TearDown() override {
    KeyValueStore::ResetForTests();
    DataFolder::SetOverride({});
  }
  // Drops what is in memory and reads the file again, as a new run would.
  void Reload() { KeyValueStore::ResetForTests(file); }

  TempFolder tmp;
  std::filesystem::path file = tmp / "prefs.json";
};

}  // namespace

TEST_F(KeyValueStoreTest, ValuesAreLiveAtOnceAndSurviveAReloadOnlyWhenSaved) {
  KeyValueStore::SetInt("Save", 1);
  KeyValueStore::SetInt("lowest", INT_MIN);
  KeyValueStore::SetFloat("volume", 0.35f);
  KeyValueStore::SetFloat("whole", 2.0f);
  KeyValueStore::SetString("name", "Isle \"quoted\" \xC3\xA9");
  EXPECT_EQ(KeyValueStore::GetInt("Save"), 1);
  EXPECT_EQ(KeyValueStore::GetFloat("volume"), 0.35f);
  EXPECT_FALSE(std::filesystem::exists(file)) << "setting a value does not write";

  ASSERT_TRUE(KeyValueStore::Save());
  KeyValueStore::SetInt("unsaved", 5);
  Reload();
  EXPECT_EQ(KeyValueStore::GetInt("Save"), 1);
  EXPECT_EQ(KeyValueStore::GetInt("lowest"), INT_MIN);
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
  ASSERT_TRUE(KeyValueStore::Save());
  Reload();
  EXPECT_FALSE(KeyValueStore::Has("b"));
}

TEST_F(KeyValueStoreTest, ABrokenFileLogsOnceStartsEmptyAndIsKeptUntilTheNextSave) {
  for (const char* broken :
       {"{\"int\": {\"Save\": 1", "[1, 2]", "{\"int\": {\"Save\": \"1\"}}", "{\"int\": {\"Save\": 1.5}}",
        "{\"int\": {\"Save\": 99999999999}}", "{\"int\": 3}", "\xFF\xFE"}) {
    SCOPED_TRACE(broken);
    Spit(file, broken);
    Reload();
    LogCapture log;
    EXPECT_EQ(KeyValueStore::GetInt("Save", 7), 7);
    EXPECT_FALSE(KeyValueStore::Has("Save"));
    ASSERT_EQ(log.GetLines().size(), 1u);
    EXPECT_EQ(log.GetLines()[0].level, LogLevel::Error);
    EXPECT_NE(log.GetLines()[0].text.find(file.string()), std::string::npos) << log.GetLines()[0].text;

    KeyValueStore::SetInt("Save", 2);
    EXPECT_EQ(Slurp(file), broken) << "not overwritten before a save";
    ASSERT_TRUE(KeyValueStore::Save());
    EXPECT_EQ(nlohmann::json::parse(Slurp(file))["int"]["Save"], 2);
  }
}

TEST_F(KeyValueStoreTest, ADecimalPastWhatAFloatHoldsIsADamagedEntry) {
  // Read as a float it would be infinity, saved as null and read back as not-a-number.
  Spit(file, R"({"float": {"volume": 1e300}, "int": {"Save": 1}, "string": {}})");
  Reload();
  LogCapture log;
  EXPECT_FALSE(KeyValueStore::Has("volume"));
  ASSERT_EQ(log.GetLines().size(), 1u);
  EXPECT_NE(log.GetLines()[0].text.find("'volume'"), std::string::npos) << log.GetLines()[0].text;
}

TEST_F(KeyValueStoreTest, DefaultsToPrefsInTheDataFolder) {
  DataFolder::SetOverride(tmp / "data");
  KeyValueStore::ResetForTests();
  EXPECT_EQ(KeyValueStore::FilePath(), tmp / "data" / "prefs.json");
  KeyValueStore::SetInt("Save", 1);
  ASSERT_TRUE(KeyValueStore::Save());
  EXPECT_TRUE(std::filesystem::exists(tmp / "data" / "prefs.json"));
}

TEST_F(KeyValueStoreTest, AFailedSaveReportsIt) {
  KeyValueStore::ResetForTests(tmp / "missing-folder" / "prefs.json");
  KeyValueStore::SetInt("Save", 1);
  LogCapture log;
  EXPECT_FALSE(KeyValueStore::Save());
  EXPECT_EQ(log.GetLines().size(), 1u);
  EXPECT_EQ(KeyValueStore::GetInt("Save"), 1) << "the value stays in memory";
}
