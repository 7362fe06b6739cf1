// The sound switchboard against a recording output: what reaches the output under
// each volume, mute and music change, and what is only counted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioOutput.h"
#include "engine/runtime/Log.h"

namespace {

using engine::Audio;

// Keeps the addresses of clips, not copies: tests can tell whether two requests used the same
// clip, but the list does not keep a clip alive.
class RecordingOutput : public engine::AudioOutput {
 public:
  int GetSampleRate() const override { return 22050; }
  void PlayEffect(const engine::SoundClip& clip) override { effects.push_back(&clip); }
  void PlayLoop(const engine::SoundClip& clip, float) override { loops.push_back(&clip); }
  void StopLoop(float) override { ++stops; }
  void SetEffectsVolume(float v) override { effectsVolume = v; }
  void SetMusicVolume(float v) override { musicVolume = v; }
  void ForgetClips() override { ++forgets; }

  std::vector<const engine::SoundClip*> effects, loops;
  int stops = 0, forgets = 0;
  // -1 lies outside the 0..1 range, so a volume that was never passed on cannot be mistaken for a
  // real one.
  float effectsVolume = -1.0f, musicVolume = -1.0f;
};

// One tone with default settings apart from its pitch, enough to give each name a clip of its own.
engine::SoundRecipe Beep(float pitch = 440.0f) {
  engine::SoundRecipe r;
  engine::Tone t;
  t.pitch = pitch;
  r.tones = {t};
  return r;
}

class AudioSwitchboard : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetPrinting(false);
    // The switchboard's state is static and shared by the tests, so it is emptied before the
    // sounds are added.
    Audio::ResetForTests();
    Audio::AddSound("beep", Beep(), 0.0f);
    // Half a minute is far longer than a test runs, so a second request always falls inside the
    // gap.
    Audio::AddSound("coins", Beep(880.0f), 30.0f);
    Audio::AddSound("tune", Beep(220.0f), 0.0f);
    Audio::AddSound("other tune", Beep(330.0f), 0.0f);
  }
  // Runs before the fixture, and `out` with it, is destroyed, so no pointer to it stays behind in
  // the switchboard.
  void TearDown() override { Audio::ResetForTests(); }
  RecordingOutput out;
};

TEST_F(AudioSwitchboard, WithoutAnOutputNothingIsHeardButRequestsAreCounted) {
  EXPECT_FALSE(Audio::PlayEffect("beep"));
  EXPECT_FALSE(Audio::PlayEffect("beep"));
  // A refused request still counts: two without an output, then a third that is played.
  EXPECT_EQ(Audio::CountRequests("beep"), 2);
  Audio::SetOutput(&out);
  EXPECT_TRUE(Audio::PlayEffect("beep"));
  ASSERT_EQ(out.effects.size(), 1u);
  EXPECT_EQ(out.effects[0]->sampleRate, 22050) << "rendered at the output's rate";
  EXPECT_EQ(Audio::CountRequests("beep"), 3);
  EXPECT_EQ(Audio::CountAllRequests(), 3);
}

TEST_F(AudioSwitchboard, AnUnknownSoundIsLoggedOnce) {
  Audio::SetOutput(&out);
  engine::LogCapture log;
  EXPECT_FALSE(Audio::PlayEffect("trumpet"));
  EXPECT_FALSE(Audio::PlayEffect("trumpet"));
  // Both calls fail, but only the first leaves a line in the log.
  EXPECT_EQ(log.Count("No sound named 'trumpet'"), 1);
  EXPECT_TRUE(out.effects.empty());
}

