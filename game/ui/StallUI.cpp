/*
 * Fills the trade sentence and sets the icon by sprite name, skipping whichever reference is
 * unset.
 */
#include "game/ui/StallUI.h"

#include <fmt/format.h>

namespace Thistlebay::UI {

void StallUI::SetStallLabel(std::string_view labelText, const engine::Sprite& iconSpr) {
  if (_labelTMP) _labelTMP->SetText(fmt::format("Trade {} for coins", labelText));
  if (_icon) _icon->SetSprite(iconSpr.name);
}

}  // namespace Thistlebay::UI
