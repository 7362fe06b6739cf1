#pragma once
// Rendered sound: 16-bit stereo frames, interleaved (left, right), at one sample rate.
// The form the mixer plays as it is, so a clip is made once and played without copying.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

struct SoundClip {
  int sampleRate = 0;
  std::vector<int16_t> samples;  // left, right, left, right, ...

  int Frames() const { return static_cast<int>(samples.size() / 2); }
  float Seconds() const {
    return sampleRate > 0 ? static_cast<float>(Frames()) / static_cast<float>(sampleRate) : 0.0f;
  }
  bool IsEmpty() const { return samples.empty(); }

  // Largest magnitude, 0..1.
  float Peak() const;
  // Root mean square over the whole clip, 0..1.
  float Rms() const;
  // Samples at the very ends of the 16-bit range: a clip that has any was clipped.
  int CountClipped() const;
  // Root mean square of each window of `windowSeconds`, for looking at an envelope.
  std::vector<float> Envelope(float windowSeconds) const;

  // A plain 16-bit PCM WAV file (written atomically); false, with a log line, on failure.
  bool WriteWav(const std::filesystem::path& path) const;
};

}  // namespace engine
