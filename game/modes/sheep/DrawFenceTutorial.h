#pragma once
// The fence tutorial: the first sheep to reach the marked spot freezes the game
// and brings up the explanation; the draw button completes it and lets time run.
#include "engine/physics/Collider.h"
#include "engine/runtime/Object.h"
#include "engine/ui/Button.h"
#include "game/core/HitDetector.h"
#include "game/core/Tags.h"
#include "game/modes/sheep/BaseTutorial.h"

namespace Fenceway::GameTutorial {

class DrawFenceTutorial : public engine::ComponentOf<DrawFenceTutorial, BaseTutorial> {
 public:
  // The spot lives in the level, not on the screen: when unset, the first
  // relay on an object tagged "TutorialSpot" is taken.
  static constexpr const char* kSpotTag = tags::TutorialSpot;

  engine::Ref<engine::Button> _drawButton;
  engine::Ref<HitDetector> _triggerDetector;

  void OnAnimalEnter(engine::Collider& other);
  void OnTapToDraw();

 protected:
  void OnFirstActive() override;
  void OnDestroy() override;

 private:
  void Disconnect();
};

}  // namespace Fenceway::GameTutorial
