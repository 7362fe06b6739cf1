#pragma once
// The coin panel: shows a mark while the coins would buy the cheapest truck upgrade
// still on sale (rows at their maximum sell nothing).
// A burst of coin changes leads to one check, half a second after the last one.
#include "engine/runtime/Routine.h"
#include "engine/scene/SceneObject.h"
#include "game/wallet/BasePanelUI.h"

class GoldPanelUI : public engine::ComponentOf<GoldPanelUI, BasePanelUI> {
 public:
  engine::Ref<engine::SceneObject> exclamationMark;  // set in the scene
  engine::RoutineHandle markRoutine;                 // the pending mark check

  // Restarts the pending mark check.
  void OnGoldAmountChange();

 protected:
  void OnFirstActive() override;
  void OnDestroy() override;

 private:
  engine::Routine MarkCheck();
};
