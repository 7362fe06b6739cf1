#pragma once
// Streams textured, coloured triangles from the atlas in as few draw calls as
// possible: the HUD, world sprites, 3D text, line ribbons and particles all go
// through it. Glyphs are drawn from their distance field, rounded panels from the
// distance to their outline, everything else as colour.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/gl/Shader.h"
#include "engine/math/Math.h"
#include "engine/ui/Rect.h"

namespace engine::gl {

// Shape: a rounded rectangle cut out of the texel colour by its distance function (see
// BatchVertex::shape), so its edges stay one pixel sharp at any size and scale.
enum class BatchMode : uint8_t { Color = 0, Glyph = 1, Shape = 2 };
// Added to a vertex's mode: the texel colour is drawn grey (an unavailable button's icon).
inline constexpr float kGreyMode = 4.0f;

struct BatchVertex {
  Vec3 position;
  Vec2 uv;
  uint8_t color[4];
  float mode;
  // Shape mode: the point in units of the corner radius from the rectangle's centre
  // (xy), and the half size less the radius in the same units (zw). Zero otherwise.
  Vec4 shape{0.0f};
};

class SpriteBatch {
 public:
  SpriteBatch() = default;
  ~SpriteBatch();
  SpriteBatch(const SpriteBatch&) = delete;
  SpriteBatch& operator=(const SpriteBatch&) = delete;

  bool Init(std::string& error);
  // Starts collecting for one camera (or the screen) and one atlas texture.
  void Begin(const Mat4& viewProjection, unsigned texture);
  // Corners in order top-left, top-right, bottom-right, bottom-left; uv0 at top-left.
  void Quad(const Vec3 corners[4], const Vec2& uv0, const Vec2& uv1, const Vec4& color,
            BatchMode mode = BatchMode::Color);
  // Axis-aligned screen rectangle (min bottom-left, y up).
  void Rect(const Vec2& min, const Vec2& max, const Vec2& uv0, const Vec2& uv1, const Vec4& color,
            BatchMode mode = BatchMode::Color);
  // The part `part` (min bottom-left, y up; all of `full` for a whole one) of the
  // rectangle `full` with corners rounded by `radius`, cut along its outline; uv0 and
  // uv1 at the part's top-left and bottom-right. A radius of 0 draws a plain Rect.
  void RoundedRect(const engine::Rect& full, const engine::Rect& part, float radius, const Vec2& uv0, const Vec2& uv1,
                   const Vec4& color);
  // A fan or strip already triangulated by the caller.
  void Triangles(const BatchVertex* vertices, size_t count, const uint32_t* indices, size_t indexCount);
  static BatchVertex Vertex(const Vec3& p, const Vec2& uv, const Vec4& color, BatchMode mode = BatchMode::Color);
  // Draws what was collected.
  void Flush();
  void End() { Flush(); }
  // Draws some of the collected triangles (`indices` into what was collected) and
  // keeps everything, so parts can be drawn more than once; the vertices go up once.
  void DrawPart(const uint32_t* indices, size_t count);
  // Drops what was collected without drawing it.
  void Discard() {
    vertices_.clear();
    indices_.clear();
    uploaded_ = false;
  }

  // Vertices collected so far (callers may move the ones they just added).
  size_t GetVertexCount() const { return vertices_.size(); }
  BatchVertex* GetVertexData() { return vertices_.data(); }
  const BatchVertex* GetVertexData() const { return vertices_.data(); }
  size_t GetIndexCount() const { return indices_.size(); }
  const uint32_t* GetIndexData() const { return indices_.data(); }

  size_t GetDrawCalls() const { return drawCalls_; }
  void ResetStats() { drawCalls_ = 0; }

 private:
  Shader shader_;
  unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
  unsigned texture_ = 0;
  Mat4 viewProjection_{1.0f};
  std::vector<BatchVertex> vertices_;
  std::vector<uint32_t> indices_;
  size_t drawCalls_ = 0;
  bool uploaded_ = false;  // the vertex buffer holds vertices_ as they are
};

}  // namespace engine::gl
