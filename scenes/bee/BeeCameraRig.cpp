/*
 * Places the camera at the target plus offset and aims it once; later frames move the position
 * only.
 */
#include "scenes/bee/BeeCameraRig.h"

#include <cmath>

#include "engine/runtime/Time.h"

namespace islehaul::bee {

void BeeCameraRig::OnFirstActive() {
  if (!target) return;
  GetTransform().SetPosition(target->GetPosition() + offset);
  GetTransform().LookAt(target->GetPosition());
}

void BeeCameraRig::OnLateFrame() {
  if (!target) return;
  // The exponential keeps the easing independent of frame rate: at rate 6, a frame of 1/60 s
  // closes about 9.5% of the gap.
  const float t = 1.0f - std::exp(-followRate * engine::Time::GetDeltaTime());
  const engine::Vec3 goal = target->GetPosition() + offset;
  GetTransform().SetPosition(GetTransform().GetPosition() + (goal - GetTransform().GetPosition()) * t);
}

}  // namespace islehaul::bee
