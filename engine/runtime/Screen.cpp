/*
 * Holds the screen size, 1280 by 720 until it is set.
 */
#include "engine/runtime/Screen.h"

namespace engine {

Vec2 Screen::size_{1280.0f, 720.0f};

}  // namespace engine
