#pragma once
// A triangle mesh: positions, normals and indices, split into submeshes so that
// parts of one mesh can carry different materials (a cut face, for instance).
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

struct Mesh {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;  // one per position
  std::vector<Vec2> uvs;      // optional: empty or one per position
  // Triangles of each submesh as index triples into positions.
  std::vector<std::vector<uint32_t>> submeshes{{}};

  size_t GetVertexCount() const { return positions.size(); }
  size_t GetTriangleCount() const {
    size_t n = 0;
    for (const auto& s : submeshes) n += s.size() / 3;
    return n;
  }
  bool IsEmpty() const { return positions.empty(); }
};

}  // namespace engine
