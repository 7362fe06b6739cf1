#pragma once
// A worker's axe (or pick) in its hand: while the worker's animation says it is at
// work (the controller's "Interact" bool) the tool swings up behind the shoulder and
// down in a quick chop, in time with the node's blows; otherwise it eases back to
// where it is carried. Sits on the tool's own object (its pivot at the hand) under the
// worker's graphic, so only the drawing moves. Game time; allocation-free per frame.
#include "engine/animation/AnimationController.h"
#include "engine/math/Math.h"
#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"
#include "game/core/AnimParams.h"

namespace islehaul::look {

class ToolSwing : public engine::ComponentOf<ToolSwing> {
 public:
  float period = 1.0f / 3.0f + 0.15f;  // one chop per blow of the node's rhythm
  float raised = -75.0f;               // degrees about the hand's right axis, tool up behind
  float struck = 55.0f;                // degrees, tool down in front
  float carried = 10.0f;               // degrees while not chopping

  // Degrees from the rest pose now; above `carried` at the bottom of a chop.
  float GetAngle() const { return angle_; }
  bool IsSwinging() const { return swinging_; }

 protected:
  void OnFirstActive() override;
  void OnFrame() override;

 private:
  engine::Ref<engine::AnimationController> anim_;  // the worker's
  engine::AnimationName interact_ = engine::AnimationController::Name(anim_params::Interact);
  engine::Quat rest_{1, 0, 0, 0};
  float phase_ = 0.0f;  // 0..1 through a chop
  float angle_ = 0.0f;
  bool swinging_ = false;
  bool written_ = false;  // a carried pose is in place: nothing to write
};

}  // namespace islehaul::look
