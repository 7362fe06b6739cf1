#pragma once
// Lit meshes, drawn instanced: every visible copy of one mesh goes out in one
// draw call. Light is flat: one sun and a sky/ground ambient, no textures.
#include <string>
#include <vector>

#include "engine/gl/MeshCache.h"
#include "engine/gl/Shader.h"

namespace engine::gl {

struct Lighting {
  Vec3 sunDirection = math::Normalize(Vec3(0.45f, 0.8f, -0.35f));  // towards the sun
  Vec3 sunColor{1.0f, 0.96f, 0.88f};
  float sunIntensity = 0.72f;
  Vec3 skyColor{0.53f, 0.75f, 0.92f};     // ambient from above (the camera's background)
  Vec3 groundColor{0.42f, 0.38f, 0.32f};  // ambient from below
  float ambientIntensity = 0.5f;
};

class MeshPass {
 public:
  MeshPass() = default;
  ~MeshPass();
  MeshPass(const MeshPass&) = delete;
  MeshPass& operator=(const MeshPass&) = delete;

  bool Init(std::string& error);
  void Begin(const Mat4& view, const Mat4& projection, const Vec3& cameraPosition, const Lighting& lighting);
  // One submesh of a mesh with its model matrix and colour; `unlit` skips the light.
  void Add(const GpuMesh& mesh, int submesh, const Mat4& model, const Vec4& color, bool unlit = false);
  // Opaque parts first (grouped by mesh), then the transparent ones back to front.
  void Flush();

  size_t GetDrawCalls() const { return drawCalls_; }
  size_t GetInstancesDrawn() const { return instances_; }
  void ResetStats() { drawCalls_ = instances_ = 0; }

 private:
  struct Instance {
    float model[16];
    float color[4];
  };
  struct Item {
    const GpuMesh* mesh;
    int submesh;
    float depth;  // view distance, for transparent sorting
    Instance instance;
  };
  void DrawRuns(std::vector<Item>& items);

  Shader shader_;
  unsigned instanceBuffer_ = 0;
  size_t instanceCapacity_ = 0;
  Mat4 viewProjection_{1.0f};
  Vec3 cameraPosition_{0.0f};
  Lighting lighting_;
  std::vector<Item> opaque_, transparent_;
  std::vector<Instance> upload_;
  size_t drawCalls_ = 0, instances_ = 0;
};

}  // namespace engine::gl
