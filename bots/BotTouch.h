#pragma once
// One finger on the screen, for the scenes' bots: it presses, drags and lifts, and
// taps (a press one frame, the lift the next), one step per frame, as a player's
// finger would. A bot's input source calls Sample() each frame. Buttons are tapped
// where a finger would (the UI's own hit test decides); a drag starts only where no
// button is; anything else counts as a failed tap.
#include <deque>
#include <optional>
#include <string_view>

#include "engine/input/Input.h"
#include "engine/math/Math.h"

namespace islehaul {

class BotTouch {
 public:
  // This frame's pointer: the next queued step, else the held finger's place.
  void Sample(engine::InputFrame& frame);

  // Finger down at `at`, or moved there when it is down already. A new press over
  // a button (or off screen) is not made: false, and a failed tap is counted.
  bool Hold(engine::Vec2 at);
  void Lift();
  // Taps the button at `path` ("Canvas/ShopButton") at its visible centre, lifting
  // first when the finger is down; false, and a failed tap counted, when no finger
  // could tap it there (off screen, covered, inactive, not interactable).
  bool TapObject(std::string_view path);

  // Puts the finger down to drag, at the free point nearest `preferred`; false, and
  // a failed tap counted, when there is none. Then Hold() moves it.
  bool StartDrag(engine::Vec2 preferred);
  // Where the drag under way started.
  engine::Vec2 GetDragStart() const { return dragStart_; }

  // The point nearest `preferred` where a drag may start (on screen, over no
  // button), searched in rings around it; nothing when there is none near.
  static std::optional<engine::Vec2> FreePointNear(engine::Vec2 preferred);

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
  engine::Vec2 dragStart_{0.0f};
};

}  // namespace islehaul
