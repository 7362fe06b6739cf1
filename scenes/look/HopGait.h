#pragma once
// An animal's body hops as it runs: a bounce off the ground per stride, as high as
// the pace is quick, landing softly when it stops. Sits on the model under the
// animal, whose own transform (the one its agent moves and its collider follows) it
// only reads; it writes the model's position alone and leaves scale and rotation to
// the animal's pose animation. Game time; allocation-free per frame.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace islehaul::look {

class HopGait : public engine::ComponentOf<HopGait> {
 public:
  float stride = 1.6f;    // metres per hop
  float height = 0.35f;   // metres at full pace
  float fullPace = 6.0f;  // metres per second for the full hop

  // Metres above the rest position now.
  float GetLift() const { return lift_; }

 protected:
  void OnFirstActive() override;
  void OnLateFrame() override;

 private:
  engine::Vec3 restPosition_{0.0f};
  engine::Vec3 lastPosition_{0.0f};
  float phase_ = 0.0f;  // 0..1 through a hop
  float pace_ = 0.0f;   // metres per second, smoothed
  float lift_ = 0.0f;
  bool started_ = false;
};

}  // namespace islehaul::look
