#pragma once
// The first hint, "Slide the hole to the food": it goes once the player has slid
// the hole a little way, and does not come back.
#include "engine/math/Math.h"
#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace islehaul::ant {

class AntHint : public engine::ComponentOf<AntHint> {
 public:
  engine::Ref<engine::Transform> hole;
  float hideAfter = 3.0f;  // world units slid

 protected:
  void OnFirstActive() override;
  void OnFrame() override;

 private:
  engine::Vec3 start_{0.0f};
};

}  // namespace islehaul::ant
