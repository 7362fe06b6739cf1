#pragma once
// An axis-aligned rectangle by its corners. Screen rectangles are in pixels with
// the origin at the bottom left of the screen.
#include "engine/math/Math.h"

namespace engine {

struct Rect {
  Vec2 min{0.0f};
  Vec2 max{0.0f};

  static Rect FromPosSize(Vec2 pos, Vec2 size) { return {pos, pos + size}; }
  Vec2 GetSize() const { return max - min; }
  Vec2 GetCenter() const { return (min + max) * 0.5f; }
  float GetWidth() const { return max.x - min.x; }
  float GetHeight() const { return max.y - min.y; }
  // Edges included, so touching rectangles both report a point on the seam.
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool operator==(const Rect&) const = default;

  // The largest centred rectangle inside this one with width / height = aspect
  // (this one when aspect or the height is not positive).
  Rect FittedTo(float aspect) const {
    if (aspect <= 0.0f || GetHeight() <= 0.0f) return *this;
    Vec2 s = GetSize();
    if (s.x / s.y > aspect)
      s.x = s.y * aspect;
    else
      s.y = s.x / aspect;
    Vec2 c = GetCenter();
    return {c - s * 0.5f, c + s * 0.5f};
  }
};

}  // namespace engine
