/*
 * Steers one predator frame by frame: pick a target, turn toward it, step forward, then strike if
 * close enough. The choice of target stays open until the first strike sets _targetLocked.
 */
#include "game/modes/sheep/PredatorUnit.h"

#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/core/FXManager.h"
#include "game/core/PlayEvents.h"
#include "game/modes/sheep/AnimalUnitManager.h"

void PredatorUnit::OnFirstActive() { _agent = GetComponent<engine::NavAgent>(); }

void PredatorUnit::PlayAnim(const std::string& state) {
  // The chase asks for "Run" every frame; only a change of state reaches the animator.
  if (animState == state) return;
  animState = state;
  if (_animator) _animator->Play(state);
}

void PredatorUnit::OnFrame() {
  // Before the first strike the nearest sheep is looked up again each frame; afterwards the target
  // is kept until its reference goes empty.
  if (!_targetLocked || !_target) {
    AnimalUnitManager* manager = AnimalUnitManager::Instance();
    _target = manager ? manager->GetNearestUnit(GetTransform().GetPosition()) : nullptr;
  }
  AnimalUnit* target = _target.Get();
  if (!target) return;
  const engine::Vec3 targetPos = target->GetTransform().GetPosition();
  if (engine::math::Distance(targetPos, GetTransform().GetPosition()) >= maxDist) return;
  PlayAnim("Run");
  const float dt = engine::Time::GetDeltaTime();
  engine::Vec3 toTarget = targetPos - GetTransform().GetPosition();
  // Height is dropped so the predator turns without tilting; the length check below skips a turn
  // that would have no direction.
  toTarget.y = 0.0f;
  if (engine::math::Length(toTarget) > engine::math::kEpsilon)
    GetTransform().SetRotation(
        engine::math::Slerp(GetTransform().GetRotation(), engine::math::LookRotation(toTarget), dt * _rotSpeed));
  // The step follows the current facing, not the line to the sheep, so a predator still turning
  // runs in a curve.
  const engine::Vec3 step = GetTransform().GetForward() * moveSpeed * dt;
  if (_agent && _agent->IsOnNavMesh())
    _agent->Move(step);
  else
    GetTransform().Translate(step);
  const engine::Vec3 from = GetTransform().GetPosition();
  if (engine::math::Distance(targetPos, from) <= minDist && !target->isImmune) {
    _targetLocked = true;
    PlayEvents::Raise(PlayEvent::PredatorStrike, this);
    if (FXManager* fx = FXManager::Instance()) fx->PlaySpawnGood(from, 1.0f, nullptr);
    target->Hitted(engine::math::Normalize(targetPos - from) * 10.0f, _damage);
    engine::Destroy(GetSceneObject(), 3.0f);
  }
}
