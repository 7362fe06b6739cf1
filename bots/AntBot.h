#pragma once
// Plays the ant colony by itself for --bot, with one finger as a player would: it
// drags the joystick to slide the hole towards the richest food in reach, lifts
// it once there, and taps the store buttons whenever it can pay: a bigger store
// when the store is full (or a worker is dearer than it can ever hold), else a
// worker.
#include <cstdint>
#include <optional>
#include <vector>

#include "bots/BotTouch.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"

namespace islehaul::ant {

class AntBot : public engine::InputSource {
 public:
  void Sample(engine::InputFrame& frame) override;

  struct Heap {
    engine::Vec3 position;
    int units;
  };
  // Where the hole would reach the most units, counting heaps within `reach` of
  // each heap, less a little for the way there; nothing when there is no food.
  static std::optional<engine::Vec3> RichestPlace(const std::vector<Heap>& heaps, const engine::Vec3& from,
                                                  float reach);
  // Units within `reach` of `at`.
  static int UnitsNear(const std::vector<Heap>& heaps, const engine::Vec3& at, float reach);

 private:
  void Think();
  bool Buy();
  void Steer(const engine::Vec3& holePos, float range);
  static std::vector<Heap> HeapsOnTheGround();
  void PlanTrip(const engine::Vec3& holePos, float range, double now);

  BotTouch touch_;
  uint64_t sceneStamp_ = 0;
  std::optional<engine::Vec3> target_;
  double targetSince_ = 0.0;
  double nextBuy_ = 0.0;
  double nextPlan_ = 0.0;
};

}  // namespace islehaul::ant
