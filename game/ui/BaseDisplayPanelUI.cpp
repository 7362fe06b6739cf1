/*
 * Keeps the label's original text as the format, so an update never fills its own output.
 */
#include "game/ui/BaseDisplayPanelUI.h"

#include "game/core/LabelFormat.h"

void BaseDisplayPanelUI::OnFirstActive() {
  if (_displayTMP) _baseDisplayText = _displayTMP->GetText();
}

void BaseDisplayPanelUI::UpdateUI() {
  if (_displayTMP) _displayTMP->SetText(LabelFormat::Fill(_baseDisplayText, displayValue));
}
