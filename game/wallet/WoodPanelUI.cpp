/*
 * Follows its currency's change event from first activation, showing the mark at amount 0 and
 * hiding it otherwise.
 */
#include "game/wallet/WoodPanelUI.h"

#include "game/wallet/Currency.h"

void WoodPanelUI::OnFirstActive() {
  if (_currency) _currency->OnCurrencyChangeAmount.Add(this, &WoodPanelUI::OnAmountChange);
}

void WoodPanelUI::OnDestroy() { BasePanelUI::OnDestroy(); }

void WoodPanelUI::OnAmountChange(int amount) {
  if (exclamationMark) exclamationMark->SetActive(amount == 0);
}
