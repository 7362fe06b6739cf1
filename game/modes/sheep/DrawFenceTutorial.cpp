#include "game/modes/sheep/DrawFenceTutorial.h"

#include "engine/runtime/Time.h"
#include "engine/scene/World.h"
#include "game/modes/sheep/Tutorial.h"

namespace Fenceway::GameTutorial {

void DrawFenceTutorial::OnFirstActive() {
  if (!_triggerDetector)
    if (engine::SceneObject* spot = engine::FindWithTag(kSpotTag)) _triggerDetector = spot->GetComponent<HitDetector>();
  if (_triggerDetector) _triggerDetector->onEnter.Add(this, &DrawFenceTutorial::OnAnimalEnter);
  if (_drawButton) _drawButton->onClick.Add(this, &DrawFenceTutorial::OnTapToDraw);
}

void DrawFenceTutorial::OnDestroy() {
  Disconnect();
  // Leaving the scene while the screen is up must not leave the next one frozen.
  if (_tutorialObj && _tutorialObj->IsActiveSelf()) engine::Time::SetTimeScale(1.0f);
}

void DrawFenceTutorial::Disconnect() {
  if (_drawButton) _drawButton->onClick.Remove(this, &DrawFenceTutorial::OnTapToDraw);
  if (_triggerDetector) _triggerDetector->onEnter.Remove(this, &DrawFenceTutorial::OnAnimalEnter);
}

void DrawFenceTutorial::OnAnimalEnter(engine::Collider&) {
  // Once done, later sheep at the spot must not freeze the game behind a screen
  // that is no longer there.
  if (!tutorial || tutorial->IsDone()) return;
  engine::Time::SetTimeScale(0.0f);
  Show();
}

void DrawFenceTutorial::OnTapToDraw() {
  if (tutorial) tutorial->OnDone();
  Hide();
  engine::Time::SetTimeScale(1.0f);
  Disconnect();
  GetSceneObject().SetActive(false);
}

}  // namespace Fenceway::GameTutorial
