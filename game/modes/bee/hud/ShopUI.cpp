/*
 * Writes a shop's text and price, and hides the price tag when a level is bought or none is left.
 */
#include "game/modes/bee/hud/ShopUI.h"

#include <cmath>
#include <string>

// For example, 2.5 shows as 2 and 3.5 as 4.
void ShopUI::SetShopLabel(std::string_view labelText, float leftPrice) {
  if (_labelTMP) _labelTMP->SetText(std::string(labelText));
  // nearbyint follows the default rounding mode: halves go to the even neighbour.
  if (_priceTMP) _priceTMP->SetText(std::to_string(static_cast<int>(std::nearbyint(leftPrice))));
}

void ShopUI::OnBought(std::string_view labelText) {
  if (_priceTagObject) _priceTagObject->SetActive(false);
  if (_labelTMP) _labelTMP->SetText(std::string(labelText));
}

void ShopUI::OnMax(std::string_view labelText) {
  if (_labelTMP) _labelTMP->SetText(std::string(labelText));
  if (_priceTagObject) _priceTagObject->SetActive(false);
}

// Only the tag comes back; the caller sets the new text and price first.
void ShopUI::OnRestock() {
  if (_priceTagObject) _priceTagObject->SetActive(true);
}
