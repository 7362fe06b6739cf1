#pragma once
// A multisampled framebuffer the world is drawn into at high quality, then resolved
// (blitted) into whatever framebuffer was bound before: the window's, an offscreen
// target's. So the edges come out smooth and a screenshot reads the final picture.
#include "engine/math/Math.h"

namespace engine::gl {

class MultisampleTarget {
 public:
  MultisampleTarget() = default;
  ~MultisampleTarget();
  MultisampleTarget(const MultisampleTarget&) = delete;
  MultisampleTarget& operator=(const MultisampleTarget&) = delete;

  // Samples the GL offers for colour (0 or 1 when it offers no multisampling).
  static int MaxSamples();
  // Makes (or keeps) the buffers for `size` with up to `samples` samples; false when
  // the GL cannot.
  bool Ensure(glm::ivec2 size, int samples);
  int GetSamples() const { return samples_; }
  // Remembers the bound framebuffer, then binds this one.
  void Begin();
  // Resolves into the framebuffer bound at Begin and binds that one again.
  void Resolve();

 private:
  void Release();
  unsigned fbo_ = 0, color_ = 0, depth_ = 0;
  glm::ivec2 size_{0};
  int samples_ = 0, asked_ = 0;
  int previous_ = 0;
};

}  // namespace engine::gl
