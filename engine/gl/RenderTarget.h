#pragma once
// An offscreen framebuffer (colour + depth) for tests, benchmarks and screenshots
// at a fixed size whatever the window does.
#include "engine/gl/Pixels.h"

namespace engine::gl {

class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  bool Create(int width, int height);
  void Bind() const;
  static void BindDefault();
  PixelImage Read() const;
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }

 private:
  void Release();
  unsigned fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace engine::gl
