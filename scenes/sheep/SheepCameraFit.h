#pragma once
// Widens the herding camera's lens on a narrow screen. The camera director's views
// are set for a phone held sideways; held upright, the meadow between the hedges
// would be cut at the sides. After the camera rig has written the live view's lens,
// this keeps the horizontal field of view at least minHorizontalFov by opening the
// vertical one as far as needed (and no further than maxFov).
#include "engine/scene/Component.h"

namespace islehaul::sheep {

class SheepCameraFit : public engine::ComponentOf<SheepCameraFit> {
 public:
  float minHorizontalFov = 34.0f;  // degrees
  float maxFov = 75.0f;            // degrees, vertical

  // The vertical field of view for a lens of `fov` on a screen of `aspect`.
  float FittedFov(float fov, float aspect) const;

  // After the rig, before the labels and pointer rays use the camera.
  int ExecutionOrder() const override { return -200; }

 protected:
  void OnFirstActive() override { Fit(); }
  void OnLateFrame() override { Fit(); }

 private:
  void Fit();
  float designed_ = 0.0f;  // the camera's own lens, for frames the rig leaves it alone
};

}  // namespace islehaul::sheep
