#include "engine/gl/EdgeSmoothing.h"

#include <epoxy/gl.h>

namespace engine::gl {
namespace {

constexpr const char* kVertex = R"(#version 330 core
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Five reads a pixel, each a plain texel (a software rasteriser runs both sides of
// every branch, and filtered reads at computed places cost it several times more).
// Where the brightness around a pixel spans a clear step, the pixel is blended
// towards its neighbour across the edge (the one of the four most unlike it), by how
// far its brightness stands from its neighbours' mean: a stair step's corner pixel
// moves most, a pixel along a straight edge hardly, the flat inside not at all.
constexpr const char* kFragment = R"(#version 330 core
uniform sampler2D uColor;
out vec4 outColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
  ivec2 p = ivec2(gl_FragCoord.xy);
  vec3 m = texelFetch(uColor, p, 0).rgb;
  vec3 n = texelFetchOffset(uColor, p, 0, ivec2(0, 1)).rgb;
  vec3 s = texelFetchOffset(uColor, p, 0, ivec2(0, -1)).rgb;
  vec3 e = texelFetchOffset(uColor, p, 0, ivec2(1, 0)).rgb;
  vec3 w = texelFetchOffset(uColor, p, 0, ivec2(-1, 0)).rgb;
  float lm = Luma(m), ln = Luma(n), ls = Luma(s), le = Luma(e), lw = Luma(w);
  float lo = min(lm, min(min(ln, ls), min(le, lw)));
  float hi = max(lm, max(max(ln, ls), max(le, lw)));
  float range = hi - lo;
  float edge = step(max(0.05, hi * 0.1), range);
  // Across a horizontal edge the step is up or down; across a vertical one, sideways.
  bool horizontal = abs(ln + ls - 2.0 * lm) >= abs(le + lw - 2.0 * lm);
  vec3 a = horizontal ? n : e, b = horizontal ? s : w;
  float la = horizontal ? ln : le, lb = horizontal ? ls : lw;
  vec3 across = abs(la - lm) >= abs(lb - lm) ? a : b;
  float off = clamp(abs(0.25 * (ln + ls + le + lw) - lm) / max(range, 1e-4), 0.0, 1.0);
  float amount = off * off * (3.0 - 2.0 * off);
  outColor = vec4(mix(m, across, 0.5 * amount * edge), 1.0);
}
)";

}  // namespace

EdgeSmoothing::~EdgeSmoothing() {
  Release();
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool EdgeSmoothing::Init(std::string& error) {
  if (!shader_.Build(kVertex, kFragment, error)) return false;
  glGenVertexArrays(1, &vao_);
  return true;
}

void EdgeSmoothing::Release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteTextures(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  fbo_ = color_ = depth_ = 0;
  size_ = glm::ivec2(0);
}

bool EdgeSmoothing::Ensure(glm::ivec2 size) {
  if (broken_ || !vao_ || size.x <= 0 || size.y <= 0) return false;
  if (fbo_ && size == size_) return true;
  Release();
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenTextures(1, &color_);
  glBindTexture(GL_TEXTURE_2D, color_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (!ok) {
    Release();
    broken_ = true;
    return false;
  }
  size_ = size;
  return true;
}

void EdgeSmoothing::Begin() {
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, size_.x, size_.y);
}

void EdgeSmoothing::Resolve() {
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_));
  glViewport(0, 0, size_.x, size_.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  shader_.Use();
  shader_.Set("uColor", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, color_);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDepthMask(GL_TRUE);
}

}  // namespace engine::gl
