#pragma once
// A resource source's floating label: the pieces left. Once it has shrunk away
// after its display time it rests inactive, so that a meadow of untouched sources
// costs no layout; the next amount wakes it.
#include "engine/runtime/Routine.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/UI_follow_worldObject.h"

namespace Thistlebay::UI {

class ResourceObjUI : public engine::ComponentOf<ResourceObjUI, UI_follow_worldObject> {
 public:
  // Seconds the closing shrink is given before the label rests.
  static constexpr float kRestAfterHide = 0.6f;

  engine::Ref<engine::TextLabel> _resAmountTMP;

  // Shows the amount only, and keeps the label up for its display time.
  void SetResAmount(int amount, int maxAmount);

 protected:
  void OnLateFrame() override;

 private:
  engine::Routine RestWhenHidden();
};

}  // namespace Thistlebay::UI
