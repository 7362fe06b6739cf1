#pragma once
// Reading back what was drawn and writing it as PNG (stb_image_write).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine::gl {

// RGBA8 pixels, top row first (as image files store them).
struct PixelImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  bool IsEmpty() const { return rgba.empty(); }
  // Colour at (x, y) counted from the top-left, each channel 0..1.
  Vec4 At(int x, int y) const;
  // Same with y counted from the bottom, as screen positions are.
  Vec4 AtBottomUp(int x, int y) const { return At(x, height - 1 - y); }
};

// Reads the bound framebuffer's colour (the lower-left width x height pixels).
PixelImage ReadFramebuffer(int width, int height);
// Writes a PNG; false with `error` set when the file cannot be written.
bool WritePng(const std::string& path, const PixelImage& image, std::string& error);

}  // namespace engine::gl
