#include "game/modes/sheep/Tutorial.h"

#include "engine/assets/AssetFields.h"
#include "game/modes/sheep/BaseTutorial.h"
#include "game/modes/sheep/TemplatePath.h"

namespace Fenceway::GameTutorial {

BaseTutorial* Tutorial::TutorialPrefab() const {
  engine::SceneObject* root = ResolveTemplate(tutorialPrefab);
  return root ? root->GetComponent<BaseTutorial>() : nullptr;
}

void Tutorial::OnDone() {
  isDone = true;
  if (OnTutorialDone.HasListeners()) OnTutorialDone.Invoke();
}

void from_json(const nlohmann::json& j, Tutorial& tutorial) {
  engine::ReadOptionalField(j, "tutorialPrefab", tutorial.tutorialPrefab);
  engine::ReadField(j, "id", tutorial.id);
  engine::ReadOptionalField(j, "desc", tutorial.desc);
  engine::ReadOptionalField(j, "isDisplayDesc", tutorial.isDisplayDesc);
  engine::ReadOptionalField(j, "isDone", tutorial.isDone);
}

}  // namespace Fenceway::GameTutorial
