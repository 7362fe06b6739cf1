#include "scenes/ant/AntCameraFollow.h"

namespace islehaul::ant {

void AntCameraFollow::Place() {
  if (!target) return;
  const engine::Vec3 at = target->position();
  transform().SetPosition(at + offset);
  transform().LookAt(at + lookOffset);
}

}  // namespace islehaul::ant
