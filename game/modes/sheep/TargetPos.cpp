/*
 * Sets a level going once its target point becomes active, passing over any manager that is
 * absent.
 */
#include "game/modes/sheep/TargetPos.h"

#include "game/modes/sheep/AnimalUnitManager.h"
#include "game/modes/sheep/CameraControl.h"
#include "game/modes/sheep/LevelManager.h"
#include "game/modes/sheep/TutorialManager.h"

void TargetPos::OnFirstActive() {
  // The flock is given its destination before ShowSheepGroup activates the sheep.
  if (AnimalUnitManager* units = AnimalUnitManager::Instance()) units->SetTargetPos(&GetTransform());
  if (CameraControl* camera = CameraControl::Instance()) camera->SetEndPointPos();
  if (LevelManager* levels = LevelManager::Instance()) levels->ShowSheepGroup();
  if (_tutorial)
    if (auto* tutorials = Fenceway::GameTutorial::TutorialManager::Instance())
      tutorials->InstantiateTutorial(*_tutorial);
}
