/*
 * Brings up SDL video, a window and a current OpenGL 3.3 core context in that order, and takes
 * them down in reverse. Open calls Close both before it starts and on failures after SDL has
 * started, so a failed attempt leaves nothing half built and the same object can be opened again.
 * The other methods work on the window and context kept between those two calls, and answer with
 * false, zero sizes or a placeholder text while there is none.
 */
#include "engine/gl/GlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

#include <string_view>

namespace engine::gl {

GlWindow::~GlWindow() { Close(); }

bool GlWindow::Open(const WindowOptions& options, std::string& error) {
  Close();
  // Keep the desktop compositor running: a windowed game gains nothing from bypassing it.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = fmt::format("cannot open a display: {}", SDL_GetError());
    return false;
  }
  // Set only once SDL has started, so Close gives back exactly the subsystems this object took.
  sdlStarted_ = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!options.allowOffscreen && driver && std::string_view(driver) == "offscreen") {
    error = "cannot open a display (only SDL's offscreen driver is available)";
    Close();
    return false;
  }
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, flags);
  if (!window_) {
    // The SDL error is put into the message before Close, whose own SDL calls could replace it.
    error = fmt::format("cannot open a window: {}", SDL_GetError());
    Close();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = fmt::format("cannot create an OpenGL 3.3 core context: {}", SDL_GetError());
    Close();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  // epoxy gives major times ten plus minor, so 3.3 is 33 and 4.5 is 45; it asks the current
  // context, hence after SDL_GL_MakeCurrent.
  if (epoxy_gl_version() < 33) {
    error =
        fmt::format("OpenGL 3.3 is needed, the driver gives {}.{}", epoxy_gl_version() / 10, epoxy_gl_version() % 10);
    Close();
    return false;
  }
  // A refused swap interval does not fail Open; HasVsync tells what came of it.
  SetVsync(options.vsync);
  return true;
}

// Each handle is tested and then cleared, so calling this twice or on a half-opened window does no
// harm.
void GlWindow::Close() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  sdlStarted_ = false;
  fullscreen_ = false;
}

glm::ivec2 GlWindow::GetDrawableSize() const {
  int w = 0, h = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 GlWindow::GetWindowSize() const {
  int w = 0, h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

bool GlWindow::SetFullscreen(bool on) {
  if (!window_) return false;
  if (on == fullscreen_) return true;
  // Desktop fullscreen keeps the display mode, so switching is quick and safe.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
  // Recorded only after SDL agreed, so a refused switch leaves ToggleFullscreen asking for the
  // same mode again.
  fullscreen_ = on;
  return true;
}

bool GlWindow::SetVsync(bool on) {
  if (!window_) return false;
  int result = -1;
  if (on) {
    // Adaptive sync first, plain vsync when the driver refuses it.
    result = SDL_GL_SetSwapInterval(-1);
    if (result != 0) result = SDL_GL_SetSwapInterval(1);
  } else {
    result = SDL_GL_SetSwapInterval(0);
  }
  // With -1 refused and 1 accepted, result is 0 and this becomes true.
  vsync_ = on && result == 0;
  return result == 0;
}

void GlWindow::Swap() {
  if (window_) SDL_GL_SwapWindow(window_);
}

std::string GlWindow::DescribeContext() const {
  if (!context_) return "no context";
  auto str = [](GLenum e) {
    const GLubyte* s = glGetString(e);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  const char* driver = SDL_GetCurrentVideoDriver();
  return fmt::format("OpenGL {} on {} (SDL video: {})", str(GL_VERSION), str(GL_RENDERER), driver ? driver : "?");
}

}  // namespace engine::gl
