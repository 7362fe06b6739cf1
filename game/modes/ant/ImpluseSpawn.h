#pragma once
// Makes a newly created piece burst outwards: one impulse on its body in a random
// horizontal direction with an upward share; its collider is switched on a moment
// later, so that pieces spawned together do not knock each other about.
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

class ImpluseSpawn : public engine::ComponentOf<ImpluseSpawn> {
 public:
  float impluseRate = 100.0f;  // strength of the burst
  float upRate = 1.0f;         // upward share

  static constexpr float kColliderDelay = 0.15f;

 protected:
  void OnFirstActive() override;

 private:
  engine::Routine EnableCollider();
};
