#pragma once
// A pickup left by an emptied source; the wallet collects it by its type.
#include "engine/scene/Component.h"
#include "game/core/PrefabManager.h"

class DropItem : public engine::ComponentOf<DropItem> {
 public:
  ResourceDropItem _dropItemType = ResourceDropItem::Seed;
  ResourceDropItem GetDropType() const { return _dropItemType; }
};
