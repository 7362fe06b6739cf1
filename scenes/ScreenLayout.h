#pragma once
// What is on screen, for a player driving the window from outside (the real-input
// tests): every button with its rect in the window's pixels and whether a press at
// its visible centre would reach it, the main camera (to place world points), the
// places that matter in the mode being played, and the state sections. Window
// pixels count from the top-left corner, as X and the window system do.
#include <nlohmann/json.hpp>

#include "engine/math/Math.h"

namespace islehaul {

// `windowSize` is the window's size in its own pixels; the screen (the drawable)
// may be larger on a high-density display.
nlohmann::ordered_json ScreenLayout(engine::Vec2 windowSize);

}  // namespace islehaul
