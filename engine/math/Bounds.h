/*
 * Keeps a box as two corners that grow to take in points, other boxes or, for a transform, its own
 * moved corners. A default box is empty, and growing can start from there.
 */
#pragma once
// Axis-aligned box in world (or local) space. An empty box has min > max.
#include <limits>

#include "engine/math/Math.h"

namespace engine {

struct Bounds {
  // The limits are inverted, so the first point encapsulated becomes both min and max.
  Vec3 min{std::numeric_limits<float>::max()};
  Vec3 max{std::numeric_limits<float>::lowest()};

  static Bounds FromCenterSize(const Vec3& center, const Vec3& size) {
    return {center - size * 0.5f, center + size * 0.5f};
  }

  bool IsEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
  Vec3 GetCenter() const { return (min + max) * 0.5f; }
  Vec3 GetSize() const { return IsEmpty() ? Vec3(0.0f) : max - min; }
  Vec3 GetExtents() const { return GetSize() * 0.5f; }

  void Encapsulate(const Vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  void Encapsulate(const Bounds& b) {
    // The corners of a default empty box would stretch this one to the float limits.
    if (b.IsEmpty()) return;
    Encapsulate(b.min);
    Encapsulate(b.max);
  }
  void Expand(float amount) {
    if (IsEmpty()) return;
    // `amount` is the total growth per axis: 2 moves each face out by 1, so a side of 4 becomes 6.
    min -= Vec3(amount * 0.5f);
    max += Vec3(amount * 0.5f);
  }
  bool Contains(const Vec3& p) const {
    return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
  }
  bool Intersects(const Bounds& b) const {
    return !IsEmpty() && !b.IsEmpty() && min.x <= b.max.x && max.x >= b.min.x && min.y <= b.max.y && max.y >= b.min.y &&
           min.z <= b.max.z && max.z >= b.min.z;
  }
  // The box around this box's eight corners after `m`.
  Bounds Transformed(const Mat4& m) const {
    Bounds out;
    if (IsEmpty()) return out;
    for (int i = 0; i < 8; ++i) {
      // The bits of i choose the corner: 5 is binary 101, so it takes max.x, min.y and max.z.
      Vec3 c((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
      out.Encapsulate(Vec3(m * Vec4(c, 1.0f)));
    }
    return out;
  }
};

}  // namespace engine
