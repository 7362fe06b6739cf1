#pragma once
// The sun's shadow map: a depth picture of the opaque meshes seen from the sun,
// squeezed onto the part of the ground a camera sees, so its texels go where they
// show. The mesh pass reads it with a few filtered taps for soft edges.
#include <array>

#include "engine/math/Math.h"

namespace engine::gl {

// How the sun looks at the ground a camera sees.
struct SunView {
  Mat4 viewProjection{1.0f};  // world to the map's clip space
  float texelWorld = 0.0f;    // world size of one map texel across
};

// Fits the sun's box around what a camera sees of the ground plane y = groundY: the
// camera's corner rays meet the plane, or end `maxDistance` away where they miss it
// (towards the horizon). Casters stand up to `casterHeight` above that ground, and
// the box reaches that far towards the sun. Its corners snap to whole texels, so
// the map does not shimmer as the camera moves.
SunView FitSunView(const Mat4& cameraViewProjection, const Vec3& cameraPosition, const Vec3& towardsSun, float groundY,
                   float maxDistance, float casterHeight, int mapSize);

class ShadowMap {
 public:
  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // A square depth map of `size` texels; false when the GL cannot make one.
  bool Create(int size);
  bool IsReady() const { return fbo_ != 0; }
  int GetSize() const { return size_; }
  unsigned GetTexture() const { return texture_; }
  // Binds the map for drawing into it (cleared); the caller binds its own target again.
  void BeginDraw();

 private:
  void Release();
  unsigned fbo_ = 0, texture_ = 0;
  int size_ = 0;
};

}  // namespace engine::gl
