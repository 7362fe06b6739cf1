/*
 * Owns a framebuffer with its colour and depth renderbuffers, from Create until Release. Create
 * leaves the default framebuffer bound, so Bind has to come before drawing; it also sets the
 * viewport, which BindDefault does not restore.
 */
#include "engine/gl/RenderTarget.h"

#include <epoxy/gl.h>

namespace engine::gl {

RenderTarget::~RenderTarget() { Release(); }

void RenderTarget::Release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  fbo_ = color_ = depth_ = 0;
}

bool RenderTarget::Create(int width, int height) {
  // Frees the previous objects, so Create can be called again to change the size.
  Release();
  width_ = width;
  height_ = height;
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glGenRenderbuffers(1, &color_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // An incomplete framebuffer is dropped at once, so a failed Create holds no GL objects.
  if (!ok) Release();
  return ok;
}

void RenderTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, width_, height_);
}

void RenderTarget::BindDefault() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

// Leaves this target bound for reading; the draw binding is untouched.
PixelImage RenderTarget::Read() const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  PixelImage img = ReadFramebuffer(width_, height_);
  return img;
}

}  // namespace engine::gl
