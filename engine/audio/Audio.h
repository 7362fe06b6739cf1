#pragma once
// The sound switchboard of the program: the bank of named sounds, the volumes, and
// the output (an open device) when there is one. Game code asks for sounds by name;
// with no output nothing is heard and nothing fails.
#include <string>
#include <string_view>

#include "engine/audio/SoundBank.h"

namespace engine {

class AudioOutput;

class Audio {
 public:
  // Adds or replaces a named sound (see SoundBank::Add).
  static void AddSound(std::string name, SoundRecipe recipe, float minGapSeconds = 0.05f);
  static const SoundBank& GetBank();
  static bool HasSound(std::string_view name);

  // The front end's open device, or null. The output must outlive its attachment.
  static void SetOutput(AudioOutput* output);
  static bool HasOutput();

  // Plays an effect once. False when it is not heard: unknown (logged once per name),
  // muted, volume 0, no output, or a repeat within the sound's gap.
  static bool PlayEffect(std::string_view name);
  // Loops a music sound, fading over from the one before; the same name again goes on
  // playing. Kept while muted or without output, so it starts when either changes.
  static void PlayMusic(std::string_view name);
  static void StopMusic();
  static const std::string& GetMusic();

  // Volumes 0..1 (held within that range) and mutes, each for effects and for music.
  static void SetEffectsVolume(float volume);
  static float GetEffectsVolume();
  static void SetEffectsMuted(bool muted);
  static bool IsEffectsMuted();
  static void SetMusicVolume(float volume);
  static float GetMusicVolume();
  static void SetMusicMuted(bool muted);
  static bool IsMusicMuted();

  // How often an effect was asked for since the last reset, heard or not (tests and
  // the state report read it).
  static int CountRequests(std::string_view name);
  static int CountAllRequests();
  // Sounds, volumes, counts and music back to the start; the output is detached.
  static void ResetForTests();
};

}  // namespace engine
