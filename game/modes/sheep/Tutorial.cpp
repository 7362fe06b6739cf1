/*
 * Marks a tutorial as done and reads one from JSON, with id as the one field not read as optional.
 */
#include "game/modes/sheep/Tutorial.h"

#include "engine/assets/AssetFields.h"

namespace Fenceway::GameTutorial {

void Tutorial::OnDone() {
  // Set before the signal, so listeners that ask IsDone() get true.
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
