#pragma once
// A delivery box's floating label: "stored/maximum".
#include "engine/ui/TextLabel.h"
#include "game/ui/UI_follow_worldObject.h"

namespace Thistlebay::UI {

class StorageUI : public engine::ComponentOf<StorageUI, UI_follow_worldObject> {
 public:
  engine::Ref<engine::TextLabel> _resAmountTMP;

  // Leaves the display time alone.
  void SetResAmount(int amount, int maxAmount);
};

}  // namespace Thistlebay::UI
