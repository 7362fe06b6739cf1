#pragma once
// What a player does with the stick to get the truck somewhere: points it at the
// place, corrects it every `step` seconds as the truck goes, and lets go on arrival.
// The scene tests each feed the stick their own way (a script, a finger).
#include <functional>

#include "engine/math/Math.h"
#include "engine/runtime/Time.h"
#include "game/truck/Truck.h"

namespace truck_drive {

inline engine::Vec3 TruckAt() { return Truck::Instance()->GetTransform().GetPosition(); }

// True when the truck stopped within about `within` of `target` before `limit` seconds.
inline bool DriveTo(const engine::Vec3& target, float within, double limit, double step,
                    const std::function<void(engine::Vec2)>& stick, const std::function<void(double)>& run) {
  auto now = [] { return engine::Time::GetUnscaledTimeAsDouble(); };
  auto offset = [&] {
    const engine::Vec3 at = TruckAt();
    return engine::Vec2(target.x - at.x, target.z - at.z);
  };
  const double end = now() + limit;
  while (now() < end) {
    const engine::Vec2 d = offset();
    if (glm::length(d) < within) break;
    stick(glm::normalize(d));
    run(step);
  }
  stick(engine::Vec2(0.0f));
  run(0.05);
  return glm::length(offset()) < within + 0.5f;
}

}  // namespace truck_drive
