/*
 * Listens to the shop's level event and applies the matching capacity to the buyer.
 */
#include "game/modes/bee/shops/CapacityShopEvent.h"

#include "engine/runtime/Log.h"
#include "game/modes/bee/colony/PlayerController.h"

void CapacityShopEvent::Initialize() {
  ShopEvent::Initialize();
  shopEvent->Add(this, &CapacityShopEvent::UpgradeCapacity);
}

void CapacityShopEvent::UpgradeCapacity(int lvl) {
  engine::Log::Infof("Capacity got upgrade to level {}!!!", lvl);
  // With 3 entries, levels 1 to 3 pass and level 3 reads index 2.
  if (!LevelFits(lvl, capRate.size(), "capRate")) return;
  if (PlayerController* queen = Buyer()) queen->SetCapacity(capRate[static_cast<size_t>(lvl - 1)]);
}
