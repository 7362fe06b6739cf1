// The synthesiser: lengths, levels, panning, loops, glides and note names, checked on
// the samples it renders.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/SoundBank.h"
#include "engine/audio/Synth.h"

namespace {

using engine::SoundClip;
using engine::SoundRecipe;
using engine::Synth;
using engine::Tone;
using engine::Wave;

// One frame lasts 1 / 44100 s, which is the tolerance used for lengths below.
constexpr int kRate = 44100;

// A tone with a 5 ms attack, no decay, full sustain and a 50 ms release. The release comes after
// `length`, so the sound ends at start + length + 0.05 s.
Tone Plain(Wave wave, float start, float length, float pitch, float gain = 0.5f) {
  Tone t;
  t.wave = wave;
  t.start = start;
  t.length = length;
  t.pitch = pitch;
  t.gain = gain;
  t.envelope = {0.005f, 0.0f, 1.0f, 0.05f};
  return t;
}

// Upward zero crossings of the left channel in [from, to) seconds, per second.
float CrossingRate(const SoundClip& c, float from, float to) {
  const int a = static_cast<int>(from * c.sampleRate), b = static_cast<int>(to * c.sampleRate);
  int n = 0;
  // Starts one frame late because each step looks back at the frame before. Samples are
  // interleaved, so 2 * i is the left channel.
  for (int i = a + 1; i < b; ++i)
    if (c.samples[2 * (i - 1)] < 0 && c.samples[2 * i] >= 0) ++n;
  // Over a 0.1 s window each crossing is worth 10 Hz, so callers need tolerances wider than that.
  return static_cast<float>(n) / (to - from);
}

TEST(Synth, RendersTheRecipesLengthAudiblyWithinFullScale) {
  for (Wave wave : {Wave::Sine, Wave::Triangle, Wave::Square, Wave::Saw, Wave::Noise}) {
    SoundRecipe r;
    r.tones = {Plain(wave, 0.1f, 0.3f, 330.0f)};
    const SoundClip clip = Synth::Render(r, kRate);
    EXPECT_EQ(clip.sampleRate, kRate);
    EXPECT_NEAR(clip.Seconds(), 0.1f + 0.3f + 0.05f, 1.0f / kRate) << static_cast<int>(wave);
    EXPECT_GT(clip.Rms(), 0.1f) << static_cast<int>(wave);
    EXPECT_LE(clip.Peak(), 0.5f + 1e-3f);
    EXPECT_EQ(clip.CountClipped(), 0);
    // Silent before the tone starts.
    for (int i = 0; i < static_cast<int>(0.1f * kRate) - 1; ++i) ASSERT_EQ(clip.samples[2 * i], 0) << i;
  }
}

TEST(Synth, TheSameRecipeGivesTheSameSamples) {
  SoundRecipe r;
  r.tones = {Plain(Wave::Noise, 0.0f, 0.2f, 3000.0f), Plain(Wave::Saw, 0.05f, 0.1f, 200.0f)};
  r.tones[1].pitchEnd = 400.0f;
  r.tones[1].vibratoRate = 6.0f;
  r.tones[1].vibratoDepth = 0.5f;
  r.tones[1].lowPass = 900.0f;
  // Compared sample by sample without tolerance: noise, glide, vibrato and filter must all start
  // from the same state on every render.
  EXPECT_EQ(Synth::Render(r, kRate).samples, Synth::Render(r, kRate).samples);
}

TEST(Synth, ALoudMixIsTurnedDownInsteadOfClipped) {
  SoundRecipe r;
  // Eight full-gain squares at the same pitch add up in step, and the volume of 2 doubles the sum,
  // far beyond full scale.
  for (int i = 0; i < 8; ++i) r.tones.push_back(Plain(Wave::Square, 0.0f, 0.2f, 220.0f, 1.0f));
  r.volume = 2.0f;
  const SoundClip clip = Synth::Render(r, kRate);
  EXPECT_EQ(clip.CountClipped(), 0);
  EXPECT_GT(clip.Peak(), 0.9f);
  EXPECT_LT(clip.Peak(), 0.98f);
}

TEST(Synth, PanPlacesATone) {
  SoundRecipe r;
  r.tones = {Plain(Wave::Sine, 0.0f, 0.1f, 440.0f)};
  r.tones[0].pan = -1.0f;
  const SoundClip left = Synth::Render(r, kRate);
  double l = 0, rr = 0;
  for (int i = 0; i < left.Frames(); ++i) {
    l += std::abs(left.samples[2 * i]);
    rr += std::abs(left.samples[2 * i + 1]);
  }
  EXPECT_GT(l, 1000.0);
  // A thousandth of the left channel's sum is allowed for rounding, rather than asking for exact
  // zeros.
  EXPECT_LT(rr, l * 1e-3);
}

TEST(Synth, TheEnvelopeRisesHoldsAndFades) {
  SoundRecipe r;
  Tone t = Plain(Wave::Sine, 0.0f, 0.6f, 440.0f, 0.8f);
  // Attack to 0.1 s, decay to 0.2 s, hold at half level to 0.6 s, release to 0.8 s. In 0.05 s
  // windows that is 0-1, 2-3, 4-11 and 12-15.
  t.envelope = {0.1f, 0.1f, 0.5f, 0.2f};
  r.tones = {t};
  const SoundClip clip = Synth::Render(r, kRate);
  const std::vector<float> env = clip.Envelope(0.05f);  // 16 windows over 0.8 s
  ASSERT_EQ(env.size(), 16u);
  EXPECT_LT(env[0], env[1]) << "attack";
  // Full level (a sine's RMS is 0.707 of its peak) just after the attack, half of it while held.
  const float full = 0.8f * 0.7071f * 0.707f;  // two channels at equal power
  // About 0.4 at full level. Window 2 already lies in the decay, hence the wide tolerance; window
  // 8 is steady at about 0.2 and is held to a tighter one.
  EXPECT_NEAR(env[2], full, 0.12f);
  EXPECT_NEAR(env[8], full * 0.5f, 0.03f) << "sustain";
  EXPECT_LT(env[15], env[11] * 0.3f) << "release";
}

TEST(Synth, AGlideChangesPitchFromStartToEnd) {
  SoundRecipe r;
  Tone t = Plain(Wave::Sine, 0.0f, 1.0f, 200.0f);
  t.pitchEnd = 800.0f;
  r.tones = {t};
  const SoundClip clip = Synth::Render(r, kRate);
  // The pitch is already moving inside each window, so the averages lie a little above 200 and a
  // little below 800.
  EXPECT_NEAR(CrossingRate(clip, 0.0f, 0.1f), 215.0f, 25.0f);
  EXPECT_NEAR(CrossingRate(clip, 0.9f, 1.0f), 760.0f, 60.0f);
}

TEST(Synth, ALoopIsExactlyItsLengthAndWhatRingsPastTheEndComesRound) {
  SoundRecipe r;
  r.loopSeconds = 1.0f;
  r.tones = {Plain(Wave::Sine, 0.9f, 0.3f, 440.0f)};  // rings until 1.25 s
  const SoundClip clip = Synth::Render(r, kRate);
  EXPECT_EQ(clip.Frames(), kRate);
  // The overhang does not lengthen a loop: the tone ends at 1.25 s, yet the length stays 1 s.
  EXPECT_FLOAT_EQ(Synth::LengthOf(r), 1.0f);
  const std::vector<float> env = clip.Envelope(0.1f);
  // The 0.25 s past the end are mixed in from the start, reaching into the third window. Window 5
  // covers 0.5 to 0.6 s, which neither the tail nor the tone's start at 0.9 s touches.
  EXPECT_GT(env[0], 0.05f) << "the tail plays at the start";
  EXPECT_EQ(env[5], 0.0f);
}

TEST(Synth, NoteNames) {
  EXPECT_FLOAT_EQ(Synth::NoteHz("A4"), 440.0f);
  // Nine semitones below A4: 440 * 2^(-9/12) = 261.63.
  EXPECT_NEAR(Synth::NoteHz("C4"), 261.63f, 0.01f);
  EXPECT_NEAR(Synth::NoteHz("C#4"), Synth::NoteHz("Db4"), 1e-3f);
  EXPECT_NEAR(Synth::NoteHz("A5"), 880.0f, 1e-3f);
  // The minus sign belongs to the octave: 69 semitones below A4.
  EXPECT_NEAR(Synth::NoteHz("C-1"), 8.18f, 0.01f);
  // A name that cannot be read gives 0 Hz. That covers a missing octave, an octave of two digits,
  // an unknown letter or accidental, and the wrong order.
  for (const char* bad : {"", "H4", "A", "A10", "A#", "4A", "Ax4"}) EXPECT_EQ(Synth::NoteHz(bad), 0.0f) << bad;
}

TEST(SoundBank, RendersOnFirstUseAndAgainAtAnotherRate) {
  engine::SoundBank bank;
  SoundRecipe r;
  r.tones = {Plain(Wave::Sine, 0.0f, 0.1f, 440.0f)};
  bank.Add("beep", r, 0.2f);
  EXPECT_TRUE(bank.Has("beep"));
  EXPECT_FALSE(bank.Has("boop"));
  EXPECT_EQ(bank.GetClip("boop", kRate), nullptr);
  EXPECT_FLOAT_EQ(bank.GetMinGap("beep"), 0.2f);
  const SoundClip* clip = bank.GetClip("beep", kRate);
  ASSERT_NE(clip, nullptr);
  // 0.1 s of tone plus 0.05 s of release, with a part of a frame rounded up to a whole one.
  EXPECT_EQ(clip->Frames(), static_cast<int>(std::ceil(0.15f * kRate)));
  // The same address, not just equal samples: a repeat at the same rate must not render again or
  // move the clip.
  EXPECT_EQ(bank.GetClip("beep", kRate), clip) << "kept in place";
  // Another rate needs a new render. The earlier `clip` pointer is not used after this call.
  EXPECT_EQ(bank.GetClip("beep", 22050)->sampleRate, 22050);
}

}  // namespace
