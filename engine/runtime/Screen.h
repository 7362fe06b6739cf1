#pragma once
// The screen the game is drawn on: its size in pixels. The window front end sets it
// from the window's drawable size each frame; headless runs keep the default (or
// what a test sets). Cameras, the drawing and the UI read it.
#include "engine/math/Math.h"

namespace engine {

class Screen {
 public:
  static Vec2 GetSize() { return size_; }
  static float GetWidth() { return size_.x; }
  static float GetHeight() { return size_.y; }
  static void SetSize(Vec2 size) { size_ = size; }

 private:
  // The window outlives any one App, so the screen is not part of an App.
  static Vec2 size_;
};

}  // namespace engine
