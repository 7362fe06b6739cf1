/*
 * Wraps one framebuffer whose multisampled colour and depth-stencil buffers are kept between
 * frames and rebuilt when the size or the clamped sample count changes. Drawing goes in after
 * Begin and comes out in Resolve, which blends the colour samples into the framebuffer Begin found
 * bound. Ensure must have returned true first, and the two calls must come as a pair, since
 * previous_ carries the binding between them.
 */
#include "engine/gl/MultisampleTarget.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine::gl {

MultisampleTarget::~MultisampleTarget() { Release(); }

void MultisampleTarget::Release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  fbo_ = color_ = depth_ = 0;
  size_ = glm::ivec2(0);
  samples_ = asked_ = 0;
}

int MultisampleTarget::MaxSamples() {
  GLint samples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &samples);
  return samples;
}

bool MultisampleTarget::Ensure(glm::ivec2 size, int samples) {
  samples = std::min(samples, MaxSamples());
  if (samples < 2 || size.x <= 0 || size.y <= 0) {
    Release();
    return false;
  }
  // The count is already clamped here, so asking for 16 where the GL offers 8 matches the stored 8
  // and rebuilds nothing.
  if (fbo_ && size == size_ && samples == asked_) return true;
  Release();
  // Put back below whether or not the new framebuffer turns out complete.
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glGenRenderbuffers(1, &color_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (!ok) {
    Release();
    return false;
  }
  size_ = size;
  samples_ = samples;
  asked_ = samples;
  return true;
}

void MultisampleTarget::Begin() {
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, size_.x, size_.y);
}

void MultisampleTarget::Resolve() {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previous_));
  // A multisample resolve needs source and destination rectangles of equal size.
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_));
  glViewport(0, 0, size_.x, size_.y);
}

}  // namespace engine::gl
