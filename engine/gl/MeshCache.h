#pragma once
// Meshes on the GPU, uploaded once and found again by the mesh's identity. Meshes
// are shared and immutable, so the shared pointer's target is the key; a copy whose
// mesh has been freed is dropped, so a new mesh at a reused address uploads anew.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/geometry/Mesh.h"

namespace engine::gl {

struct GpuMesh {
  unsigned vao = 0, vbo = 0, ebo = 0;
  struct Range {
    uint32_t first = 0, count = 0;  // in indices
  };
  std::vector<Range> submeshes;
  Vec3 boundsMin{0.0f}, boundsMax{0.0f};  // local bounds
  size_t vertexCount = 0;                 // on the GPU, after corners are shared
  std::weak_ptr<const Mesh> source;
  int64_t lastUsedFrame = 0;
};

class MeshCache {
 public:
  MeshCache() = default;
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  // The GPU copy of `mesh`, uploading it the first time; null for an empty mesh.
  GpuMesh* Get(const std::shared_ptr<const Mesh>& mesh, int64_t frame);
  // Frees the copies whose mesh is gone or that were not used in the last `maxAge` frames.
  void EvictUnused(int64_t frame, int64_t maxAge);
  void Clear();
  size_t GetSize() const { return meshes_.size(); }
  size_t GetUploads() const { return uploads_; }

 private:
  void Upload(const Mesh& mesh, GpuMesh& gpu);
  static void Release(GpuMesh& gpu);
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  size_t uploads_ = 0;
};

}  // namespace engine::gl
