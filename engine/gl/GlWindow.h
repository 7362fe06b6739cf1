#pragma once
// An SDL window with an OpenGL 3.3 core context (functions through libepoxy).
// Only the windowed front end, the GL tests and the render benchmark open one.
#include <string>

#include "engine/math/Math.h"

struct SDL_Window;

namespace engine::gl {

struct WindowOptions {
  std::string title = "islehaul";
  int width = 1280, height = 720;  // window size in screen units (not pixels on high-DPI)
  bool resizable = true;
  bool hidden = false;  // tests and benchmarks draw offscreen
  bool vsync = true;
  // Without any display SDL can still draw through its offscreen driver (EGL): fine
  // for tests and timed screenshots, useless for a player, so off unless asked.
  bool allowOffscreen = false;
};

class GlWindow {
 public:
  GlWindow() = default;
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  // Starts SDL video and opens the window; false with `error` set when no display or no GL 3.3.
  bool Open(const WindowOptions& options, std::string& error);
  void Close();
  bool IsOpen() const { return window_ != nullptr; }

  // Pixels of the default framebuffer; differs from GetWindowSize() on high-DPI screens.
  glm::ivec2 GetDrawableSize() const;
  glm::ivec2 GetWindowSize() const;
  void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
  // Desktop fullscreen or a window; false when the system refused.
  bool SetFullscreen(bool on);
  bool IsFullscreen() const { return fullscreen_; }
  // True when the swap interval could be set as asked.
  bool SetVsync(bool on);
  bool HasVsync() const { return vsync_; }
  void Swap();

  SDL_Window* GetSdlWindow() const { return window_; }
  void* GetGlContext() const { return context_; }
  // "4.5 (Core Profile) Mesa ..." and the renderer string, for logs.
  std::string DescribeContext() const;

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
  bool vsync_ = false;
  bool sdlStarted_ = false;
};

}  // namespace engine::gl
