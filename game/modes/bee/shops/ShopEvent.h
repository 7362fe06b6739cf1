#pragma once
// The upgrade a shop sells: every level of the shop fires `shopEvent` with the
// bought level; a subclass turns that into the upgrade of the queen at the shop.
#include <memory>

#include "engine/scene/Component.h"
#include "game/land/ShopItemEvent.h"

class Shop;
class PlayerController;

class ShopEvent : public engine::ComponentOf<ShopEvent> {
 public:
  engine::Ref<Shop> _shop;
  std::shared_ptr<ShopItemEvent> shopEvent = std::make_shared<ShopItemEvent>();

  ShopEvent() = default;
  // A copy fires its own list, not the original's.
  ShopEvent(const ShopEvent& other) : ComponentOf(other), _shop(other._shop) {}

  Shop* GetShop() const;
  virtual void Initialize() {}

 protected:
  // The queen standing at the shop, or null.
  PlayerController* Buyer() const;
  // Level n takes entry n - 1; a level outside the list is logged and ignored.
  static bool LevelFits(int lvl, size_t count, const char* what);
};
