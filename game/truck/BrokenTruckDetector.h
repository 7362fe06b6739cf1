#pragma once
// Shows the new-truck task's panel while the player's truck stands by the broken truck.
#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Collider;
}
class HitDetector;

class BrokenTruckDetector : public engine::ComponentOf<BrokenTruckDetector> {
 public:
  engine::Ref<HitDetector> detector;
  engine::Ref<engine::SceneObject> unlockTruckUIObject;

 protected:
  void OnFirstActive() override;

 private:
  void OnEnter(engine::Collider& other);
  void OnExit(engine::Collider& other);
};
