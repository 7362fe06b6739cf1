#pragma once
// Keeps the hole on the ground: the field beyond the edge has no walkable mesh, so
// ants could never reach food there.
#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"

namespace islehaul::ant {

class HoleBounds : public engine::ComponentOf<HoleBounds> {
 public:
  float halfSize = 95.0f;  // of the square the hole's centre stays in

  // After the hole has slid in this step.
  int ExecutionOrder() const override { return 100; }

 protected:
  void OnPhysicsStep() override;
};

}  // namespace islehaul::ant
