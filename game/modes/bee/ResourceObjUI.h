#pragma once
// A resource source's floating label: the pieces left.
#include "engine/ui/TextLabel.h"
#include "game/progression/UI_follow_worldObject.h"

namespace Thistlebay::UI {

class ResourceObjUI : public engine::ComponentOf<ResourceObjUI, UI_follow_worldObject> {
 public:
  engine::Ref<engine::TextLabel> _resAmountTMP;

  // Shows the amount only, and keeps the label up for its display time.
  void SetResAmount(int amount, int maxAmount);
};

}  // namespace Thistlebay::UI
