#pragma once
// Vertex buffers for flat shading with shared corners. A flat-shaded triangle takes
// its colour from one corner, its last ("provoking") one; so instead of three private
// corners per face, faces share corners and only need a corner of their own holding
// their face normal in the last place. The software rasteriser shades about a third
// as many vertices this way. Winding and positions are kept; faces that lie in one
// plane may share that corner too.
#include <cstdint>
#include <vector>

#include "engine/geometry/Mesh.h"

namespace engine::gl {

struct FlatBuffers {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<std::vector<uint32_t>> submeshes;  // triangles; the last corner carries the face normal
};

// Triangles with an index past the vertex list are left out.
FlatBuffers BuildFlatBuffers(const Mesh& mesh);

}  // namespace engine::gl
