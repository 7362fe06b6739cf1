#pragma once
// The game's icons, painted in code into the atlas (no image files needed):
// coin, wood, rock, seed, pollen, metal, worker, lock, tick, shop (the mark), plus the
// plain shapes the HUD builds on (white, circle, ring, rounded, arrow). Extra PNGs
// in a folder are added by file name.
#include <string>
#include <vector>

#include "engine/gl/Atlas.h"

namespace engine::gl {

inline constexpr int kIconSize = 128;  // pixels per side of a painted icon: a 64-unit icon stays sharp at 2x

// Names of the painted sprites, in painting order.
const std::vector<std::string>& PaintedSpriteNames();
// Paints every sprite into the atlas and registers it by name; false when the atlas is full.
bool PaintIcons(Atlas& atlas);
// Adds each "<name>.png" of `folder` as sprite <name> (a painted one of the same name is
// replaced). Returns the number added; a missing folder adds none.
int LoadSpriteFolder(Atlas& atlas, const std::string& folder);

}  // namespace engine::gl
