// The device behind SDL's mixer, under SDL's disk driver: what it would have played
// is written to a file, read back here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioDevice.h"
#include "engine/runtime/Log.h"

namespace {

using engine::Audio;

// Reads the raw file as bytes and reinterprets them as 16-bit samples in the machine's own byte
// order. A missing file gives an empty vector, and an odd last byte is dropped by the division, so
// the copy never runs past either buffer.
std::vector<int16_t> ReadSamples(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> out(bytes.size() / 2);
  std::memcpy(out.data(), bytes.data(), out.size() * 2);
  return out;
}

int Loudest(const std::vector<int16_t>& s) {
  int peak = 0;
  // Widened to int first: -32768 has no positive counterpart in 16 bits.
  for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak;
}

class DiskAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetPrinting(false);
    Audio::ResetForTests();
    file = std::filesystem::temp_directory_path() / ("islehaul-disk-audio-" + std::to_string(::getpid()) + ".raw");
    std::filesystem::remove(file);
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    engine::SoundRecipe r;
    engine::Tone t;
    t.length = 0.2f;
    // With the release, the beep lasts about 0.2 + 0.05 = 0.25 s, well inside the 500 ms that
    // Record waits.
    t.envelope = {0.005f, 0.0f, 1.0f, 0.05f};
    r.tones = {t};
    Audio::AddSound("beep", r, 0.0f);
  }
  void TearDown() override {
    // Detached before the device closes, so the switchboard never holds a closed device. This also
    // runs after a failed assertion.
    Audio::SetOutput(nullptr);
    device.Close();
    Audio::ResetForTests();
    std::filesystem::remove(file);
  }
  // Plays the beep, lets the driver write for a while, closes and reads what it wrote.
  std::vector<int16_t> Record() {
    std::string error;
    EXPECT_TRUE(device.Open(engine::AudioDeviceOptions{}, error)) << error;
    EXPECT_EQ(device.GetDriverName(), "disk");
    Audio::SetOutput(&device);
    Audio::PlayEffect("beep");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Audio::SetOutput(nullptr);
    device.Close();
    return ReadSamples(file);
  }
  std::filesystem::path file;
  engine::AudioDevice device;
};

TEST_F(DiskAudio, AnEffectIsWrittenOutAndAMutedOneIsSilence) {
  const std::vector<int16_t> heard = Record();
  // 44100 * 2 / 10 = 8820 values, a tenth of a second of stereo at 44100 Hz.
  ASSERT_GT(heard.size(), 44100u * 2 / 10) << "the driver wrote for a while";
  EXPECT_GT(Loudest(heard), 10000);

  // Set while no output is attached, so the mute has to carry over to the device that Record
  // attaches next.
  Audio::SetEffectsMuted(true);
  const std::vector<int16_t> muted = Record();
  ASSERT_GT(muted.size(), 44100u * 2 / 10);
  // Both recordings use the same path, so a peak of 0 also shows that nothing of the first one is
  // left.
  EXPECT_EQ(Loudest(muted), 0);
}

TEST_F(DiskAudio, ADeviceThatCannotOpenSaysWhy) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::string error;
  EXPECT_FALSE(device.Open(engine::AudioDeviceOptions{}, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(device.IsOpen());
  device.PlayEffect(engine::SoundClip{});  // harmless while closed
}

}  // namespace
