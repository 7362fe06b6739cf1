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
// offset from there, in canvas units (a canvas of 1280 x 720 matched half way).
struct MenuSpot {
  engine::Vec2 anchor{1.0f, 1.0f};
  engine::Vec2 pivot{1.0f, 1.0f};
  engine::Vec2 position{-16.0f, -16.0f};
};

inline constexpr const char* kMenuRoot = "Menu";
inline constexpr int kMenuSortOrder = 1000;  // in front of every canvas of the scenes
inline constexpr float kMenuButtonSize = 76.0f;

void AddPauseMenu(engine::Scene& scene, const MenuSpot& spot = {});

}  // namespace islehaul::menu
