#include "engine/gl/HudLayer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace engine::gl {
namespace {

constexpr int kTile = 4;  // pixels; small, so that glyph rows and icons lay over little beyond themselves

// The rect is drawn so that each pixel centre samples its own texel (nearest), which
// the software rasteriser runs much faster than a texel fetch at the fragment's place.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
uniform vec2 uScreen;
out vec2 vUv;
void main() {
  vUv = aPosition / uScreen;
  gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uLayer;
out vec4 outColor;
void main() { outColor = texture(uLayer, vUv); }
)";

// The pixels a triangle can touch, one more on each side (a pixel is drawn when its
// centre is inside), end exclusive, within the screen.
glm::ivec4 PixelBox(const BatchVertex* vertices, const uint32_t* corner, glm::ivec2 size) {
  Vec2 lo(1e30f), hi(-1e30f);
  for (int k = 0; k < 3; ++k) {
    Vec2 p(vertices[corner[k]].position);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  lo = glm::clamp(lo, Vec2(-2.0f), Vec2(size) + 2.0f);
  hi = glm::clamp(hi, Vec2(-2.0f), Vec2(size) + 2.0f);
  return {std::max(0, static_cast<int>(std::floor(lo.x)) - 1), std::max(0, static_cast<int>(std::floor(lo.y)) - 1),
          std::min(size.x, static_cast<int>(std::ceil(hi.x)) + 1),
          std::min(size.y, static_cast<int>(std::ceil(hi.y)) + 1)};
}

bool Empty(const glm::ivec4& r) { return r.z <= r.x || r.w <= r.y; }
bool Overlap(const glm::ivec4& a, const glm::ivec4& b) { return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w; }
glm::ivec4 Union(const glm::ivec4& a, const glm::ivec4& b) {
  if (Empty(a)) return b;
  if (Empty(b)) return a;
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.z, b.z), std::max(a.w, b.w)};
}

// One graphic's triangles: a vertex range and an index range of a batch.
struct Span {
  const BatchVertex* vertices;
  size_t vertexCount;
  const uint32_t* indices;
  size_t indexCount;
  uint32_t firstVertex;
};

Span SpanOf(const std::vector<HudPart>& parts, size_t k, const BatchVertex* vertices, size_t vertexCount,
            const uint32_t* indices, size_t indexCount) {
  size_t v0 = parts[k].firstVertex, i0 = parts[k].firstIndex;
  size_t v1 = k + 1 < parts.size() ? parts[k + 1].firstVertex : vertexCount;
  size_t i1 = k + 1 < parts.size() ? parts[k + 1].firstIndex : indexCount;
  return {vertices + v0, v1 - v0, indices + i0, i1 - i0, static_cast<uint32_t>(v0)};
}

bool SameSpan(const Span& a, const Span& b) {
  if (a.vertexCount != b.vertexCount || a.indexCount != b.indexCount) return false;
  if (std::memcmp(a.vertices, b.vertices, a.vertexCount * sizeof(BatchVertex)) != 0) return false;
  for (size_t i = 0; i < a.indexCount; ++i)
    if (a.indices[i] - a.firstVertex != b.indices[i] - b.firstVertex) return false;
  return true;
}

glm::ivec4 BoxOf(const Span& s, const BatchVertex* allVertices, glm::ivec2 size) {
  glm::ivec4 box(0);
  for (size_t i = 0; i + 2 < s.indexCount; i += 3) box = Union(box, PixelBox(allVertices, s.indices + i, size));
  return box;
}

}  // namespace

HudLayer::~HudLayer() {
  Release();
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
}

void HudLayer::Release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (texture_) glDeleteTextures(1, &texture_);
  fbo_ = texture_ = 0;
  size_ = glm::ivec2(0);
  layerDrawn_ = false;
}

void HudLayer::SetLayered(bool on) {
  if (on == layered_) return;
  layered_ = on;
  // Nothing held survives: the frames in between were not compared.
  held_ = glm::ivec2(0);
  layerDrawn_ = false;
}