TEST_F(AudioSwitchboard, MutedOrSilentEffectsDoNotReachTheOutput) {
  Audio::SetOutput(&out);
  Audio::SetEffectsVolume(0.6f);
  EXPECT_FLOAT_EQ(out.effectsVolume, 0.6f);
  // Muting sends 0 to the output but leaves the stored 0.6 alone, which is why unmuting can
  // restore it.
  Audio::SetEffectsMuted(true);
  EXPECT_FLOAT_EQ(out.effectsVolume, 0.0f);
  EXPECT_FALSE(Audio::PlayEffect("beep"));
  Audio::SetEffectsMuted(false);
  EXPECT_FLOAT_EQ(out.effectsVolume, 0.6f) << "unmuting gives the volume back";
  // Volume 0 without a mute is refused in the same way, so the effect list is still empty after
  // both attempts.
  Audio::SetEffectsVolume(0.0f);
  EXPECT_FALSE(Audio::PlayEffect("beep"));
  EXPECT_TRUE(out.effects.empty());
  Audio::SetEffectsVolume(7.0f);
  EXPECT_FLOAT_EQ(Audio::GetEffectsVolume(), 1.0f) << "held within 0..1";
  EXPECT_TRUE(Audio::PlayEffect("beep"));
}

TEST_F(AudioSwitchboard, RepeatsWithinASoundsGapAreDropped) {
  Audio::SetOutput(&out);
  EXPECT_TRUE(Audio::PlayEffect("coins"));
  EXPECT_FALSE(Audio::PlayEffect("coins")) << "a gap of 30 s";
  EXPECT_TRUE(Audio::PlayEffect("beep"));
  EXPECT_TRUE(Audio::PlayEffect("beep")) << "no gap";
  // One "coins" and two "beep": the gap belongs to each sound, so the refused "coins" does not
  // hold up the others.
  EXPECT_EQ(out.effects.size(), 3u);
  EXPECT_EQ(Audio::CountRequests("coins"), 2);
}

TEST_F(AudioSwitchboard, MusicFollowsTheOutputAndTheMute) {
  // With no output yet, only the name is remembered; attaching one starts the loop.
  Audio::PlayMusic("tune");
  EXPECT_EQ(Audio::GetMusic(), "tune");
  Audio::SetOutput(&out);
  ASSERT_EQ(out.loops.size(), 1u) << "the music asked for before the output starts with it";
  Audio::PlayMusic("tune");
  EXPECT_EQ(out.loops.size(), 1u) << "the same loop goes on";

  Audio::SetMusicMuted(true);
  EXPECT_EQ(out.stops, 1);
  EXPECT_FLOAT_EQ(out.musicVolume, 0.0f);
  // While muted, this changes the remembered choice only. The loop count stays at 1 until the mute
  // is lifted.
  Audio::PlayMusic("other tune");
  EXPECT_EQ(out.loops.size(), 1u) << "nothing starts while muted";
  Audio::SetMusicMuted(false);
  ASSERT_EQ(out.loops.size(), 2u);
  EXPECT_NE(out.loops[1], out.loops[0]) << "the newer choice plays";

  // Volume 0 acts like a mute: the loop is stopped, and raising the volume starts it anew as the
  // third loop instead of just making it louder.
  Audio::SetMusicVolume(0.0f);
  EXPECT_EQ(out.stops, 2);
  Audio::SetMusicVolume(0.4f);
  EXPECT_EQ(out.loops.size(), 3u);
  EXPECT_FLOAT_EQ(out.musicVolume, 0.4f);
  // Forgets the name as well as stopping the loop, unlike a mute, which keeps it for later.
  Audio::StopMusic();
  EXPECT_EQ(Audio::GetMusic(), "");
  EXPECT_EQ(out.stops, 3);
}

TEST_F(AudioSwitchboard, ReplacingASoundOrTheOutputLetsGoOfClips) {
  Audio::SetOutput(&out);
  Audio::PlayMusic("tune");
  Audio::AddSound("tune", Beep(110.0f), 0.0f);
  // Exactly 1 also shows that attaching the output did not count as a reason to forget. Replacing
  // a clip must tell the output, which may still hold the old one's address.
  EXPECT_EQ(out.forgets, 1);
  EXPECT_EQ(out.loops.size(), 2u) << "the music starts again with the new clip";
  Audio::AddSound("new one", Beep(), 0.0f);
  EXPECT_EQ(out.forgets, 1) << "a new name replaces nothing";
  // Detaching makes the old output forget its clips too, bringing the count from 1 to 2.
  Audio::SetOutput(nullptr);
  EXPECT_EQ(out.forgets, 2);
  EXPECT_FALSE(Audio::HasOutput());
}

}  // namespace
