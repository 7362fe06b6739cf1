#pragma once
// The sky behind the world: a gradient from a pale haze at the horizon to the
// camera's background colour overhead. Drawn after the opaque meshes at the far
// plane, so only the pixels they left open are shaded.
#include <string>

#include "engine/gl/Shader.h"

namespace engine::gl {

struct SkyColors {
  Vec3 zenith;   // straight up
  Vec3 horizon;  // where the haze meets the sky (the meshes' haze colour too)
  Vec3 below;    // under the horizon, seen past the land's edge
};

// The gradient's colours for a background colour: the background a little deeper
// overhead, paler and warmer towards the horizon.
SkyColors SkyFor(const Vec3& background);

class SkyPass {
 public:
  SkyPass() = default;
  ~SkyPass();
  SkyPass(const SkyPass&) = delete;
  SkyPass& operator=(const SkyPass&) = delete;

  bool Init(std::string& error);
  // Over every pixel still at the far plane of the bound target.
  void Draw(const Mat4& viewProjection, const Vec3& cameraPosition, bool orthographic, const SkyColors& colors);

 private:
  Shader shader_;
  unsigned vao_ = 0;
};

}  // namespace engine::gl
