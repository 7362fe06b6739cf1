#include "game/ui/TopUIPanel.h"

#include "game/core/LabelFormat.h"

void TopUIPanel::OnFirstActive() {
  if (_currencyTMP && _baseText.empty()) _baseText = _currencyTMP->GetText();
  GetSceneObject().SetActive(_isAlwaysVisible);
  SetVisibility();
}

void TopUIPanel::SetCurrecncyTMP(int amount) {
  // A panel first shown by this call has not read its format yet: read it before
  // the text is overwritten, or the format would be lost.
  if (_currencyTMP && _baseText.empty()) _baseText = _currencyTMP->GetText();
  if (_currencyTMP) _currencyTMP->SetText(LabelFormat::Fill(_baseText, amount));
  _amount = amount;
  SetVisibility();
}

void TopUIPanel::SetVisibility() {
  if (!_isAlwaysVisible) GetSceneObject().SetActive(_amount > 0);
}