bool HudLayer::Resize(glm::ivec2 size) {
  if (size == size_ && fbo_) return true;
  Release();
  if (!shader_.GetId()) {
    std::string error;
    if (!shader_.Build(kVertex, kFragment, error)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vec2), nullptr);
    glBindVertexArray(0);
  }
  GLint previous = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // One texel per pixel, read back exactly.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  bool ok = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (!ok) {
    Release();
    return false;
  }
  size_ = size;
  return true;
}

bool HudLayer::SameAsHeld(const SpriteBatch& batch, const std::vector<HudPart>& parts, unsigned atlasTexture,
                          glm::ivec2 size) const {
  if (size != held_ || atlasTexture != atlas_) return false;
  if (batch.GetVertexCount() != vertices_.size() || batch.GetIndexCount() != indices_.size()) return false;
  if (parts.size() != parts_.size() ||
      !std::equal(parts.begin(), parts.end(), parts_.begin(), [](const HudPart& a, const HudPart& b) {
        return a.firstVertex == b.firstVertex && a.firstIndex == b.firstIndex;
      }))
    return false;
  return std::memcmp(batch.GetVertexData(), vertices_.data(), vertices_.size() * sizeof(BatchVertex)) == 0 &&
         std::memcmp(batch.GetIndexData(), indices_.data(), indices_.size() * sizeof(uint32_t)) == 0;
}

bool HudLayer::FindChangedRects(const SpriteBatch& batch, const std::vector<HudPart>& parts, unsigned atlasTexture,
                                glm::ivec2 size) {
  changed_.clear();
  if (size != held_ || atlasTexture != atlas_ || parts.size() != parts_.size() || coveredArea_ == 0) return false;
  int64_t area = 0;
  for (size_t k = 0; k < parts.size(); ++k) {
    Span now =
        SpanOf(parts, k, batch.GetVertexData(), batch.GetVertexCount(), batch.GetIndexData(), batch.GetIndexCount());
    Span was = SpanOf(parts_, k, vertices_.data(), vertices_.size(), indices_.data(), indices_.size());
    if (SameSpan(now, was)) continue;
    // What it covered and what it covers now: both are drawn again.
    glm::ivec4 box = Union(BoxOf(now, batch.GetVertexData(), size), BoxOf(was, vertices_.data(), size));
    if (Empty(box)) continue;
    changed_.push_back(box);
    area += static_cast<int64_t>(box.z - box.x) * (box.w - box.y);
  }
  // Past half of what the HUD covers, drawing it straight is as cheap.
  return area * 2 <= coveredArea_;
}

void HudLayer::Remember(const SpriteBatch& batch, const std::vector<HudPart>& parts, unsigned atlasTexture,
                        glm::ivec2 size) {
  vertices_.assign(batch.GetVertexData(), batch.GetVertexData() + batch.GetVertexCount());
  indices_.assign(batch.GetIndexData(), batch.GetIndexData() + batch.GetIndexCount());
  parts_ = parts;
  atlas_ = atlasTexture;
  held_ = size;
  FindCoveredRects(size);
}

void HudLayer::Redraw(SpriteBatch& batch) {
  GLint previous = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  batch.Flush();  // with the blend the caller set, as if onto the screen
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previous));
  layerDrawn_ = true;
  ++redraws_;
}

void HudLayer::RedrawChanged(SpriteBatch& batch) {
  GLint previous = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glEnable(GL_SCISSOR_TEST);
  // Each rect is cleared and every triangle reaching into it drawn again in order, so
  // inside it the layer ends as a whole redraw would leave it, and outside untouched.
  for (const glm::ivec4& r : changed_) {
    glScissor(r.x, r.y, r.z - r.x, r.w - r.y);
    glClear(GL_COLOR_BUFFER_BIT);
    partIndices_.clear();
    for (size_t t = 0; t < triangleBoxes_.size(); ++t)
      if (Overlap(triangleBoxes_[t], r))
        partIndices_.insert(partIndices_.end(), &indices_[t * 3], &indices_[t * 3] + 3);
    batch.DrawPart(partIndices_.data(), partIndices_.size());
  }
  glDisable(GL_SCISSOR_TEST);
  batch.Discard();
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previous));
  ++partRedraws_;
}

