/*
 * Adds half the cost, rounded down, after a paid click: 15 becomes 22.
 */
#include "game/modes/ant/WorkerStoreUI.h"

bool WorkerStoreUI::OnClicked() {
  if (!StoreUIButton::OnClicked()) return true;
  _cost += static_cast<int>(_cost * 0.5);
  UpdateCostTMP();
  return true;
}
