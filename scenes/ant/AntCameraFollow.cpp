/*
 * Places the camera from the target's position alone, moving first because the aim depends on it.
 */
#include "scenes/ant/AntCameraFollow.h"

namespace islehaul::ant {

void AntCameraFollow::Place() {
  if (!target) return;
  const engine::Vec3 at = target->GetPosition();
  GetTransform().SetPosition(at + offset);
  GetTransform().LookAt(at + lookOffset);
}

}  // namespace islehaul::ant
