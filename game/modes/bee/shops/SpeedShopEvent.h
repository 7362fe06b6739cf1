#pragma once
// The release-interval upgrade: level n applies spawnSpeedRate[n - 1] to the queen at the shop.
#include <vector>

#include "game/modes/bee/shops/ShopEvent.h"

class SpeedShopEvent : public engine::ComponentOf<SpeedShopEvent, ShopEvent> {
 public:
  std::vector<float> spawnSpeedRate;

  void Initialize() override;
  void UpgradeSpeed(int lvl);
};
