/*
 * Keeps a label in step with its currency: Spend and Add write to the currency alone, and its
 * change list then calls UpdatePanel, which refills the label. Without a currency, Spend and Add
 * do nothing.
 */
#include "game/wallet/BasePanelUI.h"

#include "game/core/LabelFormat.h"
#include "game/wallet/Currency.h"

std::string BasePanelUI::currencyId() const { return _currency ? _currency->ID() : std::string(); }

bool BasePanelUI::IsSufficient() const { return _currency && _currency->Amount() > 0; }

void BasePanelUI::UpdatePanel() {
  if (_currency) UpdatePanel(_currency->Amount());
}

void BasePanelUI::UpdatePanel(int amount) {
  // {1}, when the format has it, is the currency's maximum: a gauge reads "8/8".
  if (_uiTextTMP) _uiTextTMP->SetText(LabelFormat::Fill(baseString, amount, _currency ? _currency->Max() : 0));
}

void BasePanelUI::Spend(int amount) {
  // Widened before the minus sign, since negating the lowest int would overflow.
  if (_currency) _currency->SetAmount(_currency->AmountPlus(-static_cast<int64_t>(amount)));
}

void BasePanelUI::Add(int amount) {
  if (_currency) _currency->SetAmount(_currency->AmountPlus(amount));
}

void BasePanelUI::OnCreate() {
  // The format has to be read before UpdatePanel writes the label, or the filled-in text would
  // become the format.
  if (_uiTextTMP) baseString = _uiTextTMP->GetText();
  UpdatePanel();
  ListenForUpdate(_currency);
}

void BasePanelUI::OnDestroy() { StopListening(_currency); }

void BasePanelUI::ListenForUpdate(Currency* currency) {
  if (!currency) return;
  BasePanelUI* self = this;
  // The cast picks the overload without arguments, the one that fits this list.
  currency->OnCurrencyChange.Add(self, static_cast<void (BasePanelUI::*)()>(&BasePanelUI::UpdatePanel));
}

void BasePanelUI::StopListening(Currency* currency) {
  if (!currency) return;
  currency->OnCurrencyChange.RemoveAll(this);
  currency->OnCurrencyChangeAmount.RemoveAll(this);
  currency->OnCurrencyChanged.RemoveAll(this);
}
