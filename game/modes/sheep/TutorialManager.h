#pragma once
// Puts tutorial screens on the tutorial canvas.
#include "engine/runtime/Object.h"
#include "engine/scene/Transform.h"
#include "game/core/MonoSingleton.h"
#include "game/modes/sheep/Tutorial.h"

namespace Fenceway::GameTutorial {

class TutorialManager : public engine::ComponentOf<TutorialManager, MonoSingleton<TutorialManager>> {
 public:
  // Clears the canvas before the level manager loads the level whose target
  // point creates the level's tutorial screen.
  static constexpr int kExecutionOrder = -200;

  engine::Ref<engine::Transform> _tutorialCanvasTransform;

  void InstantiateTutorial(Tutorial& tutorial);

  int ExecutionOrder() const override { return kExecutionOrder; }

 protected:
  void OnFirstActive() override;
};

}  // namespace Fenceway::GameTutorial
