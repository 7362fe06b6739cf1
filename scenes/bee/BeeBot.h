#pragma once
// Plays the colony by itself for --bot, through the on-screen joystick only: it
// drags to fly the queen and lifts the finger to release the bees. Every press
// starts where no button is. It gathers from
// sources in reach, fills the egg boxes and the net, empties the storage box, picks
// up coins and drops, sells at the stalls, plants seeds, and buys shop levels and
// land when the coins allow.
#include <string>

#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Canvas.h"

namespace islehaul::bee {

class BeeBot : public engine::InputSource {
 public:
  static void Install();
  static BeeBot& Instance();

  void Sample(engine::InputFrame& frame) override;

  // What the bot is doing, for logs and tests.
  const std::string& GetActivity() const { return activity_; }

 private:
  struct Goal {
    engine::Vec3 point{0.0f};
    float reach = 1.0f;  // close enough, on the ground
    float stay = 0.0f;   // seconds to rest there after the release
    std::string what;
  };
  void Reset();
  Goal Choose();
  bool Drive(engine::InputFrame& frame, const engine::Vec3& to, float reach);
  // Picks the press point (free of buttons) into pressAt_; false, counted as a
  // failed tap, when there is none.
  bool AimPress();

  uint64_t sceneStamp_ = 0;
  bool pressed_ = false;
  bool hasGoal_ = false;
  Goal goal_;
  double restUntil_ = 0.0;
  double goalStarted_ = 0.0;
  engine::Vec2 pressAt_{640.0f, 220.0f};
  std::string activity_ = "idle";
  engine::Ref<engine::Canvas> canvas_;
};

}  // namespace islehaul::bee
