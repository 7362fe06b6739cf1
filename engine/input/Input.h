#pragma once
// Input as the game reads it: keys, the primary pointer (mouse or first touch),
// touches and the joystick axes fed by the keyboard or a script. Sampled once at
// the start of each frame; the queries answer for that frame.
#include <array>
#include <bitset>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/runtime/Screen.h"

namespace engine {

enum class Key : int {
  None = 0,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  Space,
  Enter,
  Escape,
  Tab,
  Backspace,
  LeftShift,
  RightShift,
  LeftCtrl,
  RightCtrl,
  Left,
  Right,
  Up,
  Down,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Back,  // a phone's back key
  Count
};
// "S", "Space", "F1", "Left" -> Key; nullopt when unknown.
std::optional<Key> KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int id = 0;
  Vec2 position{0.0f};
  Vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

// What a source reports for one frame. Presses and releases are events, so a key
// tapped within one frame still shows as down and up.
struct InputFrame {
  std::vector<Key> pressed, released;
  bool pointerPressed = false, pointerReleased = false;
  std::optional<Vec2> pointerPosition;
  std::vector<Touch> touches;        // current touches, if the source has any
  std::optional<Vec2> scriptedAxes;  // joystick axes set by a script
  void Clear() {
    pressed.clear();
    released.clear();
    pointerPressed = pointerReleased = false;
    pointerPosition.reset();
    touches.clear();
  }
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Fills the input of the frame that starts now.
  virtual void Sample(InputFrame& frame) = 0;
};

class Input {
 public:
  static bool GetKey(Key k) { return current_->held[Index(k)]; }
  static bool GetKeyDown(Key k) { return current_->down[Index(k)]; }
  static bool GetKeyUp(Key k) { return current_->up[Index(k)]; }
  static bool IsAnyKeyDown() { return current_->down.any(); }

  // Primary pointer (left mouse button or first touch), in screen pixels, origin bottom left.
  static bool GetPointer() { return current_->pointerHeld; }
  static bool GetPointerDown() { return current_->pointerDown; }
  static bool GetPointerUp() { return current_->pointerUp; }
  static Vec2 GetPointerPosition() { return current_->pointerPosition; }

  static int GetTouchCount() { return static_cast<int>(current_->touches.size()); }
  static const Touch& GetTouch(int i) { return current_->touches.at(static_cast<size_t>(i)); }

  // Joystick axes from the arrow keys (or WASD-free arrows only) or a script, each in -1..1.
  static Vec2 GetKeyboardAxes();
  static std::optional<Vec2> GetScriptedAxes() { return current_->scriptedAxes; }

  // The screen's size in pixels; kept for callers of old, the size lives in Screen.
  static Vec2 GetScreenSize() { return Screen::GetSize(); }
  static void SetScreenSize(Vec2 size) { Screen::SetSize(size); }

  // Frame-loop side. The running App owns its input state.
  struct State {
    std::bitset<static_cast<size_t>(Key::Count)> held, down, up;
    bool pointerHeld = false, pointerDown = false, pointerUp = false;
    Vec2 pointerPosition{0.0f};
    std::vector<Touch> touches;
    std::optional<Vec2> scriptedAxes;
    InputFrame frame;
  };
  static void BeginFrame(InputSource* source);
  // Makes `state` the one read (null: an idle state); returns the one it replaces.
  static State* Use(State* state);

 private:
  static size_t Index(Key k) { return static_cast<size_t>(k); }
  // One pointer stays static so callers anywhere keep the plain Input:: queries.
  static State* current_;
};

}  // namespace engine
