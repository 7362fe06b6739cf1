#pragma once
// Makes the loose parts of the load on the truck bed sway while the truck is steered.
#include <vector>

#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class PhysicsBody;
}

class WobbleTween : public engine::ComponentOf<WobbleTween> {
 public:
  std::vector<engine::Ref<engine::PhysicsBody>> wobbleList;

  // Takes own right axis times amount off every body's angular velocity.
  void ApplyWiggle(float amount);
};
