// The game's sounds as rendered: every effect is heard, short and unclipped; every
// loop is gentle, long enough and exactly as long as it says. With
// ISLEHAUL_SOUND_WAV_DIR set, each is also written there as a WAV to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/Synth.h"
#include "scenes/sound/GameSounds.h"

namespace {

namespace sound = islehaul::sound;
constexpr int kRate = 44100;

const char* WavFolder() { return std::getenv("ISLEHAUL_SOUND_WAV_DIR"); }

void MaybeWrite(std::string_view name, const engine::SoundClip& clip) {
  if (!WavFolder()) return;
  std::filesystem::create_directories(WavFolder());
  EXPECT_TRUE(clip.WriteWav(std::filesystem::path(WavFolder()) / (std::string(name) + ".wav")));
}

class GameSounds : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Audio::ResetForTests();
    sound::RegisterGameSounds();
  }
  void TearDown() override { engine::Audio::ResetForTests(); }
  const engine::SoundClip& Render(std::string_view name) {
    const engine::SoundRecipe* recipe = engine::Audio::GetBank().FindRecipe(name);
    EXPECT_NE(recipe, nullptr) << name;
    clip = recipe ? engine::Synth::Render(*recipe, kRate) : engine::SoundClip{};
    MaybeWrite(name, clip);
    return clip;
  }
  engine::SoundClip clip;
};

TEST_F(GameSounds, EveryEffectIsHeardShortAndUnclipped) {
  ASSERT_EQ(sound::EffectNames().size(), 21u);
  for (std::string_view name : sound::EffectNames()) {
    const engine::SoundClip& c = Render(name);
    EXPECT_GT(c.Rms(), 0.02f) << name;
    EXPECT_GT(c.Peak(), 0.15f) << name;
    EXPECT_EQ(c.CountClipped(), 0) << name;
    EXPECT_GT(c.Seconds(), 0.02f) << name;
    EXPECT_LT(c.Seconds(), 1.5f) << name << ": an effect must not outstay its moment";
    // It dies away: the last 10 ms are far quieter than the loudest part.
    const std::vector<float> env = c.Envelope(0.01f);
    float loudest = 0.0f;
    for (float e : env) loudest = std::max(loudest, e);
    EXPECT_LT(env.back(), loudest * 0.2f) << name;
  }
}

TEST_F(GameSounds, EveryModeHasAGentleLoopThatClosesOnItself) {
  for (std::string_view name : sound::MusicNames()) {
    const engine::SoundClip& c = Render(name);
    const engine::SoundRecipe& r = *engine::Audio::GetBank().FindRecipe(name);
    ASSERT_GT(r.loopSeconds, 0.0f) << name;
    EXPECT_EQ(c.Frames(), static_cast<int>(std::ceil(r.loopSeconds * kRate))) << name;
    EXPECT_GE(c.Seconds(), 8.0f) << name;
    EXPECT_EQ(c.CountClipped(), 0) << name;
    EXPECT_GT(c.Rms(), 0.02f) << name;
    EXPECT_LT(c.Rms(), 0.25f) << name << ": music sits under the effects";
    // No silent stretch anywhere: a gap would be heard as the loop stopping.
    for (float e : c.Envelope(0.25f)) EXPECT_GT(e, 0.005f) << name;
  }
}

}  // namespace
