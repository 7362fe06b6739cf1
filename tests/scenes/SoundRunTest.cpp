// The program itself under SDL's disk driver: a headless run opens no audio device
// (the driver's file never appears); a window opens one and plays into it. The window
// run also keeps the player's settings as it found them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "SceneShot.h"

namespace {

namespace fs = std::filesystem;

// Returns the whole file as bytes, or an empty string if it cannot be opened, so failure messages
// can quote it either way.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Starts the built program as a separate process and judges it by its exit status, its printed
// output and the raw sound file the disk driver leaves behind.
class SoundRun : public ::testing::Test {
 protected:
  void SetUp() override {
    data = scene_shot::Fresh("sound-run-data");
    // The folder must exist before a launch, because the shell opens out.txt in it before the
    // program starts.
    fs::create_directories(data);
    heard = scene_shot::Fresh("sound-run.raw");
  }
  void TearDown() override {
    fs::remove_all(data);
    fs::remove(heard);
  }
  int Launch(const std::string& args) {
    // The variables stand in front of the command, so they reach only that one process and leave
    // the test's own environment alone.
    const std::string cmd = "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + heard.string() + " " + ISLEHAUL_BIN +
                            " --data-dir " + data.string() + " " + args + " > " + (data / "out.txt").string() + " 2>&1";
    return std::system(cmd.c_str());
  }
  fs::path data, heard;
};

TEST_F(SoundRun, AHeadlessRunOpensNoAudioDevice) {
  ASSERT_EQ(Launch("--headless --seconds 5 --scene WoodCollect --bot"), 0) << Slurp(data / "out.txt");
  EXPECT_FALSE(fs::exists(heard)) << "the disk driver was started";
}

TEST_F(SoundRun, AWindowOpensTheDeviceAndPlaysTheModesMusic) {
  const std::string shot = (data / "shot.png").string();
  ASSERT_EQ(Launch("--scene WoodCollect --screenshot " + shot + " --at 3"), 0) << Slurp(data / "out.txt");
  ASSERT_TRUE(fs::exists(heard)) << Slurp(data / "out.txt");
  EXPECT_NE(Slurp(data / "out.txt").find("Sound through SDL's disk driver"), std::string::npos)
      << Slurp(data / "out.txt");
  const std::string bytes = Slurp(heard);
  bool sound = false;
  // Steps two bytes at a time, one 16-bit sample, and stops at the first that is not zero: 00 00
  // 05 00 is found at the second step.
  for (size_t i = 0; i + 1 < bytes.size() && !sound; i += 2) sound = bytes[i] != 0 || bytes[i + 1] != 0;
  EXPECT_TRUE(sound) << "the truck game's loop was heard (" << bytes.size() << " bytes)";
  EXPECT_FALSE(fs::exists(data / "settings.json")) << "nothing was changed, so nothing is written";
}

TEST_F(SoundRun, MutedMusicInTheSettingsFileIsSilenceFromTheStart) {
  // The unnamed stream closes at the end of this statement, so the file is complete before the
  // program reads it.
  std::ofstream(data / "settings.json") << R"({"musicMuted": true, "effectsMuted": true})";
  const std::string shot = (data / "shot.png").string();
  ASSERT_EQ(Launch("--scene WoodCollect --screenshot " + shot + " --at 3"), 0) << Slurp(data / "out.txt");
  ASSERT_TRUE(fs::exists(heard));
  const std::string bytes = Slurp(heard);
  // An empty recording would pass the silence check below, so there must be sound data first.
  EXPECT_GT(bytes.size(), 4000u);
  EXPECT_EQ(bytes.find_first_not_of('\0'), std::string::npos) << "the settings applied before a sound was made";
}

}  // namespace
