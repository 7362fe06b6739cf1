#pragma once
// The colony camera: hangs above and behind the queen and eases after her. On a
// narrow screen (a phone held upright) it backs off along its line of sight until
// the ground across the queen is at least 2 x minHalfWidth wide, so the sources and
// sites either side of her stay in view; a wide screen keeps the set offset.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace islehaul::bee {

class BeeCameraRig : public engine::ComponentOf<BeeCameraRig> {
 public:
  engine::Ref<engine::Transform> target;
  engine::Vec3 offset{0.0f, 20.0f, -15.0f};
  float followRate = 6.0f;     // share of the gap closed per second
  float minHalfWidth = 10.0f;  // world units seen either side of the queen, at least

  // The offset for the screen as it is now: `offset`, or further out along it.
  engine::Vec3 GetFramedOffset() const;

  int ExecutionOrder() const override { return -100; }  // before the labels place themselves

 protected:
  void OnFirstActive() override;
  void OnLateFrame() override;
};

}  // namespace islehaul::bee
