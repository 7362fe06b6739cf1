/*
 * Clones its bubbles once under this object, then lends them out in rotation.
 */
#include "game/modes/sheep/CountBobbleTrigger.h"

#include "engine/scene/World.h"

void CountBobbleTrigger::OnFirstActive() {
  if (!_countBobblePrefab) return;
  for (int i = 0; i < _poolSize; ++i) _bobbles.emplace_back(&engine::Clone(*_countBobblePrefab, &GetTransform()));
}

void CountBobbleTrigger::SpawnRequest(engine::Transform& target, int count) {
  while (!_bobbles.empty() && !_bobbles.front()) _bobbles.pop_front();
  if (_bobbles.empty()) return;  // no pool, no bubble
  engine::Ref<CountBobble> bubble = _bobbles.front();
  _bobbles.pop_front();
  bubble->SetText(count);
  bubble->SetFollowTarget(target);
  // Requeued at once, not when it has hidden: with three bubbles, a fourth request takes the first
  // one again.
  _bobbles.push_back(bubble);
}
