// The settings file: defaults, a round trip through a restart, damaged files kept
// aside, values put right, and the change notices the front end applies them by.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

#include "engine/runtime/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileIO.h"
#include "game/core/GameSettings.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are on disk, which the byte for byte comparisons need. A
// file that cannot be opened comes back as an empty string, so this alone does not tell a missing
// file from an empty one.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream is a temporary that is flushed and closed at the end of the statement, so the bytes
// are on disk before the caller reads the settings again. Whatever the file held before is cut off
// first.
void Spit(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

class Settings : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetPrinting(false);
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable string.
    // The path is copied into dir, which outlives it.
    std::string pattern = (fs::temp_directory_path() / "islehaul-settings-XXXXXX").string();
    dir = ::mkdtemp(pattern.data());
    engine::DataFolder::SetOverride(dir);
    // Dropping the instance after the folder is redirected makes the next Instance() read from
    // this test's own directory.
    GameSettings::ResetForTests();
  }
  // The write hook is shared beyond one test, so it is cleared here even when a test stops early
  // at a failed ASSERT. The directory goes last, once nothing is pointed at it any more.
  void TearDown() override {
    GameSettings::ResetForTests();
    engine::SetAtomicWriteHookForTests({});
    engine::DataFolder::SetOverride({});
    fs::remove_all(dir);
  }
  // A new run of the program: the file is read again.
  GameSettings& Restart() {
    // References taken from Instance() before this call must not be used afterwards. Tests that
    // compare across a restart copy the Values first.
    GameSettings::ResetForTests();
    return GameSettings::Instance();
  }
  // Comparing rfind at position 0 with 0 is a test for the prefix. A directory is listed in no
  // fixed order, so callers count or search the result and do not rely on its order.
  std::vector<fs::path> Aside() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().rfind("settings.damaged-", 0) == 0) out.push_back(e.path());
    return out;
  }
  fs::path File() const { return dir / "settings.json"; }
  fs::path dir;
};

TEST_F(Settings, NoFileGivesTheDefaultsAndWritesNothing) {
  // The capture has to exist before Instance(), since that call reads the file and would log any
  // complaint.
  engine::LogCapture log;
  const GameSettings& s = GameSettings::Instance();
  EXPECT_EQ(s.Get(), GameSettings::Values{});
  EXPECT_FLOAT_EQ(s.Get().effectsVolume, 0.8f);
  EXPECT_FLOAT_EQ(s.Get().musicVolume, 0.5f);
  EXPECT_FALSE(s.Get().fullscreen);
  EXPECT_TRUE(s.Get().vibration);
  EXPECT_EQ(s.Get().quality, GameSettings::Quality::High);
  EXPECT_TRUE(log.GetLines().empty());
  // True here means that nothing is left unsaved, not that a file was written.
  EXPECT_TRUE(GameSettings::Instance().SaveIfChanged());
  EXPECT_FALSE(fs::exists(File())) << "nothing was changed, so nothing is written";
}

TEST_F(Settings, WhatIsSetSurvivesARestart) {
  GameSettings& s = GameSettings::Instance();
  // The volumes, fullscreen, vibration and quality are all moved off their defaults, for example
  // 0.8 to 0.25 and High to Low. One that was lost in the file would come back as its default and
  // fail the comparison.
  s.SetEffectsVolume(0.25f);
  s.SetEffectsMuted(true);
  s.SetMusicVolume(0.9f);
  s.SetMusicMuted(true);
  s.SetFullscreen(true);
  s.SetVibration(false);
  s.SetQuality(GameSettings::Quality::Low);
  EXPECT_TRUE(s.HasUnsavedChanges());
  ASSERT_TRUE(s.SaveIfChanged());
  EXPECT_FALSE(s.HasUnsavedChanges());
  const GameSettings::Values saved = s.Get();

  const GameSettings& again = Restart();
  EXPECT_EQ(again.Get(), saved);
  EXPECT_FLOAT_EQ(again.Get().effectsVolume, 0.25f);
  EXPECT_EQ(again.Get().quality, GameSettings::Quality::Low);
  // A round trip alone would also pass if writer and reader changed together, so the raw text pins
  // quality to a lower-case word.
  EXPECT_NE(Slurp(File()).find("\"quality\": \"low\""), std::string::npos) << Slurp(File());
}

