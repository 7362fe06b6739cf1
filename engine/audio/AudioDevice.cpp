/*
 * Plays clips through SDL_mixer, effects on a pool of channels and music on a pair that swaps
 * roles when one loop replaces another. Nothing sounds until Open succeeds; volumes set earlier
 * are kept and applied then. Each clip is wrapped once in a chunk that points into its samples,
 * cached by the clip's address. A clip must therefore stay in place until ForgetClips has halted
 * the channels and dropped the chunks.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundClip.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {

// Channels 0 and 1 carry the music (one fades out while the other fades in); effects
// take the rest.
constexpr int kMusicChannels = 2;

// Maps 0..1 onto the mixer's integer scale, where MIX_MAX_VOLUME is 128: 0.5 gives 64.
int MixLevel(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
int Millis(float seconds) { return std::max(0, static_cast<int>(std::lround(seconds * 1000.0f))); }

}  // namespace

AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::Open(const AudioDeviceOptions& options, std::string& error) {
  // An open device keeps its settings; the new options are ignored until Close.
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("cannot start SDL audio: ") + SDL_GetError();
    return false;
  }
  // No changes allowed: SDL converts to the card's own format, so the clips can stay
  // in the one format they are rendered in.
  if (Mix_OpenAudioDevice(options.sampleRate, AUDIO_S16SYS, 2, options.bufferFrames, nullptr, 0) != 0) {
    error = std::string("cannot open an audio device: ") + Mix_GetError();
    // Undoes the SDL_InitSubSystem above, as Close does nothing while open_ is false.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  open_ = true;
  sampleRate_ = options.sampleRate;
  effectChannels_ = std::max(1, options.effectChannels);
  Mix_AllocateChannels(kMusicChannels + effectChannels_);
  // Reserved channels are skipped when Mix_PlayChannel picks a free one, so effects cannot take
  // the music pair.
  Mix_ReserveChannels(kMusicChannels);
  musicChannel_ = 0;
  SetEffectsVolume(effectsVolume_);
  SetMusicVolume(musicVolume_);
  return true;
}

void AudioDevice::Close() {
  if (!open_) return;
  // Needs open_ still true, or the channels would not be halted before their chunks are freed.
  ForgetClips();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
}

std::string AudioDevice::GetDriverName() const {
  const char* name = open_ ? SDL_GetCurrentAudioDriver() : nullptr;
  return name ? name : "";
}

Mix_Chunk* AudioDevice::ChunkFor(const SoundClip& clip) {
  auto it = chunks_.find(&clip);
  if (it != chunks_.end()) return it->second;
  // The chunk reads the clip's own samples; the clip stays put until ForgetClips.
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(clip.samples.data())),
                                       static_cast<Uint32>(clip.samples.size() * sizeof(int16_t)));
  if (!chunk) {
    Log::Warningf("A sound could not be handed to the mixer: {}", Mix_GetError());
    return nullptr;
  }
  chunks_[&clip] = chunk;
  return chunk;
}

void AudioDevice::PlayEffect(const SoundClip& clip) {
  // The mixer plays raw samples at the device's rate, so a clip of another rate would sound at the
  // wrong pitch.
  if (!open_ || clip.sampleRate != sampleRate_ || clip.IsEmpty()) return;
  if (Mix_Chunk* chunk = ChunkFor(clip)) Mix_PlayChannel(-1, chunk, 0);  // -1 when every channel is busy
}

void AudioDevice::PlayLoop(const SoundClip& clip, float fadeSeconds) {
  if (!open_ || clip.sampleRate != sampleRate_ || clip.IsEmpty()) return;
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return;
  if (Mix_Playing(musicChannel_)) {
    Mix_FadeOutChannel(musicChannel_, Millis(fadeSeconds));
    // If channel 0 is looping, it fades out while the new clip fades in on 1; the next change goes
    // back to 0.
    musicChannel_ = 1 - musicChannel_;
  }
  // This channel may still be fading out from the change before, so it is cut.
  Mix_HaltChannel(musicChannel_);
  Mix_Volume(musicChannel_, MixLevel(musicVolume_));
  Mix_FadeInChannel(musicChannel_, chunk, -1, Millis(fadeSeconds));
}

void AudioDevice::StopLoop(float fadeSeconds) {
  if (!open_) return;
  for (int c = 0; c < kMusicChannels; ++c)
    if (Mix_Playing(c)) Mix_FadeOutChannel(c, Millis(fadeSeconds));
}

void AudioDevice::SetEffectsVolume(float volume) {
  effectsVolume_ = volume;
  if (!open_) return;
  for (int c = kMusicChannels; c < kMusicChannels + effectChannels_; ++c) Mix_Volume(c, MixLevel(volume));
}

void AudioDevice::SetMusicVolume(float volume) {
  musicVolume_ = volume;
  if (!open_) return;
  for (int c = 0; c < kMusicChannels; ++c) Mix_Volume(c, MixLevel(volume));
}

void AudioDevice::ForgetClips() {
  if (open_) Mix_HaltChannel(-1);
  // Frees only the wrapper: Mix_QuickLoad_RAW leaves the samples with their owner.
  for (auto& [clip, chunk] : chunks_) Mix_FreeChunk(chunk);
  chunks_.clear();
}

}  // namespace engine
