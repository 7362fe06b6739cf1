#pragma once
// The herding mode's start amounts of wood and gold and their panels. It applies
// none of them itself: the scene decides how the mode's wood and gold start.
#include "engine/runtime/Object.h"
#include "game/core/MonoSingleton.h"
#include "game/wallet/BasePanelUI.h"
#include "game/wallet/WoodPanelUI.h"

class GameCurrency : public engine::ComponentOf<GameCurrency, MonoSingleton<GameCurrency>> {
 public:
  int _initWoodAmount = 0;
  engine::Ref<WoodPanelUI> woodPanel;
  int _initGoldAmount = 0;
  engine::Ref<BasePanelUI> goldPanel;

 protected:
  void OnFirstActive() override {}
};
