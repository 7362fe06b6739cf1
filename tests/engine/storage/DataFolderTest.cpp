/*
 * Checks where the data folder is placed and which file names it accepts. Without an override the
 * path follows XDG_DATA_HOME, or HOME when that is unusable; an override comes before both. The
 * environment, the override and the working folder belong to the whole process, so the tests put
 * each of them back after use.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "TempFolder.h"
#include "engine/runtime/Log.h"
#include "engine/storage/DataFolder.h"

using namespace engine;
using storage_test::TempFolder;

namespace {

// Sets an environment variable for one scope and puts the old value back.
class EnvVar {
 public:
  // A null value unsets the variable. The old value is copied because a later setenv may
  // invalidate the pointer from getenv. The name is kept as a pointer and must outlive this
  // object.
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~EnvVar() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// An empty path clears the override, before each test and after it, so that none leaks into
// another.
struct DataFolderTest : ::testing::Test {
  void SetUp() override { DataFolder::SetOverride({}); }
  void TearDown() override { DataFolder::SetOverride({}); }
  TempFolder tmp;
};

}  // namespace

TEST_F(DataFolderTest, FollowsTheBaseDirectoryConvention) {
  const std::string home = (tmp / "home").string();
  const std::string xdg = (tmp / "xdg").string();
  EnvVar h("HOME", home.c_str());
  struct Case {
    const char* xdgValue;
    std::filesystem::path expected;
  };
  // An unset, empty or relative XDG_DATA_HOME counts as absent and leads to .local/share under
  // HOME.
  for (const Case& c :
       {Case{xdg.c_str(), tmp / "xdg" / "islehaul"}, Case{nullptr, tmp / "home" / ".local" / "share" / "islehaul"},
        Case{"", tmp / "home" / ".local" / "share" / "islehaul"},
        Case{"relative/data", tmp / "home" / ".local" / "share" / "islehaul"}}) {
    // Scoped to the loop body, so each case is undone before the next one starts.
    EnvVar x("XDG_DATA_HOME", c.xdgValue);
    EXPECT_EQ(DataFolder::Path(), c.expected) << (c.xdgValue ? c.xdgValue : "(unset)");
    EXPECT_TRUE(std::filesystem::is_directory(c.expected)) << "created on demand";
  }
}

TEST_F(DataFolderTest, AnOverrideWins) {
  const std::string xdg = (tmp / "xdg").string();
  EnvVar x("XDG_DATA_HOME", xdg.c_str());
  DataFolder::SetOverride(tmp / "cli" / "dir");
  EXPECT_TRUE(DataFolder::HasOverride());
  EXPECT_EQ(DataFolder::Path(), tmp / "cli" / "dir");
  EXPECT_EQ(DataFolder::File("SaveData.json"), tmp / "cli" / "dir" / "SaveData.json");
  EXPECT_TRUE(std::filesystem::is_directory(tmp / "cli" / "dir"));
  // The folder that lost must not be created as a side effect.
  EXPECT_FALSE(std::filesystem::exists(tmp / "xdg"));

  DataFolder::SetOverride({});
  EXPECT_FALSE(DataFolder::HasOverride());
  EXPECT_EQ(DataFolder::Path(), tmp / "xdg" / "islehaul");
}

TEST_F(DataFolderTest, ARelativeOverrideIsTakenFromTheWorkingFolder) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(tmp.GetPath());
  DataFolder::SetOverride("some/where");
  // Going back before the path is read is the point: an override resolved late would land under
  // the old working folder.
  std::filesystem::current_path(before);
  EXPECT_EQ(DataFolder::Path(), tmp / "some" / "where") << "fixed when set, not when used";
  EXPECT_TRUE(std::filesystem::is_directory(tmp / "some" / "where"));
}

TEST_F(DataFolderTest, NamesThatLeaveTheFolderAreRefused) {
  DataFolder::SetOverride(tmp / "data");
  EXPECT_EQ(DataFolder::File("saves/slot1.json"), tmp / "data" / "saves" / "slot1.json");
  // Names are judged by where they end up: "saves/../../outside.json" comes to "../outside.json",
  // and "saves/.." comes to the data folder itself, which is no file.
  for (const char* name : {"", "/etc/passwd", "../outside.json", "saves/../../outside.json", "saves/.."}) {
    // A fresh capture for each name, so the count of one line belongs to that name alone.
    LogCapture log;
    EXPECT_TRUE(DataFolder::File(name).empty()) << name;
    ASSERT_EQ(log.GetLines().size(), 1u) << name;
    EXPECT_EQ(log.GetLines()[0].level, LogLevel::Error);
    EXPECT_NE(log.GetLines()[0].text.find(std::string("'") + name + "'"), std::string::npos) << log.GetLines()[0].text;
  }
}
