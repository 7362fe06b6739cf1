/*
 * Sets the border's local scale so that the island's own scale cancels out.
 */
#include "game/core/IslandWhiteUtlity.h"

#include "engine/runtime/Log.h"
#include "engine/scene/Transform.h"

void IslandWhiteUtlity::UpdateBorder() {
  if (!white) return;
  engine::Vec3 l = GetTransform().GetLossyScale();
  if (l.x == 0.0f || l.y == 0.0f || l.z == 0.0f) {
    engine::Log::Warning("IslandWhiteUtlity: the island has a zero scale; the border is left as it is");
    return;
  }
  // With an island x scale of 4, the child gets 5 / 4 = 1.25, which is 5 in the world.
  white->SetLocalScale(engine::Vec3((l.x + 1.0f) / l.x, (l.y + 2.5f) / l.y, (l.z + 1.0f) / l.z));
}
