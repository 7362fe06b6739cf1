#pragma once
// A buy button that pays `_cost` in one currency. A Button must stand on the same
// scene object. Variants run the base purchase first and act only when it went through.
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

class Currency;

class StoreUIButton : public engine::ComponentOf<StoreUIButton> {
 public:
  // Prices that grow with every purchase stop here, far from the edge of an int.
  static constexpr int kMaxCost = 100'000'000;
  // `value` and half of it again (truncated), at most kMaxCost.
  static int RaisedByHalf(int value);

  Currency* _mainCurrency = nullptr;         // set in the scene: what the button pays with
  engine::Ref<engine::Button> _button;       // found on the same object when created
  int _cost = 0;                             // set in the scene: current price
  std::string _displayText;                  // set in the scene: price format, {0} = price
  engine::Ref<engine::TextLabel> _cost_TMP;  // set in the scene

  // Pays the price when enough is held; whether the purchase went through.
  virtual bool OnClicked();
  // Price text = _displayText filled with _cost.
  void UpdateCostTMP();

 protected:
  void OnCreate() override;
  void OnFirstActive() override;
  void OnDestroy() override;

 private:
  void OnButtonClick();
};
