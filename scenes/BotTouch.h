#pragma once
// One finger on the screen, for the scenes' bots: it presses, drags and lifts, and
// taps (a press one frame, the lift the next), one step per frame, as a player's
// finger would. A bot's input source calls Sample() each frame.
#include <deque>
#include <string_view>

#include "engine/input/Input.h"
#include "engine/math/Math.h"

namespace islehaul {

class BotTouch {
 public:
  // This frame's pointer: the next queued step, else the held finger's place.
  void Sample(engine::InputFrame& frame);

  // Finger down at `at`, or moved there when it is down already.
  void Hold(engine::Vec2 at);
  void Lift();
  // Lifts first when the finger is down; then a press and a lift at `at`.
  void Tap(engine::Vec2 at);
  // Taps the centre of the UI object at `path` ("Canvas/ShopButton"); false when
  // there is no such active object with a rect.
  bool TapObject(std::string_view path);

  bool IsDown() const { return down_; }
  // Steps are still queued.
  bool IsBusy() const { return !queue_.empty(); }
  void Reset();

 private:
  struct Step {
    enum Kind { Press, Release } kind;
    engine::Vec2 at;
  };
  std::deque<Step> queue_;
  bool down_ = false;        // as planned, once the queue has run
  bool pressedNow_ = false;  // as the game has seen it
  engine::Vec2 at_{0.0f};
};

}  // namespace islehaul
