// The truck game heard through SDL's disk driver: the sound of a sale is in the
// recording right after the sale, and with effects muted the recording is silence.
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
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "game/core/PlayEvents.h"
#include "game/truck/FactoryBox.h"
#include "game/truck/WoodCollectorSpawner.h"
#include "game/wallet/CurrencyIds.h"
#include "tests/scenes/SceneTest.h"

namespace {

using engine::Audio;
using Clock = std::chrono::steady_clock;
constexpr int kRate = 44100;

std::vector<int16_t> ReadSamples(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> out(bytes.size() / 2);
  std::memcpy(out.data(), bytes.data(), out.size() * 2);
  return out;
}

// Loudest sample between two times of the recording (stereo frames at kRate).
int Loudest(const std::vector<int16_t>& s, double from, double to) {
  const size_t a = static_cast<size_t>(std::max(0.0, from) * kRate) * 2;
  const size_t b = std::min(s.size(), static_cast<size_t>(std::max(0.0, to) * kRate) * 2);
  int peak = 0;
  for (size_t i = a; i < b; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
  return peak;
}

// ASSERT_TRUE for a function that returns a value.
#define ASSERT_TRUE_OR_EMPTY(x) \
  if (!(x)) {                   \
    ADD_FAILURE() << #x;        \
    return {};                  \
  }

class SoundRecording : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    const std::string tag = std::to_string(::getpid());
    dataDir = std::filesystem::temp_directory_path() / ("islehaul-recording-" + tag);
    std::filesystem::create_directories(dataDir);
    engine::DataFolder::SetOverride(dataDir);
    file = dataDir / "heard.raw";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    Audio::ResetForTests();
    // Only effects can make a sound here.
    Audio::SetMusicMuted(true);
  }
  void TearDown() override {
    Audio::SetOutput(nullptr);
    device.Close();
    SceneTest::TearDown();
    Audio::ResetForTests();
    engine::DataFolder::SetOverride({});
    std::filesystem::remove_all(dataDir);
  }

  // Seconds of sound the driver has written so far.
  double Written() const {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(file, ec);
    return ec ? 0.0 : static_cast<double>(bytes) / (4.0 * kRate);
  }
  void Wait(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

  // The truck game with a device open, a load of wood on the truck, a quiet spell,
  // then the sale: returns the recording and where in it the sale happened.
  std::vector<int16_t> RecordASale(double& saleAt) {
    ASSERT_TRUE_OR_EMPTY(app->LoadScene("WoodCollect"));
    Run(0.5f);  // the save (none) is read
    std::string error;
    EXPECT_TRUE(device.Open(engine::AudioDeviceOptions{}, error)) << error;
    Audio::SetOutput(&device);
    WoodCollectorSpawner* spawner = WoodCollectorSpawner::Instance();
    FactoryBox* factory = engine::FindComponent<FactoryBox>();
    EXPECT_TRUE(spawner && factory);
    if (!spawner || !factory) return {};
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(spawner->Deliver(currency_ids::Wood));
    Wait(0.8);  // the pieces' thunks are over long before this
    int sales = 0;
    PlayEvents::onEvent.Add([&](PlayEvent e, const engine::Component*) { sales += e == PlayEvent::Sale; });
    saleAt = Written();
    EXPECT_TRUE(factory->OnDeliverAll()) << "the load is sold";
    EXPECT_EQ(sales, 1);
    Wait(0.8);
    Audio::SetOutput(nullptr);
    device.Close();
    PlayEvents::onEvent.Clear();
    return ReadSamples(file);
  }

  std::filesystem::path dataDir, file;
  engine::AudioDevice device;
};

TEST_F(SoundRecording, ASaleIsHeardRightAfterIt) {
  double saleAt = 0.0;
  const std::vector<int16_t> heard = RecordASale(saleAt);
  ASSERT_GT(heard.size() / 2.0 / kRate, saleAt + 0.5) << "the driver went on writing after the sale";
  // The driver writes through a small buffer, so the file may lag what was mixed by a
  // few hundredths of a second: the quiet spell is taken to end a little early.
  EXPECT_LT(Loudest(heard, saleAt - 0.5, saleAt - 0.1), 30) << "quiet before the sale";
  EXPECT_GT(Loudest(heard, saleAt, saleAt + 0.5), 3000) << "the coins ring out after it";
  EXPECT_EQ(Audio::CountRequests("sale"), 1);
}

TEST_F(SoundRecording, WithEffectsMutedASaleIsSilence) {
  Audio::SetEffectsMuted(true);
  double saleAt = 0.0;
  const std::vector<int16_t> heard = RecordASale(saleAt);
  ASSERT_GT(heard.size() / 2.0 / kRate, saleAt + 0.5);
  EXPECT_EQ(Loudest(heard, 0.0, 1e9), 0) << "not one sample of sound";
  EXPECT_EQ(Audio::CountRequests("sale"), 1) << "the sale still asked for its sound";
}

}  // namespace
