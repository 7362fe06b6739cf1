#include "scenes/ant/AntStoreGate.h"

#include "game/core/Currency.h"

namespace islehaul::ant {

bool AntStoreGate::Affordable(const StoreUIButton& button) {
  return button._mainCurrency && button._mainCurrency->Amount() >= button._cost;
}

void AntStoreGate::Refresh() const {
  for (const auto& ref : buttons)
    if (StoreUIButton* b = ref.get(); b && b->_button) b->_button->SetInteractable(Affordable(*b));
}

}  // namespace islehaul::ant
