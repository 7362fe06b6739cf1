#include "engine/gl/HudLayer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace engine::gl {
namespace {

constexpr int kTile = 16;  // pixels; small enough that sparse HUDs lay over little

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
uniform vec2 uScreen;
void main() { gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0); }
)";

constexpr const char* kFragment = R"(#version 330 core
uniform sampler2D uLayer;
out vec4 outColor;
void main() { outColor = texelFetch(uLayer, ivec2(gl_FragCoord.xy), 0); }
)";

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

bool HudLayer::Resize(glm::ivec2 size) {
  if (size == size_ && fbo_) return true;
  Release();
  if (!shader_.id()) {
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

bool HudLayer::Holds(const SpriteBatch& batch, unsigned atlasTexture, glm::ivec2 size) const {
  if (size != held_ || atlasTexture != atlas_) return false;
  if (batch.vertexCount() != vertices_.size() || batch.indexCount() != indices_.size()) return false;
  return std::memcmp(batch.vertexData(), vertices_.data(), vertices_.size() * sizeof(BatchVertex)) == 0 &&
         std::memcmp(batch.indexData(), indices_.data(), indices_.size() * sizeof(uint32_t)) == 0;
}

void HudLayer::Remember(const SpriteBatch& batch, unsigned atlasTexture, glm::ivec2 size) {
  vertices_.assign(batch.vertexData(), batch.vertexData() + batch.vertexCount());
  indices_.assign(batch.indexData(), batch.indexData() + batch.indexCount());
  atlas_ = atlasTexture;
  held_ = size;
  layerDrawn_ = false;
}

void HudLayer::Redraw(SpriteBatch& batch) {
  FindCoveredRects(size_);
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

void HudLayer::FindCoveredRects(glm::ivec2 size) {
  const int cols = (size.x + kTile - 1) / kTile, rows = (size.y + kTile - 1) / kTile;
  std::vector<uint8_t> touched(static_cast<size_t>(cols * rows), 0);
  for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
    Vec2 lo(1e30f), hi(-1e30f);
    for (size_t k = 0; k < 3; ++k) {
      Vec2 p(vertices_[indices_[i + k]].position);
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    // One pixel more on each side: a pixel is drawn when its centre is inside.
    int x0 = std::max(0, static_cast<int>(std::floor(lo.x)) - 1) / kTile;
    int y0 = std::max(0, static_cast<int>(std::floor(lo.y)) - 1) / kTile;
    int x1 = std::min(cols - 1, (std::min(size.x - 1, static_cast<int>(std::ceil(hi.x)) + 1)) / kTile);
    int y1 = std::min(rows - 1, (std::min(size.y - 1, static_cast<int>(std::ceil(hi.y)) + 1)) / kTile);
    if (hi.x < 0 || hi.y < 0 || lo.x >= static_cast<float>(size.x) || lo.y >= static_cast<float>(size.y)) continue;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) touched[static_cast<size_t>(y * cols + x)] = 1;
  }
  covered_.clear();
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < cols;) {
      if (!touched[static_cast<size_t>(y * cols + x)]) {
        ++x;
        continue;
      }
      int start = x;
      while (x < cols && touched[static_cast<size_t>(y * cols + x)]) ++x;
      covered_.push_back({start * kTile, y * kTile, std::min(size.x, x * kTile), std::min(size.y, (y + 1) * kTile)});
    }
  corners_.clear();
  for (const glm::ivec4& r : covered_) {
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
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners_.size() * sizeof(Vec2)), corners_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(corners_.size()));
  glBindVertexArray(0);
}

void HudLayer::Draw(SpriteBatch& batch, unsigned atlasTexture, glm::ivec2 size) {
  if (broken_ || size.x <= 0 || size.y <= 0) {
    batch.Flush();
    return;
  }
  if (!Holds(batch, atlasTexture, size)) {
    // Changing (a joystick dragged, a count going up): straight onto the screen, as
    // cheap as ever; the layer waits until the HUD holds still.
    Remember(batch, atlasTexture, size);
    batch.Flush();
    return;
  }
  if (!layerDrawn_) {
    if (!Resize(size)) {
      broken_ = true;
      batch.Flush();
      return;
    }
    Redraw(batch);
  } else {
    batch.Discard();
  }
  // Premultiplied over what is there.
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  LayOver(size);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace engine::gl
