#pragma once
// Plays the colony by itself for --bot, through the on-screen joystick only: it
// drags to fly the queen and lifts the finger to release the bees. Every press
// starts where no button is. It gathers from
// sources in reach, fills the egg boxes and the net, empties the storage box, picks
// up coins and drops, sells at the stalls, plants seeds, and buys shop levels and
// land when the coins allow.
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Canvas.h"

class CurrencyCollector;
class PlayerController;

namespace islehaul::bee {

class BeeBot : public engine::InputSource {
 public:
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
  // What a choice starts from.
  struct Colony {
    explicit Colony(PlayerController& q) : queen(q) {}
    PlayerController& queen;
    CurrencyCollector* wallet = nullptr;
    engine::Vec3 at{0.0f};  // the queen's
    int coins = 0;
    bool full = false;
    bool cannotGather = false;        // too little room for a piece from every bee
    std::vector<engine::Vec3> boxes;  // where the load can go: egg boxes, else the net
  };
  void Reset();
  Colony Look() const;
  Goal Choose();
  std::optional<Goal> Spend(const Colony& c) const;
  std::optional<Goal> SellOrPlant(const Colony& c) const;
  std::optional<Goal> PickUp(const Colony& c) const;
  std::optional<Goal> HandOver(const Colony& c) const;
  Goal Gather(const Colony& c) const;
  bool Drive(engine::InputFrame& frame, const engine::Vec3& to, float reach);
  // Picks the press point (free of buttons) into pressAt_; false, counted as a
  // failed tap, when there is none.
  bool AimPress();
  void SendWhileResting(engine::InputFrame& frame, const PlayerController& q, double now);
  void TraceGoal(const PlayerController& q, double now) const;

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
