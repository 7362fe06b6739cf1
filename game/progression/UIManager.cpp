/*
 * Publishes the manager on creation and passes coin amounts to the panel.
 */
#include "game/progression/UIManager.h"

void UIManager::OnCreate() { s_instance = this; }

void UIManager::SetCoinTMP(int amount) {
  if (_goldPanel) _goldPanel->UpdatePanel(amount);
}
