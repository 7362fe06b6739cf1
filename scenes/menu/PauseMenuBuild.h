#pragma once
// The pause menu every scene gets (scenes/Scenes.cpp adds it after the scene's own
// objects): the menu button on the HUD, and the pages it opens (pause, modes,
// settings) on a canvas in front of everything else, under the root object "Menu".
#include "engine/math/Math.h"

namespace engine {
class Scene;
}

namespace islehaul::menu {

// Where the menu button sits on the HUD: its anchor and pivot on the screen and its
// offset from there, in canvas units (720 across the screen's shorter side).
struct MenuSpot {
  engine::Vec2 anchor{1.0f, 1.0f};
  engine::Vec2 pivot{1.0f, 1.0f};
  engine::Vec2 position{-24.0f, -24.0f};
};

inline constexpr const char* kMenuRoot = "Menu";
inline constexpr int kMenuSortOrder = 1000;       // in front of every canvas of the scenes
inline constexpr float kMenuButtonSize = 100.0f;  // a finger's 9 mm on a phone held upright

void AddPauseMenu(engine::Scene& scene, const MenuSpot& spot = {});

}  // namespace islehaul::menu
