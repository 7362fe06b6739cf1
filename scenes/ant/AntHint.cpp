/*
 * Remembers where the hole began and switches its own object off at hideAfter in straight-line
 * distance.
 */
#include "scenes/ant/AntHint.h"

#include "engine/scene/SceneObject.h"

namespace islehaul::ant {

void AntHint::OnFirstActive() {
  if (hole) start_ = hole->GetPosition();
}

void AntHint::OnFrame() {
  if (!hole) return;
  if (engine::math::Distance(hole->GetPosition(), start_) >= hideAfter) GetSceneObject().SetActive(false);
}

}  // namespace islehaul::ant
