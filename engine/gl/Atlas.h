#pragma once
// One RGBA texture holding every sprite and the font's glyphs, so the whole HUD
// draws from a single texture in one batch.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"

namespace engine::gl {

// A place in the atlas; uv0 is the top-left corner, uv1 the bottom-right.
struct AtlasRegion {
  Vec2 uv0{0.0f}, uv1{0.0f};
  glm::ivec2 origin{0}, size{0};
};

class Atlas {
 public:
  explicit Atlas(int width = 1024, int height = 1024);
  ~Atlas();
  Atlas(const Atlas&) = delete;
  Atlas& operator=(const Atlas&) = delete;

  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  // Reserves a w x h block (with a clear border around it); nullopt when full.
  std::optional<AtlasRegion> Allocate(int w, int h);
  uint8_t* Pixel(int x, int y) { return &pixels_[(static_cast<size_t>(y) * width_ + x) * 4]; }
  const std::vector<uint8_t>& GetPixels() const { return pixels_; }

  // Named sprites.
  void AddSprite(const std::string& name, const AtlasRegion& region) { sprites_[name] = region; }
  const AtlasRegion* FindSprite(const std::string& name) const;
  // A pure white texel block, for untextured quads.
  const AtlasRegion& GetWhite() const { return white_; }

  // Uploads (or re-uploads) the pixels; needs a current GL context.
  void Upload();
  unsigned GetTexture() const { return texture_; }

 private:
  int width_, height_;
  std::vector<uint8_t> pixels_;
  // Shelf packing: rows of blocks, left to right.
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  std::unordered_map<std::string, AtlasRegion> sprites_;
  AtlasRegion white_;
  unsigned texture_ = 0;
};

}  // namespace engine::gl
