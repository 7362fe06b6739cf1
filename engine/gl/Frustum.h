#pragma once
// View-frustum planes from a view-projection matrix, and box tests against them,
// so objects off screen cost nothing to draw.
#include <array>

#include "engine/math/Bounds.h"

namespace engine::gl {

// The world box around a local box moved by `m` (centre and extents, no corner loop).
inline Bounds TransformBounds(const Bounds& local, const Mat4& m) {
  if (local.IsEmpty()) return local;
  Vec3 c = Vec3(m * Vec4(local.GetCenter(), 1.0f));
  Vec3 e = local.GetExtents();
  Vec3 we{0.0f};
  for (int row = 0; row < 3; ++row)
    we[row] = std::fabs(m[0][row]) * e.x + std::fabs(m[1][row]) * e.y + std::fabs(m[2][row]) * e.z;
  return {c - we, c + we};
}

class Frustum {
 public:
  Frustum() = default;
  explicit Frustum(const Mat4& viewProjection) {
    // Rows of the matrix (glm stores columns).
    auto row = [&](int r) {
      return Vec4(viewProjection[0][r], viewProjection[1][r], viewProjection[2][r], viewProjection[3][r]);
    };
    Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (Vec4& p : planes_) p /= glm::length(Vec3(p));
  }
  // False only when the box lies wholly outside one plane; an empty box is never seen.
  bool Intersects(const Bounds& b) const {
    if (b.IsEmpty()) return false;
    Vec3 c = b.GetCenter(), e = b.GetExtents();
    for (const Vec4& p : planes_) {
      float r = e.x * std::fabs(p.x) + e.y * std::fabs(p.y) + e.z * std::fabs(p.z);
      if (glm::dot(Vec3(p), c) + p.w < -r) return false;
    }
    return true;
  }

 private:
  std::array<Vec4, 6> planes_{};
};

}  // namespace engine::gl
