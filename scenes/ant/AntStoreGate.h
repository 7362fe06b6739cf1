#pragma once
// Keeps the HUD's store buttons tappable only while their price can be paid. The
// buy-worker button also adds a worker on every click it gets, so an unaffordable
// tap must not reach it at all.
#include <vector>

#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"
#include "game/progression/StoreUIButton.h"

namespace islehaul::ant {

class AntStoreGate : public engine::ComponentOf<AntStoreGate> {
 public:
  std::vector<engine::Ref<StoreUIButton>> buttons;

  // Can the button's price be paid now?
  static bool Affordable(const StoreUIButton& button);
  // Sets every button's interactable flag from its price.
  void Refresh() const;

 protected:
  void OnFirstActive() override { Refresh(); }
  // After the frame's deposits and purchases, ready for the next frame's taps.
  void OnLateFrame() override { Refresh(); }
};

}  // namespace islehaul::ant
