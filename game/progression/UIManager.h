#pragma once
// The colony screen's HUD manager. Here: its class-wide instance and the coin display.
#include "engine/scene/Component.h"
#include "game/progression/GoldPanelUI.h"

class UIManager : public engine::ComponentOf<UIManager> {
 public:
  // The manager registered when created (null when none).
  static UIManager* Instance() { return s_instance.get(); }

  engine::Ref<GoldPanelUI> _goldPanel;  // set in the scene: the coin panel

  // The coin panel shows `amount` through its format; the coins are not touched.
  void SetCoinTMP(int amount);

 protected:
  void OnCreate() override;

 private:
  static inline engine::Ref<UIManager> s_instance;
};
