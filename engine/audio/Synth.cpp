/*
 * Turns recipes into 16-bit stereo clips and note names into frequencies. Render passes each
 * tone's oscillator or noise through a low-pass filter, the envelope and the pan, adds it to float
 * buffers, and scales and converts the sum to integers only at the end. LengthOf sizes those
 * buffers, and both take a tone's duration from ToneSeconds. No state outlives a call.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kHeadroom = 0.97f;  // a louder mix is scaled to this

// A falling curve from 1 to 0 as x goes 0..1, steeper at first as a struck sound is.
float Fall(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  return (1.0f - x) * (1.0f - x);
}

// The envelope's level at `t` seconds into a tone held for `length` seconds.
float Level(const Envelope& e, float t, float length) {
  // The floor of 1 ms keeps the division below defined and softens the onset.
  const float attack = std::max(e.attack, 0.001f);
  const float decay = std::max(e.decay, 0.0f);
  auto held = [&](float at) {
    if (at < attack) return at / attack;
    if (decay <= 0.0f) return e.sustain;
    const float d = (at - attack) / decay;
    if (d >= 1.0f) return e.sustain;
    return e.sustain + (1.0f - e.sustain) * Fall(d);
  };
  if (t < length) return held(t);
  const float release = std::max(e.release, 0.002f);
  // The fade starts from the level reached at `length`, so a tone that ends during its attack does
  // not jump: length 0.01 with attack 0.02 fades from 0.5.
  return held(length) * Fall((t - length) / release);
}

float Oscillator(Wave wave, float phase, float duty) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(kTwoPi * phase);
    case Wave::Triangle:
      return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
    case Wave::Square:
      return phase < duty ? 1.0f : -1.0f;
    case Wave::Saw:
      return 2.0f * phase - 1.0f;
    case Wave::Noise:
      break;
  }
  return 0.0f;
}

// Small, fast and the same on every machine, so a render repeats exactly.
struct Noise {
  // Must not be zero, since shifts and xors would then yield zero forever; Render sets the lowest
  // bit of the seed for this.
  uint32_t state;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

// Uses the same release floor as Level, so rendering stops where the fade reaches zero.
float ToneSeconds(const Tone& t) { return std::max(t.length, 0.0f) + std::max(t.envelope.release, 0.002f); }

}  // namespace

float Synth::LengthOf(const SoundRecipe& recipe) {
  if (recipe.loopSeconds > 0.0f) return recipe.loopSeconds;
  float end = 0.0f;
  for (const Tone& t : recipe.tones) end = std::max(end, std::max(t.start, 0.0f) + ToneSeconds(t));
  return end;
}

SoundClip Synth::Render(const SoundRecipe& recipe, int sampleRate) {
  SoundClip clip;
  clip.sampleRate = sampleRate;
  if (sampleRate <= 0) return clip;
  const float rate = static_cast<float>(sampleRate);
  const size_t frames = static_cast<size_t>(std::ceil(LengthOf(recipe) * rate));
  if (frames == 0) return clip;
  std::vector<float> left(frames, 0.0f), right(frames, 0.0f);
  const bool loops = recipe.loopSeconds > 0.0f;

  uint32_t seed = 0x9E3779B9u;
  for (const Tone& tone : recipe.tones) {
    // Advances for every tone, noise or not, so inserting a tone changes the noise of those after
    // it.
    seed = seed * 1664525u + 1013904223u;
    Noise noise{seed | 1u};
    const float seconds = ToneSeconds(tone);
    const size_t count = static_cast<size_t>(std::ceil(seconds * rate));
    const size_t first = static_cast<size_t>(std::max(tone.start, 0.0f) * rate);
    // Equal-power pan.
    const float angle = (std::clamp(tone.pan, -1.0f, 1.0f) + 1.0f) * 0.25f * kTwoPi * 0.5f;
    // Pan -1, 0 and 1 give angles of 0, 45 and 90 degrees; in the centre each side gets about
    // 0.707 of the gain.
    const float toLeft = std::cos(angle) * tone.gain, toRight = std::sin(angle) * tone.gain;
    const float glideTo = tone.pitchEnd > 0.0f && tone.pitch > 0.0f ? tone.pitchEnd / tone.pitch : 1.0f;
    const float smoothing = tone.lowPass > 0.0f ? 1.0f - std::exp(-kTwoPi * tone.lowPass / rate) : 1.0f;
    float phase = 0.0f, held = 0.0f, filtered = 0.0f;
    for (size_t i = 0; i < count; ++i) {
      size_t at = first + i;
      if (loops)
        at %= frames;
      else if (at >= frames)
        break;
      const float t = static_cast<float>(i) / rate;
      const float progress = tone.length > 0.0f ? std::min(t / tone.length, 1.0f) : 1.0f;
      // The glide covers equal ratios in equal times: from 220 to 880 Hz it passes 440 halfway.
      float hz = tone.pitch * std::pow(glideTo, progress);
      if (tone.vibratoDepth != 0.0f && tone.vibratoRate > 0.0f)
        hz *= std::exp2(tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoRate * t) / 12.0f);
      float value;
      if (tone.wave == Wave::Noise) {
        // A new value each 1/hz seconds: a low rate gives a coarse, rumbling noise.
        phase += hz > 0.0f ? hz / rate : 1.0f;
        // The first frame draws at once; otherwise the noise would stay silent for its first
        // period.
        if (phase >= 1.0f || i == 0) {
          phase -= std::floor(phase);
          held = noise.Next();
        }
        value = held;
      } else {
        value = Oscillator(tone.wave, phase, tone.duty);
        phase += hz / rate;
        // Oscillator expects a phase from 0 up to 1, so whole cycles are dropped.
        phase -= std::floor(phase);
      }
      filtered += smoothing * (value - filtered);
      const float v = filtered * Level(tone.envelope, t, tone.length);
      left[at] += v * toLeft;
      right[at] += v * toRight;
    }
  }

  float peak = 0.0f;
  for (size_t i = 0; i < frames; ++i) peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
  float scale = recipe.volume;
  // The volume holds unless the peak would pass the headroom: a peak of 2 at volume 1 gives a
  // scale of 0.485. A silent mix never gets to this division.
  if (peak * scale > kHeadroom) scale = kHeadroom / peak;
  clip.samples.resize(frames * 2);
  for (size_t i = 0; i < frames; ++i) {
    // Scaling by 32766 keeps samples inside the limits that CountClipped looks for.
    clip.samples[2 * i] = static_cast<int16_t>(std::lround(std::clamp(left[i] * scale, -1.0f, 1.0f) * 32766.0f));
    clip.samples[2 * i + 1] = static_cast<int16_t>(std::lround(std::clamp(right[i] * scale, -1.0f, 1.0f) * 32766.0f));
  }
  return clip;
}

float Synth::MidiHz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

float Synth::NoteHz(std::string_view name) {
  static constexpr int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G, from C
  if (name.size() < 2) return 0.0f;
  const char letter = name[0];
  if (letter < 'A' || letter > 'G') return 0.0f;
  int step = kSteps[letter - 'A'];
  size_t at = 1;
  if (name[at] == '#') {
    ++step;
    ++at;
  } else if (name[at] == 'b') {
    --step;
    ++at;
  }
  if (at >= name.size()) return 0.0f;
  bool negative = false;
  if (name[at] == '-') {
    negative = true;
    ++at;
  }
  // Exactly one digit must be left, so "C10" gives 0.
  if (at + 1 != name.size() || name[at] < '0' || name[at] > '9') return 0.0f;
  const int octave = (name[at] - '0') * (negative ? -1 : 1);
  // C4 is (4 + 1) * 12 + 0 = 60 and A4 is 69. A step of -1 or 12 carries into the next octave: Cb4
  // gives 59, the same as B3.
  return MidiHz(static_cast<float>((octave + 1) * 12 + step));
}

}  // namespace engine
