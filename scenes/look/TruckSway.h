#pragma once
// The truck's body on its wheels: it bobs as it drives (a little even standing, the
// engine running), leans out of a turn and pitches back when it speeds up and forward
// when it brakes. Only the model under the truck moves; the truck's own transform,
// which its physics body, navigation and triggers read, is never written. Game time;
// allocation-free per frame.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace islehaul::look {

class TruckSway : public engine::ComponentOf<TruckSway> {
 public:
  float bobHeight = 0.035f;  // metres at full speed
  float idleBob = 0.008f;    // metres standing
  float bobPerMetre = 1.4f;  // bobs per metre driven
  // Degrees of lean per degree per second of turn at 10 m/s (in proportion to speed).
  float leanPerTurn = 0.18f;
  float maxLean = 5.0f;        // degrees: the load on the bed stays level
  float pitchPerAccel = 0.5f;  // degrees per metre per second squared
  float maxPitch = 4.0f;       // degrees

  // The lean (roll, positive to the truck's right) and pitch (positive nose up) now, degrees.
  float GetLean() const { return lean_; }
  float GetPitch() const { return pitch_; }
  float GetBob() const { return bob_; }

 protected:
  void OnFirstActive() override;
  void OnLateFrame() override;

 private:
  engine::Vec3 restPosition_{0.0f};
  engine::Quat restRotation_{1, 0, 0, 0};
  engine::Vec3 lastPosition_{0.0f};
  float lastHeading_ = 0.0f;  // radians
  float speed_ = 0.0f;        // metres per second, smoothed
  float phase_ = 0.0f;
  float idlePhase_ = 0.0f;
  float lean_ = 0.0f, pitch_ = 0.0f, bob_ = 0.0f;
  bool started_ = false;
};

}  // namespace islehaul::look
