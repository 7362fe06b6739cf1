#pragma once
// A "#n" bubble that pops up over a sheep, follows it for a while and hides.
#include "engine/animation/AnimationController.h"
#include "engine/render/TextLabel3D.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

class CountBobble : public engine::ComponentOf<CountBobble> {
 public:
  engine::Ref<engine::TextLabel3D> _text;
  float _followDuration = 1.5f;
  engine::Ref<engine::SceneObject> _holder;  // the part SizeMultiply scales
  engine::RoutineHandle _follow;
  engine::Ref<engine::AnimationController> _anim;

  void SetText(int index);
  void SetFollowTarget(engine::Transform& target);
  void SizeMultiply(float increasionSize);

 protected:
  void OnCreate() override;

 private:
  engine::Routine Follow(engine::Ref<engine::Transform> target);
};
