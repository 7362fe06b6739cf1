/*
 * Packs blocks into a CPU-side RGBA buffer and copies that buffer to one GL texture. Callers
 * reserve a block, write its texels through Pixel and then call Upload; later writes reach the
 * texture only with another Upload.
 */
#include "engine/gl/Atlas.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine::gl {
namespace {
constexpr int kPadding = 2;  // keeps linear filtering from bleeding between neighbours
}

Atlas::Atlas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4, 0) {
  // The result is used unchecked, so the atlas must be at least 4 + 2 * 2 = 8 texels each way.
  auto w = Allocate(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) std::fill_n(Pixel(w->origin.x + x, w->origin.y + y), 4, uint8_t{255});
  // Sample the middle of the block so filtering never reaches its border.
  white_ = *w;
  Vec2 mid = (Vec2(w->origin) + Vec2(2.0f)) / Vec2(width_, height_);
  white_.uv0 = white_.uv1 = mid;
}

Atlas::~Atlas() {
  if (texture_) glDeleteTextures(1, &texture_);
}

std::optional<AtlasRegion> Atlas::Allocate(int w, int h) {
  int pw = w + 2 * kPadding, ph = h + 2 * kPadding;
  if (pw > width_) return std::nullopt;
  // The row is full: start the next shelf below the tallest block of this one. Space left at the
  // row's end is not revisited.
  if (shelfX_ + pw > width_) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + ph > height_) return std::nullopt;
  AtlasRegion r;
  r.origin = {shelfX_ + kPadding, shelfY_ + kPadding};
  r.size = {w, h};
  r.uv0 = Vec2(r.origin) / Vec2(width_, height_);
  r.uv1 = Vec2(r.origin + r.size) / Vec2(width_, height_);
  shelfX_ += pw;
  shelfHeight_ = std::max(shelfHeight_, ph);
  return r;
}

const AtlasRegion* Atlas::FindSprite(const std::string& name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}

void Atlas::Upload() {
  if (!texture_) glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
  // Only level 0 exists, and GL's default minifying filter expects mipmaps, so the texture would
  // be incomplete without this.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace engine::gl
