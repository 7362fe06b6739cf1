/*
 * Clamps x and z to a square around the world origin, leaves the height alone and writes only on a
 * change.
 */
#include "scenes/ant/HoleBounds.h"

#include "engine/scene/Transform.h"

namespace islehaul::ant {

void HoleBounds::OnPhysicsStep() {
  engine::Vec3 p = GetTransform().GetPosition();
  const engine::Vec3 clamped(engine::math::Clamp(p.x, -halfSize, halfSize), p.y,
                             engine::math::Clamp(p.z, -halfSize, halfSize));
  if (clamped != p) GetTransform().SetPosition(clamped);
}

}  // namespace islehaul::ant
