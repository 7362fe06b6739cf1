#pragma once
// Measuring and checking meshes. Vertices at exactly the same position count as
// one point here, so a flat-shaded mesh (split normals) still reads as closed.
#include <cstdint>
#include <vector>

#include "engine/geometry/Mesh.h"
#include "engine/math/Bounds.h"

namespace engine {

// Box around the vertices; empty for a mesh without vertices.
Bounds MeshBounds(const Mesh& mesh);

// Volume enclosed by the triangles, positive when they wind counter-clockwise seen
// from outside. Only meaningful for a closed mesh.
float SignedVolume(const Mesh& mesh);

// Every edge is shared by exactly two triangles that run it in opposite directions.
// A mesh without triangles counts as closed.
bool IsClosed(const Mesh& mesh);

// Summed triangle area of one submesh (0 for an index past the end).
float SubmeshArea(const Mesh& mesh, size_t submesh);

// One id per distinct position: result[i] is the point of vertex i; `points`
// receives each point's position once.
std::vector<uint32_t> WeldPositions(const Mesh& mesh, std::vector<Vec3>* points = nullptr);

// A cutting plane given in world space, expressed in the space of a mesh drawn with
// `localToWorld` (normals go through the inverse transpose, so scaling is handled).
struct Plane {
  Vec3 point{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
};
Plane PlaneToMeshSpace(const Mat4& localToWorld, const Vec3& worldPoint, const Vec3& worldNormal);

}  // namespace engine
