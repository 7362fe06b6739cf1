/*
 * Finds the shop and buyer for an upgrade and checks levels against its list.
 */
#include "game/modes/bee/shops/ShopEvent.h"

#include "engine/runtime/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/modes/bee/colony/PlayerController.h"
#include "game/modes/bee/shops/Shop.h"

// An assigned shop comes first; otherwise the one on the same object is looked up on each call.
Shop* ShopEvent::GetShop() const { return _shop ? _shop.Get() : GetComponent<Shop>(); }

PlayerController* ShopEvent::Buyer() const {
  Shop* shop = GetShop();
  return shop ? shop->GetPlayerController() : nullptr;
}

bool ShopEvent::LevelFits(int lvl, size_t count, const char* what) {
  // The lower bound is tested first, so a negative level is never cast to a huge size_t.
  if (lvl >= 1 && static_cast<size_t>(lvl) <= count) return true;
  engine::Log::Warningf("No {} entry for level {}", what, lvl);
  return false;
}
