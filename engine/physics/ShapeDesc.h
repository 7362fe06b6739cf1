#pragma once
// A collider's shape with its scale applied, in the collider's own frame.
#include <cstdint>

#include "engine/math/Math.h"

namespace engine {

enum class ShapeKind : uint8_t { Sphere, Box, Capsule, Mesh };

struct ShapeDesc {
  ShapeKind kind = ShapeKind::Sphere;
  Vec3 halfExtents{0.0f};    // box; for a mesh, the absolute scale
  float radius = 0.0f;       // sphere, capsule
  float halfSegment = 0.0f;  // capsule: half the distance between the two cap centres
  int axis = 1;              // capsule: 0 = x, 1 = y, 2 = z

  bool operator==(const ShapeDesc&) const = default;
};

}  // namespace engine
