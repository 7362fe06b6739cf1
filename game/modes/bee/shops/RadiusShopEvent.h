#pragma once
// The seeking-radius upgrade: level n applies radiusRate[n - 1] to the queen at the shop.
#include <vector>

#include "game/modes/bee/shops/ShopEvent.h"

class RadiusShopEvent : public engine::ComponentOf<RadiusShopEvent, ShopEvent> {
 public:
  std::vector<float> radiusRate;

  void Initialize() override;
  void UpgradeRadius(int lvl);
};
