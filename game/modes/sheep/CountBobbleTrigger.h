#pragma once
// A pool of numbered bubbles, used in turn, popping over rewarded sheep.
#include <deque>

#include "engine/runtime/Object.h"
#include "engine/scene/Transform.h"
#include "game/core/MonoSingleton.h"
#include "game/modes/sheep/CountBobble.h"

class CountBobbleTrigger : public engine::ComponentOf<CountBobbleTrigger, MonoSingleton<CountBobbleTrigger>> {
 public:
  engine::Ref<CountBobble> _countBobblePrefab;  // template
  int _poolSize = 0;
  float _increasionStep = 0.0f;  // not used
  std::deque<engine::Ref<CountBobble>> _bobbles;

  // The bubble at the head of the queue shows `count` over `target`, then goes to the tail.
  void SpawnRequest(engine::Transform& target, int count);

 protected:
  void OnFirstActive() override;
};
