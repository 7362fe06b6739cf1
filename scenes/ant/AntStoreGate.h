#pragma once
// Keeps the HUD's store buttons tappable only while their price can be paid. The
// buy-worker button also adds a worker on every click it gets, so an unaffordable
// tap must not reach it at all. The gate looks again after every change of a
// paying currency (a purchase within the frame shuts the button at once, before a
// second tap of the same frame could get a worker for free) and once a frame.
#include <vector>

#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"
#include "game/wallet/StoreUIButton.h"

class Currency;

namespace islehaul::ant {

class AntStoreGate : public engine::ComponentOf<AntStoreGate> {
 public:
  std::vector<engine::Ref<StoreUIButton>> buttons;

  // Can the button's price be paid now (and is it not sold out)?
  static bool Affordable(const StoreUIButton& button);
  // Sets every button's interactable flag from its price.
  void Refresh();

 protected:
  void OnFirstActive() override;
  // After the frame's price changes, ready for the next frame's taps.
  void OnLateFrame() override { Refresh(); }
  void OnDestroy() override;

 private:
  std::vector<Currency*> watched_;
};

}  // namespace islehaul::ant
