/*
 * Keeps the load gauge in step with one of two currencies, wood or rock. On first activation it
 * picks the currency to show and hooks the redraws to both, so a change in either repaints the
 * panel from whichever one is current. Changing the currency moves only the pointer and the icon;
 * the bar and the coin text are recomputed separately from the current amount.
 */
#include "game/truck/WoodCapacityUI.h"

#include "game/core/LabelFormat.h"
#include "game/truck/WoodCollectorSpawner.h"
#include "game/wallet/Currency.h"

void WoodCapacityUI::OnFirstActive() {
  _currentActiveIcon = _woodIcon.Get();
  // Taken before UpdateCoin first writes to the label, which would replace the template with a
  // finished number.
  if (_estimatedCoinTMP) _baseCoinText = _estimatedCoinTMP->GetText();
  BasePanelUI* self = this;
  for (Currency* c : {_woodCurrency, _rockCurrency}) {
    if (!c) continue;
    c->OnCurrencyChange.Add(this, &WoodCapacityUI::UpdateFillBar);
    c->OnCurrencyChange.Add(this, &WoodCapacityUI::UpdateCoin);
    c->OnCurrencyChange.Add(self, static_cast<void (BasePanelUI::*)()>(&BasePanelUI::UpdatePanel));
  }
  // Starting on rock shows rock's icon too: the icon kept as current must be the one
  // shown, or the next change of currency leaves both icons on.
  if (_rockCurrency && _rockCurrency->Amount() > 0) {
    if (_woodIcon) _woodIcon->SetActive(false);
    Show(_rockCurrency, _rockIcon);
    if (_rockIcon) _rockIcon->SetActive(true);
  } else if (_woodCurrency) {
    _currency = _woodCurrency;
  }
  UpdateFillBar();
  UpdateCoin();
}

void WoodCapacityUI::OnDestroy() {
  BasePanelUI::OnDestroy();
  StopListening(_woodCurrency);
  StopListening(_rockCurrency);
}

void WoodCapacityUI::Refresh() {
  UpdatePanel();
  UpdateFillBar();
  UpdateCoin();
}

void WoodCapacityUI::ChangeCurrency(const std::string& id) {
  if (_currentActiveIcon) _currentActiveIcon->SetActive(false);
  if (_woodCurrency && id == _woodCurrency->ID())
    Show(_woodCurrency, _woodIcon);
  else if (_rockCurrency && id == _rockCurrency->ID())
    Show(_rockCurrency, _rockIcon);
  // An id that matched neither currency left the pointer alone, so the icon hidden above comes
  // back on.
  if (_currentActiveIcon) _currentActiveIcon->SetActive(true);
}

void WoodCapacityUI::Show(Currency* currency, const engine::Ref<engine::SceneObject>& icon) {
  _currency = currency;
  _currentActiveIcon = icon.Get();
}

void WoodCapacityUI::UpdateFillBar() {
  if (!_currency || !_capacityFillBarImage) return;
  // A capacity of 0 cannot be a share; show the gauge empty rather than dividing by it.
  const int max = _currency->Max();
  // Divided as floats: 5 of 20 gives 0.25, where whole-number division would give 0.
  const float fill = max > 0 ? static_cast<float>(_currency->Amount()) / static_cast<float>(max) : 0.0f;
  _capacityFillBarImage->SetFillAmount(fill);
}

void WoodCapacityUI::UpdateCoin() {
  if (!_currency || !_estimatedCoinTMP) return;
  const WoodCollectorSpawner* spawner = WoodCollectorSpawner::Instance();
  // Without a cargo object the rate is 0 and so is the estimate; 8 pieces at a rate of 3 give 24.
  const int perPiece = spawner ? spawner->GetCurrentTradeCurrency() : 0;
  _estimatedCoinTMP->SetText(LabelFormat::Fill(_baseCoinText, _currency->Amount() * perPiece));
}
