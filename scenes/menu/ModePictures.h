#pragma once
// The picture on each mode's card: a small view of the mode laid out with the UI's
// own images (bands, rounded boxes, circles and the game's icons) in the colours the
// mode's scene is built with, so that a card looks like the game it opens.
#include <string_view>

namespace engine {
class Transform;
}

namespace islehaul::menu {

// Fills `picture` (a rect) with the picture of the mode played in `scene`; nothing
// for a scene that is not a mode.
void DrawModePicture(engine::Transform& picture, std::string_view scene);

}  // namespace islehaul::menu
