#pragma once
// A queen's floating label: bees in hand, the load, and a "full" sign.
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/UI_follow_worldObject.h"

namespace Thistlebay::UI {

class WorkerUI : public engine::ComponentOf<WorkerUI, UI_follow_worldObject> {
 public:
  engine::Ref<engine::SceneObject> _resFullObj;
  engine::Ref<engine::TextLabel> _resAmountTMP;
  engine::Ref<engine::TextLabel> _unitAmountTMP;

  // A full load keeps the label on screen until the load drops.
  void SetResAmount(int amount, int maxAmount);
  void SetUnitAmount(int amount);
};

}  // namespace Thistlebay::UI
