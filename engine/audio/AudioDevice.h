#pragma once
// The sound card, through SDL's audio and its mixer: 16-bit stereo, a few effect
// channels and two music channels that cross-fade. Opened by the windowed front end
// only; a headless run never opens a device. SDL picks the driver as usual
// (SDL_AUDIODRIVER=disk writes what would be heard to SDL_DISKAUDIOFILE).
#include <map>
#include <string>

#include "engine/audio/AudioOutput.h"

struct Mix_Chunk;

namespace engine {

struct AudioDeviceOptions {
  int sampleRate = 44100;
  int bufferFrames = 1024;  // per mix: smaller answers sooner, larger stutters less
  int effectChannels = 16;  // effects heard at once
};

class AudioDevice : public AudioOutput {
 public:
  AudioDevice() = default;
  ~AudioDevice() override;
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // False, with the reason in `error`, when no device could be opened.
  bool Open(const AudioDeviceOptions& options, std::string& error);
  void Close();
  bool IsOpen() const { return open_; }
  // The driver SDL chose ("pulseaudio", "alsa", "disk", ...).
  std::string GetDriverName() const;

  int GetSampleRate() const override { return sampleRate_; }
  void PlayEffect(const SoundClip& clip) override;
  void PlayLoop(const SoundClip& clip, float fadeSeconds) override;
  void StopLoop(float fadeSeconds) override;
  void SetEffectsVolume(float volume) override;
  void SetMusicVolume(float volume) override;
  void ForgetClips() override;

 private:
  Mix_Chunk* ChunkFor(const SoundClip& clip);

  bool open_ = false;
  int sampleRate_ = 0;
  int effectChannels_ = 0;
  int musicChannel_ = 0;  // the music channel playing now: 0 or 1
  float effectsVolume_ = 1.0f;
  float musicVolume_ = 1.0f;
  std::map<const SoundClip*, Mix_Chunk*> chunks_;
};

}  // namespace engine
