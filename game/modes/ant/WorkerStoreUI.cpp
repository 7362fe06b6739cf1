/*
 * Raises the price by half after a tap the base button accepts.
 */
#include "game/modes/ant/WorkerStoreUI.h"

bool WorkerStoreUI::OnClicked() {
  if (!StoreUIButton::OnClicked()) return true;
  _cost = RaisedByHalf(_cost);
  UpdateCostTMP();
  return true;
}
