#include "scenes/bee/BeeCameraRig.h"

#include <cmath>

#include "engine/runtime/Time.h"

namespace islehaul::bee {

void BeeCameraRig::OnFirstActive() {
  if (!target) return;
  transform().SetPosition(target->position() + offset);
  transform().LookAt(target->position());
}

void BeeCameraRig::OnLateFrame() {
  if (!target) return;
  const float t = 1.0f - std::exp(-followRate * engine::Time::deltaTime());
  const engine::Vec3 goal = target->position() + offset;
  transform().SetPosition(transform().position() + (goal - transform().position()) * t);
}

}  // namespace islehaul::bee
