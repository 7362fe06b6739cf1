#pragma once
// Keeps the camera at an offset from the hole, looking at it, so that pushing the
// stick up slides the hole up the screen. It backs off along its line of sight, as
// far as the screen's shape needs, to keep at least minHalfWidth x minHalfHeight of
// ground (at the hole's distance) in view either way: the whole range, with room
// beside it for the hole's card and around it for the HUD.
#include "engine/math/Math.h"
#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace islehaul::ant {

class AntCameraFollow : public engine::ComponentOf<AntCameraFollow> {
 public:
  engine::Ref<engine::Transform> target;
  engine::Vec3 offset{0.0f, 19.0f, -12.0f};
  engine::Vec3 lookOffset{0.0f, 0.0f, 1.5f};
  float minHalfWidth = 0.0f;
  float minHalfHeight = 0.0f;

  // `offset`, lengthened for the screen as it is now.
  engine::Vec3 GetFramedOffset() const;

  // Before the HUD places its labels over the world.
  int ExecutionOrder() const override { return -100; }
  void Place();

 protected:
  void OnFirstActive() override { Place(); }
  void OnLateFrame() override { Place(); }
};

}  // namespace islehaul::ant
