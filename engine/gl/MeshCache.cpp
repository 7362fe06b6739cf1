/*
 * Keeps one GPU copy per live mesh and reuses it between frames. Get looks the mesh up by address,
 * uploads on a miss and stamps the entry with the frame number, which EvictUnused later measures
 * against the current frame. The GL objects are freed by hand, so uploading, evicting, clearing
 * and destroying a filled cache need the GL context current.
 */
#include "engine/gl/MeshCache.h"

#include <epoxy/gl.h>

#include "engine/gl/FlatShading.h"

namespace engine::gl {

MeshCache::~MeshCache() { Clear(); }

void MeshCache::Release(GpuMesh& gpu) {
  if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
  if (gpu.vbo) glDeleteBuffers(1, &gpu.vbo);
  if (gpu.ebo) glDeleteBuffers(1, &gpu.ebo);
  // Zeroed names let Get release a fresh entry, and let a second Release do nothing.
  gpu.vao = gpu.vbo = gpu.ebo = 0;
}

void MeshCache::Clear() {
  for (auto& [mesh, gpu] : meshes_) Release(gpu);
  meshes_.clear();
}

// The returned pointer stays valid while other meshes are added, since the map does not move its
// elements, but not past the entry's eviction or Clear.
GpuMesh* MeshCache::Get(const std::shared_ptr<const Mesh>& mesh, int64_t frame) {
  if (!mesh || mesh->IsEmpty() || mesh->GetTriangleCount() == 0) return nullptr;
  auto [it, fresh] = meshes_.try_emplace(mesh.get());
  GpuMesh& gpu = it->second;
  // Same address, other mesh: the old one was freed and this one took its place.
  bool replaced = !fresh && gpu.source.expired();
  if (fresh || replaced) {
    Release(gpu);
    Upload(*mesh, gpu);
    gpu.source = mesh;
  }
  gpu.lastUsedFrame = frame;
  return &gpu;
}

void MeshCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
  ++uploads_;
  struct V {
    Vec3 p, n;
  };
  FlatBuffers flat = BuildFlatBuffers(mesh);
  std::vector<V> vertices(flat.positions.size());
  gpu.boundsMin = gpu.boundsMax = mesh.positions.front();
  for (const Vec3& p : mesh.positions) {
    gpu.boundsMin = glm::min(gpu.boundsMin, p);
    gpu.boundsMax = glm::max(gpu.boundsMax, p);
  }
  for (size_t i = 0; i < vertices.size(); ++i) vertices[i] = {flat.positions[i], flat.normals[i]};
  std::vector<uint32_t> indices;
  indices.reserve(mesh.GetTriangleCount() * 3);
  gpu.submeshes.clear();
  for (const auto& sub : flat.submeshes) {
    // Submeshes of 6 and 3 indices become the ranges {0, 6} and {6, 3}; an empty one keeps its
    // slot, so submesh numbers still match.
    gpu.submeshes.push_back({static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(sub.size())});
    indices.insert(indices.end(), sub.begin(), sub.end());
  }
  gpu.vertexCount = vertices.size();

  glGenVertexArrays(1, &gpu.vao);
  glGenBuffers(1, &gpu.vbo);
  glGenBuffers(1, &gpu.ebo);
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(V)), vertices.data(), GL_STATIC_DRAW);
  // The vertex array records this binding, so it has to be bound first.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(V), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(sizeof(Vec3)));
  glBindVertexArray(0);
}

void MeshCache::EvictUnused(int64_t frame, int64_t maxAge) {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    // With maxAge 60, a copy last used in frame 100 survives frame 160 and goes in frame 161.
    if (it->second.source.expired() || frame - it->second.lastUsedFrame > maxAge) {
      Release(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::gl
