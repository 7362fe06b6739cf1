/*
 * Rewrites the whole label from both numbers on each call; an unset label is skipped.
 */
#include "game/ui/StorageUI.h"

#include <fmt/format.h>

namespace Thistlebay::UI {

void StorageUI::SetResAmount(int amount, int maxAmount) {
  if (_resAmountTMP) _resAmountTMP->SetText(fmt::format("{}/{}", amount, maxAmount));
}

}  // namespace Thistlebay::UI
