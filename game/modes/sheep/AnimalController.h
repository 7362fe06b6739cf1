#pragma once
// One animal of a stack: its back point carries the next animal, its foot
// point stands on the one below.
#include <string>

#include "engine/animation/AnimationController.h"
#include "engine/math/Math.h"
#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

class AnimalController : public engine::ComponentOf<AnimalController> {
 public:
  engine::Ref<engine::AnimationController> _anim;
  engine::Ref<engine::Transform> _backTrans;
  engine::Ref<engine::Transform> _footTrans;
  engine::Ref<engine::Transform> _holder;  // parent taken when stacked

  engine::Vec3 BackPos() const;
  engine::Vec3 FootPos() const;
  float PlaybackTime() const;

  void JoinHolder(engine::Transform& animal);
  void Stack(AnimalController& parent);
  void ForceAnimaton(const std::string& animationName);
  void SetPlaybackTime(float playbackTime);
  void SetWalking(float speed);
  void SetDead();
};
