/*
 * Listens to the shop's level event and applies the matching release interval to the buyer.
 */
#include "game/modes/bee/shops/SpeedShopEvent.h"

#include "engine/runtime/Log.h"
#include "game/modes/bee/colony/PlayerController.h"

void SpeedShopEvent::Initialize() {
  ShopEvent::Initialize();
  shopEvent->Add(this, &SpeedShopEvent::UpgradeSpeed);
}

void SpeedShopEvent::UpgradeSpeed(int lvl) {
  engine::Log::Infof("Spawning Speed got upgrade to level {}!!!", lvl);
  // Rejecting level 0 here keeps lvl - 1 from wrapping into a huge index.
  if (!LevelFits(lvl, spawnSpeedRate.size(), "spawnSpeedRate")) return;
  if (PlayerController* queen = Buyer()) queen->SetSpawningSpeed(spawnSpeedRate[static_cast<size_t>(lvl - 1)]);
}
