#pragma once
// An input source that plays a timeline, for tests and --script runs.
//
// A script is a JSON array of events, each with "at" (seconds of real time since
// the start) and one action:
//   {"at": 1.0, "joystick": [0, 1]}           joystick axes (held until changed)
//   {"at": 1.0, "key": "S"}                   key pressed and released in one frame
//   {"at": 1.0, "key": "S", "state": "down"}  key held ("up" releases it)
//   {"at": 1.0, "pointer": "down", "x": 10, "y": 20}   also "move" and "up"
//   {"at": 1.0, "tap": "Canvas/ShopButton"}   a finger's tap on a UI button by object path:
//                                             pressed at its visible centre, released next frame
//   {"at": 1.0, "app": "pause"}               also "resume" and "quit"
#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

struct ScriptEvent {
  enum class Kind {
    Joystick,
    KeyTap,
    KeyDown,
    KeyUp,
    PointerDown,
    PointerMove,
    PointerUp,
    Tap,
    AppPause,
    AppResume,
    AppQuit
  };
  double at = 0.0;
  Kind kind = Kind::Joystick;
  Key key = Key::None;
  Vec2 value{0.0f};  // axes or pointer position
  std::string path;  // tap target
};

class ScriptedInput : public InputSource {
 public:
  ScriptedInput() = default;
  explicit ScriptedInput(std::vector<ScriptEvent> events);

  // Parses a script; on failure returns false and sets `error` to one readable line.
  static bool Parse(const std::string& json, std::vector<ScriptEvent>& out, std::string& error);
  static bool Load(const std::string& path, ScriptedInput& out, std::string& error);

  void Add(ScriptEvent e);
  void Sample(InputFrame& frame) override;
  bool IsFinished() const { return next_ >= events_.size(); }

  // Actions that are not plain input: wired by the front end. `aimTap` gives the
  // screen point of a tap on the object at a path, or nothing when no finger could
  // make it (UiSystem::ConnectTaps wires the UI's own check).
  std::function<std::optional<Vec2>(const std::string& path)> aimTap;
  std::function<void(ScriptEvent::Kind kind)> onApp;

 private:
  std::vector<ScriptEvent> events_;
  size_t next_ = 0;
  std::optional<Vec2> axes_;
  std::vector<Key> releaseNextFrame_;
  std::optional<Vec2> tapRelease_;  // a tap pressed last frame lifts here
};

}  // namespace engine
