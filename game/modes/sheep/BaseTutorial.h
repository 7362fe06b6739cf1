#pragma once
// A tutorial screen: hidden until its moment, gone at once when its tutorial is
// already done.
#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"

namespace Fenceway::GameTutorial {

class Tutorial;

class BaseTutorial : public engine::ComponentOf<BaseTutorial> {
 public:
  engine::Ref<Tutorial> tutorial;
  engine::Ref<engine::SceneObject> _tutorialObj;  // the visible part
  engine::Ref<engine::TextLabel> _tutorialTMP;
  bool isDisplayDesc = true;  // the tutorial's own flag decides

  void Show();
  void Hide();

 protected:
  void OnCreate() override;
};

}  // namespace Fenceway::GameTutorial
