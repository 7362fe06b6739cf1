/*
 * Adds capacity after StoreUIButton has taken the payment, then raises step and price.
 */
#include "game/modes/ant/CapacityStoreUI.h"

#include "game/core/Currency.h"
#include "game/modes/ant/HoleUI.h"

bool CapacityStoreUI::OnClicked() {
  if (!StoreUIButton::OnClicked()) return true;
  // Paid in the same currency whose store grows.
  _mainCurrency->SetMax(_mainCurrency->Max() + _incretionAmount);
  // Fractions are dropped: at rate 0.2 the step goes 5, 6, 7, while a step of 4 would stay at 4.
  _incretionAmount += static_cast<int>(_incretionRate * static_cast<float>(_incretionAmount));
  if (HoleUI* ui = HoleUI::Instance()) ui->UpdateStats(-1);
  _cost += static_cast<int>(_cost * 0.5);
  UpdateCostTMP();
  return true;
}
