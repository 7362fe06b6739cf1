/*
 * Listens to the shop's level event and applies the matching radius to the buyer.
 */
#include "game/modes/bee/shops/RadiusShopEvent.h"

#include "engine/runtime/Log.h"
#include "game/modes/bee/colony/PlayerController.h"

void RadiusShopEvent::Initialize() {
  ShopEvent::Initialize();
  shopEvent->Add(this, &RadiusShopEvent::UpgradeRadius);
}

void RadiusShopEvent::UpgradeRadius(int lvl) {
  engine::Log::Infof("Radius got upgrade to level {}!!!", lvl);
  if (!LevelFits(lvl, radiusRate.size(), "radiusRate")) return;
  // With no queen at the shop, the level changes nothing here.
  if (PlayerController* queen = Buyer()) queen->SetRadius(radiusRate[static_cast<size_t>(lvl - 1)]);
}
