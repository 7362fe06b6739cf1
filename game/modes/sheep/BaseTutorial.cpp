/*
 * Settles at creation whether the tutorial screen is still needed, fills in its text and leaves it
 * waiting for Show.
 */
#include "game/modes/sheep/BaseTutorial.h"

#include "game/modes/sheep/Tutorial.h"

namespace Fenceway::GameTutorial {

void BaseTutorial::OnCreate() {
  // Without a tutorial there is nothing to teach either.
  if (!tutorial || tutorial->IsDone()) {
    GetSceneObject().SetActive(false);
    return;
  }
  if (_tutorialTMP) {
    _tutorialTMP->SetText(tutorial->Desc());
    _tutorialTMP->GetSceneObject().SetActive(tutorial->isDisplayDesc);
  }
  // Only _tutorialObj goes off, while this object stays active.
  Hide();
}

void BaseTutorial::Show() {
  if (_tutorialObj) _tutorialObj->SetActive(true);
}

void BaseTutorial::Hide() {
  if (_tutorialObj) _tutorialObj->SetActive(false);
}

}  // namespace Fenceway::GameTutorial
