/*
 * Works out the shade and the title from which screens are active, and calls SetActive only where
 * the state has to change.
 */
#include "scenes/sheep/SheepHud.h"

namespace islehaul::sheep {

void SheepHud::Refresh() {
  const bool screenUp = (endScreen && endScreen->IsActiveSelf()) || (failScreen && failScreen->IsActiveSelf());
  if (shade && shade->IsActiveSelf() != screenUp) shade->SetActive(screenUp);
  const bool titleShown = !screenUp && !(startScreen && startScreen->IsActiveSelf());
  if (title && title->IsActiveSelf() != titleShown) title->SetActive(titleShown);
}

}  // namespace islehaul::sheep
