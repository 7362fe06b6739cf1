#pragma once
// Anti-aliasing for a GL where multisampling costs too much (a software rasteriser):
// the world is drawn into a texture of its own, then one full-screen pass copies it
// into the framebuffer bound before, blending the stair steps of the edges it finds by
// their contrast in brightness (five texel reads a pixel; about 3 ms a frame at
// 1280 x 720 on two cores of Mesa's software rasteriser).
#include <string>

#include "engine/gl/Shader.h"
#include "engine/math/Math.h"

namespace engine::gl {

class EdgeSmoothing {
 public:
  EdgeSmoothing() = default;
  ~EdgeSmoothing();
  EdgeSmoothing(const EdgeSmoothing&) = delete;
  EdgeSmoothing& operator=(const EdgeSmoothing&) = delete;

  // Builds the shader; false with `error` set.
  bool Init(std::string& error);
  // Makes (or keeps) the texture and depth buffer for `size`; false when the GL cannot.
  bool Ensure(glm::ivec2 size);
  // Remembers the bound framebuffer, then binds this one.
  void Begin();
  // Draws the smoothed picture into the framebuffer bound at Begin and binds that one again.
  void Resolve();

 private:
  void Release();
  Shader shader_;
  unsigned vao_ = 0;
  unsigned fbo_ = 0, color_ = 0, depth_ = 0;
  glm::ivec2 size_{0};
  int previous_ = 0;
  bool broken_ = false;  // the GL refused the texture once: no second try every frame
};

}  // namespace engine::gl
