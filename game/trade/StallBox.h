#pragma once
// A fixed site that buys one kind of item for coins when the wallet touches it.
#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "game/core/PrefabManager.h"

namespace Thistlebay::UI {
class StallUI;
}

class StallBox : public engine::ComponentOf<StallBox> {
 public:
  ResourceDropItem _itemType = ResourceDropItem::Seed;
  engine::Ref<Thistlebay::UI::StallUI> _uiState;
  engine::Sprite _seedSpr, _pollenSpr, _minionSpr, _rockSpr, _metalSpr;

  ResourceDropItem GetItemType() const { return _itemType; }
  // The stall's reaction to a sale.
  void OnTradeItem();

 protected:
  void OnFirstActive() override;

 private:
  const engine::Sprite& GetIconSprite(ResourceDropItem itemType) const;
};
