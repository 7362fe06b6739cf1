#pragma once
// A label whose laid-out text is a format ({0} = displayValue).
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/TextLabel.h"

class BaseDisplayPanelUI : public engine::ComponentOf<BaseDisplayPanelUI> {
 public:
  engine::Ref<engine::TextLabel> _displayTMP;  // set in the scene
  std::string _baseDisplayText;
  int displayValue = 0;

  // Label text = format filled with displayValue.
  void UpdateUI();

 protected:
  // Reads the format from the label.
  void OnFirstActive() override;
};