// The game may lower the quality by itself on a slow machine, until the player picks
// one in the settings; that pick is kept across restarts, and only the defaults undo it.
TEST_F(Settings, AMeasuredQualityGivesWayToThePlayersPick) {
  GameSettings& s = GameSettings::Instance();
  EXPECT_FALSE(s.Get().qualityChosen);
  // The result tells whether the measured value was taken: true while the player has not chosen,
  // false once SetQuality has been called.
  EXPECT_TRUE(s.SetMeasuredQuality(GameSettings::Quality::Low));
  EXPECT_EQ(s.Get().quality, GameSettings::Quality::Low);
  EXPECT_FALSE(s.Get().qualityChosen) << "the game's own pick";
  ASSERT_TRUE(s.SaveIfChanged());
  EXPECT_EQ(Restart().Get().quality, GameSettings::Quality::Low) << "the next start begins at low";

  GameSettings& again = GameSettings::Instance();
  again.SetQuality(GameSettings::Quality::High);
  EXPECT_TRUE(again.Get().qualityChosen);
  EXPECT_FALSE(again.SetMeasuredQuality(GameSettings::Quality::Low));
  EXPECT_EQ(again.Get().quality, GameSettings::Quality::High) << "the player's pick stands";
  ASSERT_TRUE(again.SaveIfChanged());
  // The refusal after a restart shows that the chosen mark itself is stored in the file, not just
  // the quality. RestoreDefaults clears the mark, so the same call is accepted again.
  GameSettings& restarted = Restart();
  EXPECT_TRUE(restarted.Get().qualityChosen);
  EXPECT_FALSE(restarted.SetMeasuredQuality(GameSettings::Quality::Low));
  restarted.RestoreDefaults();
  EXPECT_FALSE(restarted.Get().qualityChosen);
  EXPECT_TRUE(restarted.SetMeasuredQuality(GameSettings::Quality::Low));
}

TEST_F(Settings, ADamagedFileGivesTheDefaultsOneLineAndIsKeptAside) {
  // The last two are valid JSON, but their top level is an array and a number. Anything other than
  // an object counts as damaged too.
  const char* damaged[] = {"", "not json at all", "{\"effectsVolume\": 0.3,", "[0.3, true]", "42"};
  for (const char* bytes : damaged) {
    Spit(File(), bytes);
    // A new capture for each pass keeps the expected count at one line per file.
    engine::LogCapture log;
    const GameSettings& s = Restart();
    EXPECT_EQ(s.Get(), GameSettings::Values{}) << bytes;
    ASSERT_EQ(log.GetLines().size(), 1u) << bytes;
    EXPECT_EQ(log.GetLines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(log.GetLines()[0].text.find("using the default settings"), std::string::npos);
    EXPECT_FALSE(fs::exists(File())) << "moved, so the next save does not write over it";
  }
  // Each damaged file is kept under a name of its own, none written over another.
  const std::vector<fs::path> kept = Aside();
  ASSERT_EQ(kept.size(), std::size(damaged));
  std::vector<std::string> contents;
  for (const fs::path& p : kept) contents.push_back(Slurp(p));
  for (const char* bytes : damaged)
    EXPECT_NE(std::find(contents.begin(), contents.end(), bytes), contents.end()) << "kept byte for byte: " << bytes;
}

TEST_F(Settings, UnusableValuesFallBackOneByOneAndAreWrittenRightAtTheNextSave) {
  // Four values are unusable, each in its own way: 2.5 is above the range, "loud" and 1 have the
  // wrong type, and "ultra" is no known quality. A volume out of range in the file falls back to
  // its default 0.8, whereas the setter would hold it at 1.
  Spit(File(), R"({"effectsVolume": 2.5, "effectsMuted": true, "musicVolume": "loud", "fullscreen": 1,
                   "quality": "ultra", "vibration": false, "fromANewerVersion": 3})");
  engine::LogCapture log;
  GameSettings& s = Restart();
  EXPECT_FLOAT_EQ(s.Get().effectsVolume, 0.8f);
  EXPECT_TRUE(s.Get().effectsMuted) << "good values are kept";
  EXPECT_FLOAT_EQ(s.Get().musicVolume, 0.5f);
  EXPECT_FALSE(s.Get().fullscreen);
  EXPECT_FALSE(s.Get().vibration);
  EXPECT_EQ(s.Get().quality, GameSettings::Quality::High);
  ASSERT_EQ(log.GetLines().size(), 1u);
  EXPECT_EQ(log.GetLines()[0].level, engine::LogLevel::Warning);
  EXPECT_NE(log.GetLines()[0].text.find("effectsVolume, musicVolume, fullscreen, quality"), std::string::npos)
      << log.GetLines()[0].text;
  EXPECT_TRUE(Aside().empty()) << "a file with good values in it is not moved";
  // Replacing bad values counts as a change although no setter was called, and that is what makes
  // SaveIfChanged write the corrected file.
  EXPECT_TRUE(s.HasUnsavedChanges());
  ASSERT_TRUE(s.SaveIfChanged());
  const GameSettings::Values saved = s.Get();  // the restart ends this instance
  EXPECT_EQ(Restart().Get(), saved);
}

