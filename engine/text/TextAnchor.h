#pragma once
// Which point of a text block sits on its reference point: the object's origin for
// text in the world, a point of the rect for text on the HUD.

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

}  // namespace engine
