#include "scenes/ant/AntHint.h"

#include "engine/scene/SceneObject.h"

namespace islehaul::ant {

void AntHint::OnFirstActive() {
  if (hole) start_ = hole->position();
}

void AntHint::OnFrame() {
  if (!hole) return;
  if (engine::math::Distance(hole->position(), start_) >= hideAfter) sceneObject().SetActive(false);
}

}  // namespace islehaul::ant
