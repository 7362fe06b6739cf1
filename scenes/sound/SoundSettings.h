#pragma once
// The player's sound settings, handed to the sound switchboard.
#include "game/core/GameSettings.h"

namespace islehaul::sound {

// Volumes and mutes of effects and music, applied at once (also to what plays).
void ApplySoundSettings(const GameSettings::Values& values);

}  // namespace islehaul::sound
