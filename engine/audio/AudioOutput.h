#pragma once
// Where sound goes: the mixer of an open audio device. A run without one (headless,
// or no device could be opened) is silent, and the game plays its sounds all the same.
namespace engine {

struct SoundClip;

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // The rate clips are rendered at for this output.
  virtual int GetSampleRate() const = 0;
  // Starts a clip once on a free effect channel; none free, it is skipped.
  virtual void PlayEffect(const SoundClip& clip) = 0;
  // Loops a clip as the music, fading over from the loop that played before.
  virtual void PlayLoop(const SoundClip& clip, float fadeSeconds) = 0;
  virtual void StopLoop(float fadeSeconds) = 0;
  // 0..1, applied at once, also to what is playing.
  virtual void SetEffectsVolume(float volume) = 0;
  virtual void SetMusicVolume(float volume) = 0;
  // Stops everything and lets go of every clip it was given (they are about to change).
  virtual void ForgetClips() = 0;
};

}  // namespace engine
