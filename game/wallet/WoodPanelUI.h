#pragma once
// A currency panel with a mark shown while its currency is at 0 (set from the first
// change on).
#include "engine/scene/SceneObject.h"
#include "game/wallet/BasePanelUI.h"

class WoodPanelUI : public engine::ComponentOf<WoodPanelUI, BasePanelUI> {
 public:
  engine::Ref<engine::SceneObject> exclamationMark;  // set in the scene

 protected:
  void OnFirstActive() override;
  void OnDestroy() override;

 private:
  void OnAmountChange(int amount);
};
