#pragma once
// The capacity upgrade: level n applies capRate[n - 1] to the queen at the shop.
#include <vector>

#include "game/modes/bee/shops/ShopEvent.h"

class CapacityShopEvent : public engine::ComponentOf<CapacityShopEvent, ShopEvent> {
 public:
  std::vector<int> capRate;

  void Initialize() override;
  void UpgradeCapacity(int lvl);
};
