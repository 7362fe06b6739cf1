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

// The four diagonal neighbours give the edge's direction (across the brightness
// change); two and then four reads along the edge blend it, and the wider blend is
// taken only while it stays within the neighbours' range (else it crossed another edge).
constexpr const char* kFragment = R"(#version 330 core
uniform sampler2D uColor;
uniform vec2 uTexel;
out vec4 outColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
  vec2 uv = gl_FragCoord.xy * uTexel;
  vec3 m = texture(uColor, uv).rgb;
  float lumaM = Luma(m);
  float nw = Luma(textureOffset(uColor, uv, ivec2(-1, 1)).rgb);
  float ne = Luma(textureOffset(uColor, uv, ivec2(1, 1)).rgb);
  float sw = Luma(textureOffset(uColor, uv, ivec2(-1, -1)).rgb);
  float se = Luma(textureOffset(uColor, uv, ivec2(1, -1)).rgb);
  float lo = min(lumaM, min(min(nw, ne), min(sw, se)));
  float hi = max(lumaM, max(max(nw, ne), max(sw, se)));
  if (hi - lo < max(0.06, hi * 0.125)) {
    outColor = vec4(m, 1.0);
    return;
  }
  vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
  float reduce = max((nw + ne + sw + se) * (0.25 / 8.0), 1.0 / 128.0);
  float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
  dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
  vec3 a = 0.5 * (texture(uColor, uv + dir * (1.0 / 3.0 - 0.5)).rgb + texture(uColor, uv + dir * (2.0 / 3.0 - 0.5)).rgb);
  vec3 b = a * 0.5 + 0.25 * (texture(uColor, uv - dir * 0.5).rgb + texture(uColor, uv + dir * 0.5).rgb);
  float lumaB = Luma(b);
  outColor = vec4((lumaB < lo || lumaB > hi) ? a : b, 1.0);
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
  // Linear: the blends read between texels.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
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
  shader_.Set("uTexel", Vec2(1.0f / static_cast<float>(size_.x), 1.0f / static_cast<float>(size_.y)));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, color_);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDepthMask(GL_TRUE);
}

}  // namespace engine::gl
