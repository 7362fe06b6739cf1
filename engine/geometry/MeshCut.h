#pragma once
// Cutting a mesh in two along a plane.
#include <array>
#include <cstddef>

#include "engine/geometry/Mesh.h"

namespace engine {

// Splits `mesh` along the plane through `planePoint` with normal `planeNormal`
// (both in the mesh's own space; the normal need not be unit length).
//
//   result[0]: the part on the side the normal points to (kept by callers that cut
//              something off),
//   result[1]: the part on the other side (the cut-off piece).
//
// Each cut is closed with cap triangles put into submesh `capSubmesh` of both pieces
// (added if the mesh has fewer submeshes); cap vertices get the cap's own normal,
// outward from each piece, and planar uvs when the mesh has uvs. Other triangles keep
// their submesh. A closed input gives closed pieces. Cap outlines may be concave and
// several per cut; an outline inside another (a hole) is bridged into it.
//
// A plane that misses the mesh (or only touches it) gives the whole mesh on its side
// and an empty mesh on the other; a zero normal gives the whole mesh as result[0].
// Vertices within a small tolerance of the plane count as lying on it.
std::array<Mesh, 2> CutMesh(const Mesh& mesh, const Vec3& planePoint, const Vec3& planeNormal, size_t capSubmesh);

}  // namespace engine
