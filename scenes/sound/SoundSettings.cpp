/*
 * Passes the player's four sound values to engine::Audio, each volume apart from its mute, so
 * muting need not zero the volume.
 */
#include "scenes/sound/SoundSettings.h"

#include "engine/audio/Audio.h"

namespace islehaul::sound {

void ApplySoundSettings(const GameSettings::Values& values) {
  engine::Audio::SetEffectsVolume(values.effectsVolume);
  engine::Audio::SetEffectsMuted(values.effectsMuted);
  engine::Audio::SetMusicVolume(values.musicVolume);
  engine::Audio::SetMusicMuted(values.musicMuted);
}

}  // namespace islehaul::sound
