#pragma once
// The button of the truck game's screens (open, close, buy, deliver). It is the UI
// button as it stands: its first-active step only runs the button's own.
#include "engine/ui/Button.h"

class BaseButton : public engine::ComponentOf<BaseButton, engine::Button> {
 protected:
  void OnFirstActive() override;
};
