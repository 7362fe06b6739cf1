#pragma once
// A stall's floating label: what it buys, with the item's icon.
#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/UI_follow_worldObject.h"

namespace Thistlebay::UI {

class StallUI : public engine::ComponentOf<StallUI, UI_follow_worldObject> {
 public:
  engine::Ref<engine::TextLabel> _labelTMP;
  engine::Ref<engine::Image> _icon;

  void SetStallLabel(std::string_view labelText, const engine::Sprite& iconSpr);
};

}  // namespace Thistlebay::UI
