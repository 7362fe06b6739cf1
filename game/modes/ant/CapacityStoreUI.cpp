/*
 * Sells capacity: a paid tap raises the paying currency's maximum, then its own step and price.
 * When the base button refuses the tap, all three stay as they are.
 */
#include "game/modes/ant/CapacityStoreUI.h"

#include <algorithm>
#include <cstdint>

#include "game/modes/ant/HoleUI.h"
#include "game/wallet/Currency.h"

bool CapacityStoreUI::IsSoldOut() const { return _mainCurrency && _mainCurrency->Max() >= kMaxCapacity; }

bool CapacityStoreUI::OnClicked() {
  if (IsSoldOut()) return true;
  if (!StoreUIButton::OnClicked()) return true;
  // Paid in the same currency whose store grows.
  const auto capped = [](int64_t v) { return static_cast<int>(std::min<int64_t>(v, kMaxCapacity)); };
  // The sum is made in 64 bits and capped before narrowing, so it cannot overflow int.
  _mainCurrency->SetMax(capped(static_cast<int64_t>(_mainCurrency->Max()) + _incretionAmount));
  // The growth is truncated: at rate 0.2 a step of 6 gains 1, a step of 10 gains 2.
  _incretionAmount =
      capped(_incretionAmount + static_cast<int64_t>(_incretionRate * static_cast<float>(_incretionAmount)));
  if (HoleUI* ui = HoleUI::Instance()) ui->UpdateStats(-1);
  _cost = RaisedByHalf(_cost);
  UpdateCostTMP();
  if (IsSoldOut() && _cost_TMP) _cost_TMP->SetText("Max");
  return true;
}
