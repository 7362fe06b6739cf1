#pragma once
// A predator: chases the nearest sheep no predator has struck yet, strikes it
// once close, and vanishes 3 seconds after its first strike.
#include <string>

#include "engine/animation/AnimationController.h"
#include "engine/navigation/NavAgent.h"
#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"
#include "game/modes/sheep/AnimalUnit.h"

class PredatorUnit : public engine::ComponentOf<PredatorUnit> {
 public:
  engine::Ref<engine::NavAgent> _agent;  // the own agent
  float moveSpeed = 10.0f;
  float maxDist = 10.0f;  // chases a sheep closer than this
  float minDist = 5.0f;   // strike distance
  float _rotSpeed = 4.0f;
  engine::Ref<engine::AnimationController> _animator;
  int _damage = 30;
  engine::Ref<AnimalUnit> _target;
  bool _targetLocked = false;  // has struck
  std::string animState;

 protected:
  void OnFirstActive() override;
  void OnFrame() override;

 private:
  void PlayAnim(const std::string& state);
};
