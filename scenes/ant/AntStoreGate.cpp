/*
 * Recomputes the interactable flag of the listed buttons from price and money at hand, after each
 * change of a watched currency and late in the frame.
 */
#include "scenes/ant/AntStoreGate.h"

#include <algorithm>

#include "game/modes/ant/CapacityStoreUI.h"
#include "game/wallet/Currency.h"

namespace islehaul::ant {

bool AntStoreGate::Affordable(const StoreUIButton& button) {
  // Sold out wins over money; a button without a currency counts as unaffordable below.
  if (const auto* store = dynamic_cast<const CapacityStoreUI*>(&button); store && store->IsSoldOut()) return false;
  return button._mainCurrency && button._mainCurrency->Amount() >= button._cost;
}

void AntStoreGate::Refresh() {
  for (const auto& ref : buttons)
    if (StoreUIButton* b = ref.Get(); b && b->_button) b->_button->SetInteractable(Affordable(*b));
}

void AntStoreGate::OnFirstActive() {
  for (const auto& ref : buttons) {
    Currency* c = ref ? ref->_mainCurrency : nullptr;
    // Buttons that share a currency add one handler, so one change gives one Refresh.
    if (!c || std::find(watched_.begin(), watched_.end(), c) != watched_.end()) continue;
    c->OnCurrencyChange.Add(this, &AntStoreGate::Refresh);
    watched_.push_back(c);
  }
  Refresh();
}

void AntStoreGate::OnDestroy() {
  for (Currency* c : watched_) c->OnCurrencyChange.Remove(this, &AntStoreGate::Refresh);
  watched_.clear();
}

}  // namespace islehaul::ant
