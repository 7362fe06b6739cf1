/*
 * Measures rendered clips and writes them out as WAV files. The measurements treat the interleaved
 * samples of both channels as one series and divide by 32767 to bring them to unit scale. WriteWav
 * builds the whole file in memory, header first, and hands it to WriteFileAtomic in one piece.
 */
#include "engine/audio/SoundClip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/storage/FileIO.h"

namespace engine {
namespace {

// Lowest byte first, as WAV requires, whatever the host's byte order: 0x01020304 goes out as 04 03
// 02 01.
void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutU16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

}  // namespace

float SoundClip::Peak() const {
  int peak = 0;
  for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return static_cast<float>(peak) / 32767.0f;
}

float SoundClip::Rms() const {
  if (samples.empty()) return 0.0f;
  double sum = 0.0;
  for (int16_t s : samples) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())) / 32767.0);
}

int SoundClip::CountClipped() const {
  return static_cast<int>(
      std::count_if(samples.begin(), samples.end(), [](int16_t s) { return s >= 32767 || s <= -32767; }));
}

std::vector<float> SoundClip::Envelope(float windowSeconds) const {
  std::vector<float> out;
  // Counted in samples, two per frame, so no window splits a left-right pair: half a second at
  // 44100 Hz is 22050 frames, 44100 samples. The minimum of one frame keeps the loop advancing.
  const int window = std::max(1, static_cast<int>(windowSeconds * static_cast<float>(sampleRate))) * 2;
  for (size_t at = 0; at < samples.size(); at += static_cast<size_t>(window)) {
    const size_t end = std::min(samples.size(), at + static_cast<size_t>(window));
    double sum = 0.0;
    for (size_t i = at; i < end; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    out.push_back(static_cast<float>(std::sqrt(sum / static_cast<double>(end - at)) / 32767.0));
  }
  return out;
}

bool SoundClip::WriteWav(const std::filesystem::path& path) const {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // Bytes that follow this field: 4 for WAVE, 24 for the format chunk, 8 for the data chunk's
  // header, then the samples.
  PutU32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, 2);  // stereo
  PutU32(out, static_cast<uint32_t>(sampleRate));
  PutU32(out, static_cast<uint32_t>(sampleRate) * 4);
  PutU16(out, 4);
  PutU16(out, 16);
  out += "data";
  PutU32(out, dataBytes);
  for (int16_t s : samples) PutU16(out, static_cast<uint16_t>(s));
  return static_cast<bool>(WriteFileAtomic(path, out));
}

}  // namespace engine