TEST_F(Settings, ChangesAreToldOnceAndVolumesHeldWithinRange) {
  GameSettings& s = GameSettings::Instance();
  std::vector<GameSettings::Values> told;
  s.onChanged.Add([&](const GameSettings::Values& v) { told.push_back(v); });
  s.SetMusicVolume(0.3f);
  s.SetMusicVolume(0.3f);
  ASSERT_EQ(told.size(), 1u) << "the same value again is no change";
  s.SetEffectsVolume(4.0f);
  s.SetMusicVolume(-1.0f);
  // One notice from the first 0.3 and one from each held volume make three: 4.0 becomes 1 and -1.0
  // becomes 0.
  ASSERT_EQ(told.size(), 3u);
  EXPECT_FLOAT_EQ(s.Get().effectsVolume, 1.0f);
  EXPECT_FLOAT_EQ(s.Get().musicVolume, 0.0f);
  // NaN compares false with every number, so it would slip past a plain check for too low or too
  // high. It has to end up as 0.
  s.SetEffectsVolume(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(s.Get().effectsVolume, 0.0f);
  s.RestoreDefaults();
  EXPECT_EQ(told.back(), GameSettings::Values{});
}

TEST_F(Settings, AFailedWriteKeepsTheOldFileAndTheChangesToTry) {
  GameSettings& s = GameSettings::Instance();
  s.SetFullscreen(true);
  ASSERT_TRUE(s.Save());
  const std::string before = Slurp(File());
  s.SetFullscreen(false);
  // Returning false from the hook makes the write fail, at whichever stage it is first asked.
  engine::SetAtomicWriteHookForTests([](engine::AtomicWriteStage, size_t) { return false; });
  engine::LogCapture log;
  EXPECT_FALSE(s.SaveIfChanged());
  EXPECT_EQ(Slurp(File()), before);
  EXPECT_TRUE(s.HasUnsavedChanges());
  EXPECT_TRUE(log.Contains("Could not write"));
  engine::SetAtomicWriteHookForTests({});
  // No setter is called again before this, so the save succeeds with the change kept from the
  // failed attempt. The old file said true, so reading false after the restart proves it was
  // replaced.
  EXPECT_TRUE(s.SaveIfChanged());
  EXPECT_FALSE(Restart().Get().fullscreen);
}

}  // namespace
