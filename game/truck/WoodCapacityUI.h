#pragma once
// The truck's load gauge: fill = load / capacity of the load currency shown (wood
// or rock), the coins the load would bring, and the icon of the kind of load.
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/wallet/BasePanelUI.h"

class WoodCapacityUI : public engine::ComponentOf<WoodCapacityUI, BasePanelUI> {
 public:
  engine::Ref<engine::Image> _capacityFillBarImage;  // set in the scene
  engine::Ref<engine::TextLabel> _estimatedCoinTMP;  // set in the scene; format {0} = coins
  std::string _baseCoinText;                         // read when first active
  engine::Ref<engine::SceneObject> _woodIcon;        // set in the scene
  engine::Ref<engine::SceneObject> _rockIcon;        // set in the scene
  engine::Ref<engine::SceneObject> _currentActiveIcon;
  Currency* _woodCurrency = nullptr;  // set in the scene
  Currency* _rockCurrency = nullptr;  // set in the scene

  // Rewrites the amount, the gauge and the estimate.
  void Refresh();
  // Shows wood or rock by currency id; any other id keeps the current choice.
  // The texts follow at the next change or Refresh.
  void ChangeCurrency(const std::string& id);

 protected:
  void OnFirstActive() override;
  void OnDestroy() override;

 private:
  void UpdateFillBar();
  void UpdateCoin();
  void Show(Currency* currency, const engine::Ref<engine::SceneObject>& icon);
};
