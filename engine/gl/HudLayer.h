#pragma once
// The HUD drawn once into a texture of its own and laid over each frame's world, so
// a HUD that holds still costs one pass of plain copies instead of every glyph and
// icon again. A HUD that changed since the last frame is drawn straight. The layer holds the HUD premultiplied (drawn with the usual blend
// onto transparent black), which laid over with (one, one minus alpha) gives what
// drawing it straight onto the world gives. Only the screen tiles the HUD touches
// are laid over.
#include <cstdint>
#include <vector>

#include "engine/gl/Shader.h"
#include "engine/gl/SpriteBatch.h"
#include "engine/math/Math.h"

namespace engine::gl {

class HudLayer {
 public:
  HudLayer() = default;
  ~HudLayer();
  HudLayer(const HudLayer&) = delete;
  HudLayer& operator=(const HudLayer&) = delete;

  // Draws what `batch` collected (in screen pixels) onto the bound framebuffer of
  // `size` pixels: straight when it differs from the last frame's, else from the
  // layer (drawn first when it is not yet). Always straight when no offscreen
  // texture can be had. The batch is empty afterwards.
  void Draw(SpriteBatch& batch, unsigned atlasTexture, glm::ivec2 size);
  // Times the layer was redrawn (for tests and the inspector).
  uint64_t redraws() const { return redraws_; }

 private:
  bool Resize(glm::ivec2 size);
  bool Holds(const SpriteBatch& batch, unsigned atlasTexture, glm::ivec2 size) const;
  void Remember(const SpriteBatch& batch, unsigned atlasTexture, glm::ivec2 size);
  void Redraw(SpriteBatch& batch);
  void FindCoveredRects(glm::ivec2 size);
  void LayOver(glm::ivec2 size);
  void Release();

  Shader shader_;  // copies texels one for one: no filtering, no colour, no varyings
  unsigned vao_ = 0, vbo_ = 0;
  std::vector<Vec2> corners_;  // the covered rects as triangles
  unsigned fbo_ = 0, texture_ = 0;
  glm::ivec2 size_{0};  // of the texture
  // Last frame's HUD: what the layer shows once drawn.
  glm::ivec2 held_{0};
  unsigned atlas_ = 0;
  std::vector<BatchVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<glm::ivec4> covered_;  // x0, y0, x1, y1 in pixels, runs of touched tiles
  uint64_t redraws_ = 0;
  bool layerDrawn_ = false;
  bool broken_ = false;  // no offscreen texture on this context: draw straight
};

}  // namespace engine::gl
