#pragma once
// Sells a fixed amount of wood for coins; the price rises by half (fraction dropped)
// with each purchase, and the button hides itself after `_buyLimit` purchases.
#include <string>

#include "game/wallet/BasePanelUI.h"
#include "game/wallet/StoreUIButton.h"

class WoodStoreUI : public engine::ComponentOf<WoodStoreUI, StoreUIButton> {
 public:
  std::string _incretionDisplayText;              // read from _incretion_TMP when first active
  engine::Ref<engine::TextLabel> _incretion_TMP;  // set in the scene; format {0} = amount per press
  int _incretionAmount = 0;                       // set in the scene: wood per purchase
  int _buyLimit = 0;                              // set in the scene
  int _buyAmount = 0;                             // purchases so far
  engine::Ref<BasePanelUI> _woodPanel;            // set in the scene: receives the wood

  bool OnClicked() override;

 protected:
  void OnFirstActive() override;
};
