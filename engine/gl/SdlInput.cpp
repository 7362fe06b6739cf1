/*
 * Gathers SDL events into a pending frame until Sample hands it over and starts an empty one.
 * Presses, releases and ended touches are reported once, while held keys, live fingers and
 * pointerHeld_ persist between samples. Mouse and fingers share one primary pointer: whichever
 * takes it first keeps it until it lets go. SetSizes has to come before the events, because
 * positions are converted as they arrive.
 */
#include "engine/gl/SdlInput.h"

#include <SDL.h>

#include <algorithm>

namespace engine::gl {

Key SdlInput::MapKey(int32_t k) {
  // Letters, digits and function keys map by offset, which needs each run to be consecutive in
  // Key: SDLK_c is 2 past SDLK_a, so it gives Key::A + 2.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_AC_BACK:
      return Key::Back;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_LSHIFT:
      return Key::LeftShift;
    case SDLK_RSHIFT:
      return Key::RightShift;
    case SDLK_LCTRL:
      return Key::LeftCtrl;
    case SDLK_RCTRL:
      return Key::RightCtrl;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    default:
      return Key::None;
  }
}

void SdlInput::SetSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
  // At least 1 each way, so MouseToScreen cannot divide by zero.
  windowSize_ = glm::max(windowSize, glm::ivec2(1));
  drawableSize_ = glm::max(drawableSize, glm::ivec2(1));
}

Vec2 SdlInput::MouseToScreen(int x, int y) const {
  // The half aims at the middle of the window unit before scaling. With an 800 x 600 window and a
  // 1600 x 1200 drawable, the top-left unit (0, 0) becomes (1, 1199).
  Vec2 scale = Vec2(drawableSize_) / Vec2(windowSize_);
  return {(static_cast<float>(x) + 0.5f) * scale.x,
          static_cast<float>(drawableSize_.y) - (static_cast<float>(y) + 0.5f) * scale.y};
}

// SDL gives finger positions as fractions of the window, so the window size plays no part.
Vec2 SdlInput::FingerToScreen(float x, float y) const {
  return {x * static_cast<float>(drawableSize_.x), (1.0f - y) * static_cast<float>(drawableSize_.y)};
}

void SdlInput::PointerDown(Vec2 p) {
  pending_.pointerPosition = p;
  pending_.pointerPressed = true;
  pointerHeld_ = true;
}

void SdlInput::PointerUp(Vec2 p) {
  pending_.pointerPosition = p;
  pending_.pointerReleased = true;
  pointerHeld_ = false;
}

void SdlInput::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN: {
      // Auto-repeat is dropped so a held key counts as one press.
      if (blockKeyboard_ || e.key.repeat) break;
      Key k = MapKey(e.key.keysym.sym);
      if (k == Key::None) break;
      pending_.pressed.push_back(k);
      if (std::find(held_.begin(), held_.end(), k) == held_.end()) held_.push_back(k);
      break;
    }
    case SDL_KEYUP: {
      Key k = MapKey(e.key.keysym.sym);
      if (k == Key::None) break;
      // Releases always pass, so a key pressed before the inspector opened does not stick.
      pending_.released.push_back(k);
      held_.erase(std::remove(held_.begin(), held_.end(), k), held_.end());
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers arrive as finger events
      // A drag begun before the mouse was blocked keeps moving the pointer until it is released.
      if (!blockMouse_ || pointerHeld_) pending_.pointerPosition = MouseToScreen(e.motion.x, e.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || blockMouse_) break;
      if (primaryFinger_) break;
      PointerDown(MouseToScreen(e.button.x, e.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      // Does not ask blockMouse_, so a press taken before blocking still ends; if the press was
      // never taken, its release is dropped too.
      if (pointerHeld_ && !primaryFinger_) PointerUp(MouseToScreen(e.button.x, e.button.y));
      break;
    case SDL_FINGERDOWN: {
      if (blockMouse_) break;
      Finger f;
      // Lowest free id, like the touch lists players know from phones.
      int id = 0;
      // With ids 0 and 2 in use, the new finger gets 1.
      while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& kv) { return kv.second.touch.id == id; }))
        ++id;
      f.touch.id = id;
      f.touch.position = FingerToScreen(e.tfinger.x, e.tfinger.y);
      f.touch.phase = TouchPhase::Began;
      fingers_[e.tfinger.fingerId] = f;
      // Later fingers are plain touches; they do not inherit the pointer when the first one lifts.
      if (!primaryFinger_ && !pointerHeld_) {
        primaryFinger_ = e.tfinger.fingerId;
        PointerDown(f.touch.position);
      }
      break;
    }
    case SDL_FINGERMOTION: {
      auto it = fingers_.find(e.tfinger.fingerId);
      if (it == fingers_.end()) break;
      Vec2 p = FingerToScreen(e.tfinger.x, e.tfinger.y);
      // Adds up, because several motions can arrive between two samples.
      it->second.touch.deltaPosition += p - it->second.touch.position;
      it->second.touch.position = p;
      it->second.moved = true;
      if (primaryFinger_ == e.tfinger.fingerId) pending_.pointerPosition = p;
      break;
    }
    case SDL_FINGERUP: {
      auto it = fingers_.find(e.tfinger.fingerId);
      if (it == fingers_.end()) break;
      Touch t = it->second.touch;
      Vec2 p = FingerToScreen(e.tfinger.x, e.tfinger.y);
      t.deltaPosition += p - t.position;
      t.position = p;
      t.phase = TouchPhase::Ended;
      // Kept aside because the finger leaves the map now, yet the next sample still has to report
      // its end.
      endedThisFrame_.push_back(t);
      fingers_.erase(it);
      if (primaryFinger_ == e.tfinger.fingerId) {
        primaryFinger_.reset();
        PointerUp(p);
      }
      break;
    }
    default:
      break;
  }
}

void SdlInput::ReleaseAll() {
  for (Key k : held_) pending_.released.push_back(k);
  held_.clear();
  if (pointerHeld_) {
    pending_.pointerReleased = true;
    pointerHeld_ = false;
  }
  for (auto& [id, f] : fingers_) {
    Touch t = f.touch;
    t.phase = TouchPhase::Canceled;
    endedThisFrame_.push_back(t);
  }
  // If SDL sends the lift of one of these fingers later, HandleEvent no longer finds it and
  // ignores the event.
  fingers_.clear();
  primaryFinger_.reset();
}

void SdlInput::Sample(InputFrame& frame) {
  frame.pressed = std::move(pending_.pressed);
  frame.released = std::move(pending_.released);
  frame.pointerPressed = pending_.pointerPressed;
  frame.pointerReleased = pending_.pointerReleased;
  frame.pointerPosition = pending_.pointerPosition;
  frame.touches.clear();
  for (auto& [id, f] : fingers_) {
    Touch t = f.touch;
    // Began survives until the first sample even if the finger has already moved.
    if (t.phase != TouchPhase::Began) t.phase = f.moved ? TouchPhase::Moved : TouchPhase::Stationary;
    frame.touches.push_back(t);
    // Next frame starts from rest.
    f.touch.phase = TouchPhase::Stationary;
    f.touch.deltaPosition = Vec2(0.0f);
    f.moved = false;
  }
  frame.touches.insert(frame.touches.end(), endedThisFrame_.begin(), endedThisFrame_.end());
  std::sort(frame.touches.begin(), frame.touches.end(), [](const Touch& a, const Touch& b) { return a.id < b.id; });
  endedThisFrame_.clear();
  // Also puts the moved-from vectors back into a known empty state.
  pending_ = InputFrame{};
}

}  // namespace engine::gl
