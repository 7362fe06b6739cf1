#pragma once
// The callback list a shop level fires when it is bought; the argument is the level.
// Every level of one shop shares the same list (see ShopItem::itemEvent).
#include "engine/runtime/Signal.h"

class ShopItemEvent : public engine::Signal<int> {};
