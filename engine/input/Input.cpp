/*
 * Turns what an InputSource reports into per-frame state and answers queries from it. BeginFrame
 * has to run before a frame's queries: it lets the source fill the State's InputFrame, then
 * derives held, down and up from the events. Queries read the State that Use last installed, or an
 * idle one. Key names go through a table indexed by Key.
 */
#include "engine/input/Input.h"

#include <string>

namespace engine {

namespace {
// Read when no App runs.
Input::State g_idle{};
}  // namespace

Input::State* Input::current_ = &g_idle;

Input::State* Input::Use(State* state) {
  // Idle is reported as null, so passing the result back to Use restores whatever was read before.
  State* previous = current_ == &g_idle ? nullptr : current_;
  current_ = state ? state : &g_idle;
  return previous;
}

namespace {
// Indexed by Key's value, so the order must match the enum. A forgotten name would leave a blank
// entry at the end.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kNames = {
    "None",     "A",         "B",    "C",     "D",     "E",     "F",      "G",   "H",         "I",         "J",
    "K",        "L",         "M",    "N",     "O",     "P",     "Q",      "R",   "S",         "T",         "U",
    "V",        "W",         "X",    "Y",     "Z",     "0",     "1",      "2",   "3",         "4",         "5",
    "6",        "7",         "8",    "9",     "Space", "Enter", "Escape", "Tab", "Backspace", "LeftShift", "RightShift",
    "LeftCtrl", "RightCtrl", "Left", "Right", "Up",    "Down",  "F1",     "F2",  "F3",        "F4",        "F5",
    "F6",       "F7",        "F8",   "F9",    "F10",   "F11",   "F12",    "Back"};
}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
  for (size_t i = 1; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Key>(i);
  // Lower-case single letters are accepted too.
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
    return static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'a'));
  return std::nullopt;
}

std::string_view KeyName(Key key) {
  size_t i = static_cast<size_t>(key);
  return i < kNames.size() ? kNames[i] : "None";
}

void Input::BeginFrame(InputSource* source) {
  State& s = *current_;
  s.down.reset();
  s.up.reset();
  s.pointerDown = s.pointerUp = false;
  // Without a source only the one-frame flags are cleared; held keys, pointer and touches stay.
  if (!source) return;
  InputFrame& f = s.frame;
  f.Clear();
  bool hadTouches = !s.touches.empty();
  source->Sample(f);
  // Presses go before releases, so a key in both lists ends up not held, with down and up both set
  // if it was not held before.
  for (Key k : f.pressed) {
    if (!s.held[Index(k)]) s.down[Index(k)] = true;
    s.held[Index(k)] = true;
  }
  for (Key k : f.released) {
    if (s.held[Index(k)] || s.down[Index(k)]) s.up[Index(k)] = true;
    s.held[Index(k)] = false;
  }
  if (f.pointerPosition) s.pointerPosition = *f.pointerPosition;
  if (f.pointerPressed) {
    s.pointerDown = !s.pointerHeld;
    s.pointerHeld = true;
  }
  if (f.pointerReleased) {
    s.pointerUp = s.pointerHeld || s.pointerDown;
    s.pointerHeld = false;
  }
  if (!f.touches.empty() || hadTouches) s.touches = f.touches;
  s.scriptedAxes = f.scriptedAxes;
}

// Opposite keys cancel to 0; Right with Up gives (1, 1), not scaled to length 1.
Vec2 Input::GetKeyboardAxes() {
  Vec2 a{0.0f};
  if (GetKey(Key::Left)) a.x -= 1.0f;
  if (GetKey(Key::Right)) a.x += 1.0f;
  if (GetKey(Key::Down)) a.y -= 1.0f;
  if (GetKey(Key::Up)) a.y += 1.0f;
  return a;
}

}  // namespace engine
