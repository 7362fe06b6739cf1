#pragma once
// A HUD count (seeds, pollen, rock, metal): its label's text in the scene is the
// format, {0} for the number. Unless always visible, it shows only while above 0.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"

class TopUIPanel : public engine::ComponentOf<TopUIPanel> {
 public:
  engine::Ref<engine::TextLabel> _currencyTMP;
  int _amount = 0;
  engine::Ref<engine::SceneObject> _holder;
  bool _isAlwaysVisible = false;
  std::string _baseText;

  void SetCurrecncyTMP(int amount);
  void SetVisibility();
  int amount() const { return _amount; }

 protected:
  void OnFirstActive() override;
};
