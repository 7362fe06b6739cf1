#include "engine/gl/ShadowMap.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine::gl {

SunView FitSunView(const Mat4& cameraViewProjection, const Vec3& cameraPosition, const Vec3& towardsSun, float groundY,
                   float maxDistance, float casterHeight, int mapSize) {
  const Mat4 inverse = glm::inverse(cameraViewProjection);
  auto unproject = [&](float x, float y, float z) {
    Vec4 p = inverse * Vec4(x, y, z, 1.0f);
    return Vec3(p) / p.w;
  };
  // Where the picture's corners (and edge middles, for wide views) meet the ground.
  std::array<Vec3, 16> points{};
  size_t count = 0;
  const float corners[8][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {0, -1}, {0, 1}, {-1, 0}, {1, 0}};
  for (const auto& c : corners) {
    const Vec3 nearPoint = unproject(c[0], c[1], -1.0f);
    const Vec3 farPoint = unproject(c[0], c[1], 1.0f);
    Vec3 dir = farPoint - nearPoint;
    const float length = glm::length(dir);
    if (length <= 0.0f) continue;
    dir /= length;
    float t = std::min(length, maxDistance + glm::length(nearPoint - cameraPosition));
    if (dir.y < -1e-4f) t = std::min(t, (groundY - nearPoint.y) / dir.y);
    t = std::max(t, 0.0f);
    points[count++] = nearPoint + dir * t;
    if (count == points.size()) break;
  }
  const Vec3 sun = math::Normalize(towardsSun);
  const Vec3 up = std::abs(sun.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  const Mat4 view = glm::lookAtRH(Vec3(0.0f), -sun, up);
  Vec3 lo(1e30f), hi(-1e30f);
  for (size_t i = 0; i < count; ++i) {
    // The footprint on the ground and the same raised by the tallest casters.
    for (float h : {0.0f, casterHeight}) {
      Vec3 p = points[i];
      p.y = std::max(p.y, groundY) + h;
      const Vec3 l = Vec3(view * Vec4(p, 1.0f));
      lo = glm::min(lo, l);
      hi = glm::max(hi, l);
    }
  }
  if (count == 0) lo = hi = Vec3(0.0f);
  // Whole texels, so a moving camera does not make the edges crawl.
  const float extent = std::max({hi.x - lo.x, hi.y - lo.y, 1.0f});
  const float texel = extent / static_cast<float>(mapSize);
  lo.x = std::floor(lo.x / texel) * texel;
  lo.y = std::floor(lo.y / texel) * texel;
  hi.x = lo.x + extent + texel;
  hi.y = lo.y + extent + texel;
  // View space looks down -Z: near is the highest z, pushed towards the sun for casters above.
  const float nearZ = -(hi.z + casterHeight * 2.0f + 1.0f), farZ = -(lo.z - 1.0f);
  SunView out;
  out.viewProjection = glm::orthoRH_NO(lo.x, hi.x, lo.y, hi.y, nearZ, farZ) * view;
  out.texelWorld = (extent + texel) / static_cast<float>(mapSize);
  return out;
}

ShadowMap::~ShadowMap() { Release(); }

void ShadowMap::Release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (texture_) glDeleteTextures(1, &texture_);
  fbo_ = texture_ = 0;
  size_ = 0;
}

bool ShadowMap::Create(int size) {
  Release();
  // Made in the middle of a frame: whatever target the frame draws into stays bound.
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // Linear filtering with comparison: each tap is already a 2 x 2 blend of lit and not.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
  const float border[4] = {1.0f, 1.0f, 1.0f, 1.0f};  // outside the map is lit
  glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (!ok) {
    Release();
    return false;
  }
  size_ = size;
  return true;
}

void ShadowMap::BeginDraw() {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, size_, size_);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace engine::gl
