#pragma once
// Something the player pays for by standing on it: a land tile, or a level of a
// bee-mode shop. The payer drains leftPrice and takes the coins as they drain, so
// paidCoins is what the item already holds of its price; a payment left part-way
// keeps both and goes on from there on the next visit.
//
// This is the design's Shop.ShopItem. The shop component that lists these items
// belongs to the bee mode and names this class as its nested ShopItem
// (`using ShopItem = ::ShopItem;`), so both spellings mean the same type.
#include <algorithm>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "game/land/ShopItemEvent.h"

class ShopItem : public engine::ComponentOf<ShopItem> {
 public:
  bool isBought = false;
  std::string itemName;    // shop items only
  int price = 0;           // full price, set at run time for tiles
  float leftPrice = 0.0f;  // still to pay; back to price whenever a price is set
  int level = 0;           // shop items only
  int paidCoins = 0;       // coins already taken from the player towards price
  // Shared by all levels of one shop; null when the item fires nothing.
  std::shared_ptr<ShopItemEvent> itemEvent;

  // Coins still to be taken before the item is paid.
  int GetUnpaidCoins() const { return std::max(0, price - paidCoins); }
  // Nothing left to drain and the whole price taken from coins the player had.
  bool IsPaidInFull() const { return leftPrice <= 0.0f && paidCoins >= price; }
};
