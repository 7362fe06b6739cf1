#pragma once
// Swings a gate's door boards open once the gate opens; the boards only, so the
// doors' obstacles stay where the gate put them.
#include <vector>

#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace islehaul::sheep {

class GateDoors : public engine::ComponentOf<GateDoors> {
 public:
  std::vector<engine::Ref<engine::Transform>> hinges;  // left door first
  float openAngle = 100.0f;                            // degrees
  float speed = 120.0f;                                // degrees per second

 protected:
  void OnFrame() override;

 private:
  float angle_ = 0.0f;
};

}  // namespace islehaul::sheep
