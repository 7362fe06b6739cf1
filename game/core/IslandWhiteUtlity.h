#pragma once
// Sizes the white border model around an island: 1 unit wider across, 2.5 taller.
#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

class IslandWhiteUtlity : public engine::ComponentOf<IslandWhiteUtlity> {
 public:
  engine::Ref<engine::Transform> white;  // the border, a child of the island

  void UpdateBorder();
};
