#pragma once
// Ends the colony's waiting hints when the player has done what they ask: gathered
// a first piece, fed the egg box, hatched a worker queen, bought land. Hides each
// pointer once its step is over.
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace islehaul::bee {

class BeeTutorialSteps : public engine::ComponentOf<BeeTutorialSteps> {
 public:
  engine::Ref<engine::SceneObject> gatherPointer;   // over a flower
  engine::Ref<engine::SceneObject> deliverPointer;  // over the egg box

 protected:
  void OnFrame() override;

 private:
  static constexpr double kLookInterval = 0.25;
  double _nextLook = 0.0;
};

}  // namespace islehaul::bee
