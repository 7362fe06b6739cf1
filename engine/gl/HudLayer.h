#pragma once
// The HUD drawn into a texture of its own and laid over each frame's world, so a HUD
// that holds still costs one pass of plain copies instead of every glyph and icon
// again. When a few graphics change (a counter going up, a fill moving), only the
// screen rects they cover, before and after, are drawn again into the layer; when
// much of it changes, the HUD is drawn straight and the layer waits until it settles.
// The layer holds the HUD premultiplied (drawn with the usual blend onto transparent
// black), which laid over with (one, one minus alpha) gives what drawing it straight
// onto the world gives. Only the screen tiles the HUD touches are laid over.
#include <cstdint>
#include <vector>

#include "engine/gl/Shader.h"
#include "engine/gl/SpriteBatch.h"
#include "engine/math/Math.h"

namespace engine::gl {

// Where one graphic's triangles start in the batch; one per graphic, in draw order.
struct HudPart {
  uint32_t firstVertex = 0, firstIndex = 0;
};

class HudLayer {
 public:
  HudLayer() = default;
  ~HudLayer();
  HudLayer(const HudLayer&) = delete;
  HudLayer& operator=(const HudLayer&) = delete;

  // Draws what `batch` collected (in screen pixels, split into `parts`) onto the bound
  // framebuffer of `size` pixels: from the layer, brought up to date where parts
  // changed since the last frame, or straight when too much changed. Always straight
  // when no offscreen texture can be had or layering is off. The batch is empty afterwards.
  void Draw(SpriteBatch& batch, const std::vector<HudPart>& parts, unsigned atlasTexture, glm::ivec2 size);
  // Off: every frame straight (for comparing pictures); on again starts afresh.
  void SetLayered(bool on);
  // Times the whole layer was drawn, and times parts of it were (for tests and the inspector).
  uint64_t GetRedraws() const { return redraws_; }
  uint64_t GetPartRedraws() const { return partRedraws_; }
  // Pixels laid over each frame (the tiles the held HUD touches).
  int64_t GetCoveredPixels() const { return coveredArea_; }

 private:
  bool Resize(glm::ivec2 size);
  bool SameAsHeld(const SpriteBatch& batch, const std::vector<HudPart>& parts, unsigned atlasTexture,
                  glm::ivec2 size) const;
  // Fills changed_ with the rects of parts that differ from the held HUD; false when
  // the HUD cannot be compared part for part or the changed area is too large.
  bool FindChangedRects(const SpriteBatch& batch, const std::vector<HudPart>& parts, unsigned atlasTexture,
                        glm::ivec2 size);
  void Remember(const SpriteBatch& batch, const std::vector<HudPart>& parts, unsigned atlasTexture, glm::ivec2 size);
  void Redraw(SpriteBatch& batch);
  void RedrawChanged(SpriteBatch& batch);
  void FindCoveredRects(glm::ivec2 size);
  void LayOver(glm::ivec2 size);
  void Release();

  Shader shader_;  // copies texels one for one: no filtering, no colour
  unsigned vao_ = 0, vbo_ = 0;
  std::vector<Vec2> corners_;  // the covered rects as triangles
  unsigned fbo_ = 0, texture_ = 0;
  glm::ivec2 size_{0};  // of the texture
  // Last frame's HUD: what the layer shows once drawn.
  glm::ivec2 held_{0};
  unsigned atlas_ = 0;
  std::vector<BatchVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<HudPart> parts_;
  std::vector<glm::ivec4> triangleBoxes_;  // x0, y0, x1, y1 in pixels (end exclusive), per triangle
  std::vector<glm::ivec4> covered_;        // the same, runs of touched tiles
  int64_t coveredArea_ = 0;                // pixels
  std::vector<glm::ivec4> changed_;        // x0, y0, x1, y1 in pixels, one per changed part
  std::vector<uint32_t> partIndices_;      // the triangles drawn again in one changed rect
  uint64_t redraws_ = 0, partRedraws_ = 0;
  bool layerDrawn_ = false;
  bool layered_ = true;
  bool broken_ = false;  // no offscreen texture on this context: draw straight
};

}  // namespace engine::gl
