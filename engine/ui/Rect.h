#pragma once
// An axis-aligned rectangle by its corners. Screen rectangles are in pixels with
// the origin at the bottom left of the screen.
#include "engine/math/Math.h"

namespace engine {

struct Rect {
  Vec2 min{0.0f};
  Vec2 max{0.0f};

  static Rect FromPosSize(Vec2 pos, Vec2 size) { return {pos, pos + size}; }
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  // Edges included, so touching rectangles both report a point on the seam.
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool operator==(const Rect&) const = default;
};

}  // namespace engine
