/*
 * Empties the tutorial canvas on first activation and later clones screens onto it on request.
 */
#include "game/modes/sheep/TutorialManager.h"

#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/modes/sheep/BaseTutorial.h"

namespace Fenceway::GameTutorial {

void TutorialManager::OnFirstActive() {
  if (!_tutorialCanvasTransform) return;
  // The list is held by value, so destroying the children cannot disturb the loop.
  const std::vector<engine::Transform*> children = _tutorialCanvasTransform->GetChildren();
  for (engine::Transform* child : children) engine::Destroy(child->GetSceneObject());
}

void TutorialManager::InstantiateTutorial(Tutorial& tutorial) {
  BaseTutorial* prefab = tutorial.tutorialPrefab.Get();
  if (!prefab || !_tutorialCanvasTransform) return;
  engine::SceneObject& copy = engine::Clone(prefab->GetSceneObject(), _tutorialCanvasTransform.Get());
  // Puts the screen at the canvas's origin, whatever offset its template has.
  copy.GetTransform().SetLocalPosition(engine::Vec3(0.0f));
}

}  // namespace Fenceway::GameTutorial
