#pragma once
// The player's choices: sound effects and music volume (each with a mute), fullscreen,
// vibration and the picture quality. Kept in "settings.json" in the data folder, written
// atomically. A missing file gives the defaults; a damaged one gives the defaults too,
// with one log line, and is kept aside under a new name (never overwritten).
//
// The settings screen reads Get() and calls the setters; whoever applies a setting
// (the sound, the window) listens to onChanged. Nothing is written until Save() or
// SaveIfChanged() (the front end calls the latter when the game pauses or ends).
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/runtime/Signal.h"

class GameSettings {
 public:
  static constexpr std::string_view kFileName = "settings.json";

  // Picture quality: the look of the game reads it (shadows, particles and the like).
  enum class Quality { Low, High };

  struct Values {
    float effectsVolume = 0.8f;  // 0..1
    bool effectsMuted = false;
    float musicVolume = 0.5f;  // 0..1
    bool musicMuted = false;
    bool fullscreen = false;
    bool vibration = true;  // short buzzes on taps and big moments, where the device has them
    Quality quality = Quality::High;
    // The player picked the quality in the settings; until then the game may lower it
    // on a machine that cannot keep up.
    bool qualityChosen = false;
    bool operator==(const Values&) const = default;
  };

  // The settings of this run, read from the file on first use.
  static GameSettings& Instance();

  const Values& Get() const { return values_; }
  // Replaces every value (volumes held within 0..1); tells onChanged when something changed.
  void Set(const Values& values);
  void SetEffectsVolume(float volume);
  void SetEffectsMuted(bool muted);
  void SetMusicVolume(float volume);
  void SetMusicMuted(bool muted);
  void SetFullscreen(bool on);
  void SetVibration(bool on);
  // The player's pick (the settings panel): kept from then on.
  void SetQuality(Quality quality);
  // The game's own pick from how fast frames are drawn; no change once the player chose.
  // True when it took effect.
  bool SetMeasuredQuality(Quality quality);
  // Everything back to the defaults (a "reset" button); tells onChanged.
  void RestoreDefaults() { Set(Values{}); }

  // Reads the file again (see the top of this file); tells onChanged when the values differ.
  void Load();
  // Writes the file; false, with a log line, when it could not be written.
  bool Save();
  // Saves only when something was set since the file was last read or written.
  bool SaveIfChanged();
  bool HasUnsavedChanges() const { return changed_; }
  std::filesystem::path FilePath() const;

  // "low" / "high", as the file keeps them.
  static std::string_view QualityName(Quality quality);

  engine::Signal<const Values&> onChanged;

  // Forgets what was read: the next Instance() reads the file afresh (tests).
  static void ResetForTests();

 private:
  GameSettings() = default;
  void Apply(const Values& values, bool markChanged);
  void MoveAside(const std::filesystem::path& path, std::string& keptAs) const;

  Values values_;
  bool changed_ = false;
};
