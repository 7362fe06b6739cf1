#pragma once
// Lit meshes, drawn instanced: every visible copy of one mesh goes out in one
// draw call. Light is flat per face: a warm sun and a cool sky over a warm ground
// (hemisphere ambient), haze towards the horizon and, when given a shadow map, the
// sun's shadows with filtered edges. No textures.
#include <string>
#include <vector>

#include "engine/gl/MeshCache.h"
#include "engine/gl/Shader.h"
#include "engine/render/Material.h"

namespace engine::gl {

struct Lighting {
  Vec3 sunDirection = math::Normalize(Vec3(0.45f, 0.8f, -0.35f));  // towards the sun
  Vec3 sunColor{1.0f, 0.96f, 0.88f};
  float sunIntensity = 0.72f;
  Vec3 skyColor{0.53f, 0.75f, 0.92f};     // ambient from above (the camera's background)
  Vec3 groundColor{0.42f, 0.38f, 0.32f};  // ambient from below
  float ambientIntensity = 0.5f;
  // Haze: surfaces fade towards the sky's horizon colour from fogStart to fogEnd
  // (distances from the camera), at most fogMax of the way.
  Vec3 fogColor{0.78f, 0.87f, 0.94f};
  float fogStart = 60.0f, fogEnd = 220.0f, fogMax = 0.7f;
};

// The sun's shadow map as the mesh pass reads it.
struct ShadowInput {
  unsigned texture = 0;
  Mat4 viewProjection{1.0f};  // world to the map's clip space
};

class MeshPass {
 public:
  MeshPass() = default;
  ~MeshPass();
  MeshPass(const MeshPass&) = delete;
  MeshPass& operator=(const MeshPass&) = delete;

  bool Init(std::string& error);
  // `shadow` null draws without shadows.
  void Begin(const Mat4& view, const Mat4& projection, const Vec3& cameraPosition, const Lighting& lighting,
             const ShadowInput* shadow = nullptr);
  // One submesh of a mesh with its model matrix and colour; `unlit` skips the light.
  void Add(const GpuMesh& mesh, int submesh, const Mat4& model, const Vec4& color, bool unlit = false);
  // Opaque parts first (grouped by mesh), then the transparent ones back to front.
  void Flush() {
    FlushOpaque();
    FlushTransparent();
  }
  void FlushOpaque();
  void FlushTransparent();

  // A water surface (opaque), shaded per pixel: ripples at game time `time` and the
  // band towards its coast. Drawn by FlushWater, after the opaque parts so only the
  // water left showing is shaded.
  void AddWater(const GpuMesh& mesh, int submesh, const Mat4& model, const Vec4& color, const WaterLook& look,
                float time);
  void FlushWater();

  // Shadow casters: opaque submeshes drawn as depth only from the sun into the
  // bound shadow map.
  void AddCaster(const GpuMesh& mesh, int submesh, const Mat4& model);
  void FlushCasters(const Mat4& sunViewProjection);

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
  struct WaterItem {
    const GpuMesh* mesh;
    int submesh;
    Mat4 model;
    Vec4 color;
    WaterLook look;
    float time;
  };
  void DrawRuns(std::vector<Item>& items);
  void UseLit(Shader& shader);

  // The lit shader for this pass: shadowed or not, with haze or without.
  Shader& LitShader();

  Shader shader_, shadowedShader_, depthShader_, waterShader_;
  Shader hazelessShader_, hazelessShadowedShader_;
  std::vector<WaterItem> water_;
  ShadowInput shadow_;
  bool shadowed_ = false;
  unsigned instanceBuffer_ = 0;
  size_t instanceCapacity_ = 0;
  Mat4 viewProjection_{1.0f};
  Vec3 cameraPosition_{0.0f};
  Lighting lighting_;
  std::vector<Item> opaque_, transparent_, casters_;
  std::vector<Instance> upload_;
  size_t drawCalls_ = 0, instances_ = 0;
};

}  // namespace engine::gl
