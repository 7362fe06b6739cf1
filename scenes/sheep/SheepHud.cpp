#include "scenes/sheep/SheepHud.h"

#include "engine/scene/Transform.h"

namespace islehaul::sheep {

namespace {
// A tutorial screen shows its visible part (the first child) while it waits for a tap.
bool TutorialUp(const engine::Transform& parent) {
  for (const engine::Transform* screen : parent.GetChildren())
    if (screen->GetSceneObject().IsActiveSelf())
      for (const engine::Transform* part : screen->GetChildren())
        if (part->GetSceneObject().IsActiveSelf()) return true;
  return false;
}
}  // namespace

void SheepHud::Refresh() {
  const bool screenUp = (endScreen && endScreen->IsActiveSelf()) || (failScreen && failScreen->IsActiveSelf());
  const bool tutorialUp = tutorials && TutorialUp(*tutorials);
  if (shade && shade->IsActiveSelf() != screenUp) shade->SetActive(screenUp);
  const bool restartShown = !screenUp && !tutorialUp;
  if (restart && restart->IsActiveSelf() != restartShown) restart->SetActive(restartShown);
  const bool titleShown = !screenUp && !(startScreen && startScreen->IsActiveSelf());
  if (title && title->IsActiveSelf() != titleShown) title->SetActive(titleShown);
}

}  // namespace islehaul::sheep
