/*
 * Copies the framebuffer into a top-down RGBA image and saves such images as PNG. ReadFramebuffer
 * returns an empty image for a size that is not positive, and WritePng turns that into an error.
 */
#include "engine/gl/Pixels.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine::gl {

// Coordinates outside the image take the nearest edge pixel, but the image must not be empty. In a
// 4-pixel-wide image, (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
Vec4 PixelImage::At(int x, int y) const {
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return Vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

PixelImage ReadFramebuffer(int width, int height) {
  PixelImage img;
  if (width <= 0 || height <= 0) return img;
  img.width = width;
  img.height = height;
  std::vector<uint8_t> raw(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  img.rgba.resize(raw.size());
  const size_t row = static_cast<size_t>(width) * 4;
  // GL rows run bottom-up.
  for (int y = 0; y < height; ++y)
    std::memcpy(&img.rgba[static_cast<size_t>(y) * row], &raw[static_cast<size_t>(height - 1 - y) * row], row);
  // The window's alpha is not meaningful; a screenshot is opaque.
  for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  return img;
}

bool WritePng(const std::string& path, const PixelImage& image, std::string& error) {
  if (image.IsEmpty()) {
    error = "nothing to write";
    return false;
  }
  // Cleared first so that an error left by an earlier call is not reported as the cause.
  errno = 0;
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    error = "cannot write " + path + (errno ? std::string(": ") + std::strerror(errno) : std::string());
    return false;
  }
  return true;
}

}  // namespace engine::gl