void HudLayer::FindCoveredRects(glm::ivec2 size) {
  const int cols = (size.x + kTile - 1) / kTile, rows = (size.y + kTile - 1) / kTile;
  std::vector<uint8_t> touched(static_cast<size_t>(cols * rows), 0);
  triangleBoxes_.clear();
  for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
    glm::ivec4 box = PixelBox(vertices_.data(), &indices_[i], size);
    triangleBoxes_.push_back(box);
    if (Empty(box)) continue;
    for (int y = box.y / kTile; y <= (box.w - 1) / kTile; ++y)
      for (int x = box.x / kTile; x <= (box.z - 1) / kTile; ++x) touched[static_cast<size_t>(y * cols + x)] = 1;
  }
  // Runs of touched tiles along each row; a run with the same ends as one that
  // reached the row below grows that one, so a block of tiles becomes one rect.
  covered_.clear();
  std::vector<size_t> open, next;  // runs reaching the previous row, left to right
  for (int y = 0; y < rows; ++y) {
    const int y0 = y * kTile, y1 = std::min(size.y, (y + 1) * kTile);
    next.clear();
    size_t scan = 0;
    for (int x = 0; x < cols;) {
      if (!touched[static_cast<size_t>(y * cols + x)]) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < cols && touched[static_cast<size_t>(y * cols + x)]) ++x;
      const int x0 = start * kTile, x1 = std::min(size.x, x * kTile);
      while (scan < open.size() && covered_[open[scan]].x < x0) ++scan;
      if (scan < open.size() && covered_[open[scan]].x == x0 && covered_[open[scan]].z == x1) {
        covered_[open[scan]].w = y1;
        next.push_back(open[scan]);
      } else {
        next.push_back(covered_.size());
        covered_.push_back({x0, y0, x1, y1});
      }
    }
    open.swap(next);
  }
  coveredArea_ = 0;
  corners_.clear();
  for (const glm::ivec4& r : covered_) {
    coveredArea_ += static_cast<int64_t>(r.z - r.x) * (r.w - r.y);
    Vec2 a(r.x, r.y), b(r.z, r.y), c(r.z, r.w), d(r.x, r.w);
    corners_.insert(corners_.end(), {a, b, c, a, c, d});
  }
}

void HudLayer::LayOver(glm::ivec2 size) {
  if (corners_.empty()) return;
  shader_.Use();
  shader_.Set("uScreen", Vec2(size));
  shader_.Set("uLayer", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners_.size() * sizeof(Vec2)), corners_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(corners_.size()));
  glBindVertexArray(0);
}

void HudLayer::Draw(SpriteBatch& batch, const std::vector<HudPart>& parts, unsigned atlasTexture, glm::ivec2 size) {
  if (broken_ || !layered_ || size.x <= 0 || size.y <= 0) {
    batch.Flush();
    return;
  }
  const bool same = SameAsHeld(batch, parts, atlasTexture, size);
  if (!same && !FindChangedRects(batch, parts, atlasTexture, size)) {
    // Much of it changing (a panel opening, a new scene): straight onto the screen, as
    // cheap as ever; the layer waits until the HUD settles.
    Remember(batch, parts, atlasTexture, size);
    layerDrawn_ = false;
    batch.Flush();
    return;
  }
  if (!same) Remember(batch, parts, atlasTexture, size);
  if (!layerDrawn_) {
    if (!Resize(size)) {
      broken_ = true;
      batch.Flush();
      return;
    }
    Redraw(batch);
  } else if (!same) {
    RedrawChanged(batch);
  } else {
    batch.Discard();
  }
  // Premultiplied over what is there.
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  LayOver(size);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace engine::gl
