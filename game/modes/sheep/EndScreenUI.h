#pragma once
// The end screen's three lines (level, sheep saved, gold) and the gold reward,
// written each time the screen is shown. The label texts as laid out are the
// formats, with {0} for the number.
#include <string>

#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/TextLabel.h"

class EndScreenUI : public engine::ComponentOf<EndScreenUI> {
 public:
  engine::Ref<engine::TextLabel> _levelCompleteTmp;
  std::string levelText;
  engine::Ref<engine::TextLabel> _saveAmountTmp;
  std::string savedText;
  engine::Ref<engine::TextLabel> _goldAmountTmp;
  std::string goldText;
  int _goldPerSavedAmount = 10;

  void OnShowEndScreen();

 protected:
  void OnCreate() override;
  void OnEnable() override;
};
