#pragma once
// Low-poly meshes built in code. Every triangle has its own three vertices with
// the face normal, so flat shading needs no extra work.
//
// Winding: for each triangle (a, b, c), cross(b - a, c - a) points out of the
// surface (closed meshes have positive signed volume). The camera's +X is screen
// right, +Y screen up and it looks along +Z, so a front face appears CLOCKWISE on
// screen: the GL side culls with glFrontFace(GL_CW). Measuring and closedness
// checks live in engine/geometry/MeshUtil.h.
//
// Unit sizes, all centred on the origin:
//   Box       1 x 1 x 1
//   Sphere    radius 0.5
//   Cylinder  radius 0.5, height 1 along Y
//   Cone      base radius 0.5 at y = -0.5, apex at y = +0.5
//   Capsule   radius 0.5, total height 2 along Y
//   Plane     1 x 1 on XZ, facing +Y (one-sided, open)
#include <memory>
#include <string_view>

#include "engine/geometry/Mesh.h"

namespace engine {

enum class PrimitiveType { Box, Sphere, Cylinder, Cone, Capsule, Plane };

std::string_view PrimitiveName(PrimitiveType type);

class PrimitiveMeshes {
 public:
  // Shared, cached unit-size mesh; the same pointer every call.
  static std::shared_ptr<const Mesh> Get(PrimitiveType type);

  // Fresh meshes with explicit sizes and tessellation.
  static Mesh BuildBox(const Vec3& size);
  static Mesh BuildSphere(float radius, int segments = 12, int rings = 8);
  static Mesh BuildCylinder(float radius, float height, int segments = 12);
  static Mesh BuildCone(float radius, float height, int segments = 12);
  static Mesh BuildCapsule(float radius, float height, int segments = 12, int capRings = 4);
  static Mesh BuildPlane(const Vec2& size);
};

}  // namespace engine
