/*
 * Shows a queen's load and bee count, renewing the display time on each update.
 */
#include "game/modes/bee/hud/WorkerUI.h"

#include <string>

namespace Thistlebay::UI {

void WorkerUI::SetResAmount(int amount, int maxAmount) {
  if (_resFullObj) _resFullObj->SetActive(amount >= maxAmount);
  if (_resAmountTMP) _resAmountTMP->SetText(std::to_string(amount));
  SetDuration();
  // At 5 of 5 fading is off; at 4 of 5 it is on again.
  _fadeEnable = amount < maxAmount;
}

void WorkerUI::SetUnitAmount(int amount) {
  if (_unitAmountTMP) _unitAmountTMP->SetText(std::to_string(amount));
  SetDuration();
}

}  // namespace Thistlebay::UI
