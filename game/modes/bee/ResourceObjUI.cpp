/*
 * Writes the amount left and restarts the label's display time.
 */
#include "game/modes/bee/ResourceObjUI.h"

#include <string>

namespace Thistlebay::UI {

void ResourceObjUI::SetResAmount(int amount, int /*maxAmount*/) {
  if (_resAmountTMP) _resAmountTMP->SetText(std::to_string(amount));
  SetDuration();
}

}  // namespace Thistlebay::UI
