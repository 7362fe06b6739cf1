#pragma once
// The colony camera: hangs above and behind the queen and eases after her.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace islehaul::bee {

class BeeCameraRig : public engine::ComponentOf<BeeCameraRig> {
 public:
  engine::Ref<engine::Transform> target;
  engine::Vec3 offset{0.0f, 20.0f, -15.0f};
  float followRate = 6.0f;  // share of the gap closed per second

  int ExecutionOrder() const override { return -100; }  // before the labels place themselves

 protected:
  void OnFirstActive() override;
  void OnLateFrame() override;
};

}  // namespace islehaul::bee
