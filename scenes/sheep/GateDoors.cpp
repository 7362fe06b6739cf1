/*
 * Each frame, turns the door hinges towards the open angle, or back to 0 when the gate is shut or
 * absent.
 */
#include "scenes/sheep/GateDoors.h"

#include "engine/math/Math.h"
#include "engine/runtime/Time.h"
#include "game/modes/sheep/Gate.h"

namespace islehaul::sheep {

void GateDoors::OnFrame() {
  const Gate* gate = GetComponent<Gate>();
  const float goal = gate && gate->IsOpen() ? openAngle : 0.0f;
  angle_ = engine::math::MoveTowards(angle_, goal, speed * engine::Time::GetDeltaTime());
  // Opposite signs make the two doors mirror each other.
  for (size_t i = 0; i < hinges.size(); ++i)
    if (hinges[i]) hinges[i]->SetLocalEulerAngles(engine::Vec3(0.0f, i == 0 ? angle_ : -angle_, 0.0f));
}

}  // namespace islehaul::sheep
