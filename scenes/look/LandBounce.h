#pragma once
// A dropped piece's look when it lands: it bounces up off the ground twice, each
// lower, with a little tilt, and comes to rest. Sits on the piece's visual child; the
// piece itself (its pick-up volume) lies where its hop put it. Starts when the
// piece's hop ends (PieceHop switches itself off on landing), or by Land().
#include "engine/math/Math.h"
#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"

namespace islehaul::look {

class LandBounce : public engine::ComponentOf<LandBounce> {
 public:
  float height = 0.35f;    // metres of the first bounce
  float duration = 0.55f;  // seconds, both bounces

  // Bounces now.
  void Land();
  bool IsBouncing() const { return t_ >= 0.0f; }
  // Metres above its rest now.
  float GetLift() const { return lift_; }

 protected:
  void OnFirstActive() override;
  void OnFrame() override;

 private:
  engine::Ref<engine::Component> hop_;  // the piece's hop, while it is in the air
  engine::Vec3 restPosition_{0.0f};
  engine::Quat restRotation_{1, 0, 0, 0};
  float t_ = -1.0f;
  float lift_ = 0.0f;
};

}  // namespace islehaul::look
