/*
 * Switches each screen's group through one helper. Screens are independent: showing one does not
 * hide another, so callers do that themselves.
 */
#include "game/modes/sheep/GameUIManager.h"

namespace {
// An unset group is skipped.
void Switch(const engine::Ref<engine::SceneObject>& group, bool on) {
  if (group) group->SetActive(on);
}
}  // namespace

void GameUIManager::ShowStartScreen() { Switch(_startScreenUI, true); }
void GameUIManager::HideStartScreen() { Switch(_startScreenUI, false); }
void GameUIManager::ShowEndScreen() { Switch(_endScreenUI, true); }
void GameUIManager::HideEndScreen() { Switch(_endScreenUI, false); }
void GameUIManager::ShowFailScreen() { Switch(_failScreenUI, true); }
void GameUIManager::HideFailScreen() { Switch(_failScreenUI, false); }
