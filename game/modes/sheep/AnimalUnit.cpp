/*
 * Drives one sheep through idling, walking and its reactions to hits, rewards and copying.
 * Initialize picks a destination, then either starts walking at once or parks the agent and runs
 * the idle loop until the manager's start signal calls StartRunning. OnFrame steers only while the
 * agent is not stopped, so the idle state and KnockBack suspend it by stopping the agent. Hits and
 * copying run as routines beside OnFrame, and both push the sheep through KnockBack.
 */
#include "game/modes/sheep/AnimalUnit.h"

#include <array>

#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/core/AnimParams.h"
#include "game/core/FXManager.h"
#include "game/modes/sheep/AnimalUnitManager.h"

namespace {
constexpr engine::Color kRewardTint{1.0f, 0.9843137f, 0.43137255f, 1.0f};
constexpr engine::Color kHitColor{1.0f, 0.56078434f, 0.49411765f, 1.0f};
// Shared by the push and the hit colour, so both last about equally long.
constexpr float kPushTime = 0.5f;

// Set on every walking frame: looked up once instead of by text each time.
engine::AnimationName VelocityParameter() {
  static const engine::AnimationName name = engine::AnimationController::Name("velocity");
  return name;
}
}  // namespace

void AnimalUnit::OnFirstActive() {
  Initialize();
  AnimalUnitManager::OnStartRunning.Add(this, &AnimalUnit::StartRunning);
}

void AnimalUnit::OnDestroy() {
  // The manager listens here: it drops the sheep from its list and may end the level. The start
  // signal is static and outlives the sheep, so the listener has to be taken off it as well.
  onDestroy.Invoke(*this);
  AnimalUnitManager::OnStartRunning.Remove(this, &AnimalUnit::StartRunning);
}

void AnimalUnit::Initialize() {
  _health = _maxHealth;
  _anim = GetComponent<engine::AnimationController>();
  if (!_agent) _agent = GetComponent<engine::NavAgent>();
  AnimalUnitManager* manager = AnimalUnitManager::Instance();
  if (manager) {
    _targetPos = manager->GetRandomTargetPosition();
    if (_agent) _agent->SetDestination(_targetPos);
  }
  // A sheep spawned during the run has missed the start signal, so the flag is checked here.
  if (manager && manager->StartedRunning) {
    StartRunning();
  } else {
    if (_agent) _agent->SetStopped(true);
    StartIdle();
  }
}

void AnimalUnit::StartIdle() {
  // Stopping the earlier loop keeps two of them from setting triggers on the same animator.
  StopRoutine(_loopIdle);
  _loopIdle = StartRoutine(LoopIdle());
}

engine::Routine AnimalUnit::LoopIdle() {
  static constexpr std::array<const char*, 3> kIdles{"Idle", "Resting", "Eating"};
  for (;;) {
    if (_anim) {
      _anim->SetSpeed(engine::Random::Range(0.6f, 1.0f));
      // The integer range has to exclude its upper bound: index 3 would lie past the array.
      _anim->SetTrigger(kIdles[static_cast<size_t>(engine::Random::Range(0, 3))]);
    }
    co_await engine::Seconds(static_cast<float>(engine::Random::Range(10, 20)));
  }
}

void AnimalUnit::StartRunning() {
  StopRoutine(_loopIdle);
  _loopIdle.Reset();
  if (_agent) _agent->SetStopped(false);
  _health = _maxHealth;
}

void AnimalUnit::NewDestination() {
  if (AnimalUnitManager* manager = AnimalUnitManager::Instance()) _targetPos = manager->GetRandomTargetPosition();
  if (_agent) _agent->SetDestination(_targetPos);
}

void AnimalUnit::OnFrame() {
  if (!_agent || !_agent->IsActiveAndEnabled() || _agent->IsStopped()) return;
  const engine::Vec3 position = GetTransform().GetPosition();
  if (engine::math::Distance(_targetPos, position) <= 1.0f) {
    // A rewarded sheep settles here, and its stopped agent makes later frames return at the top.
    // Others keep wandering around the target.
    if (isRewarded) {
      if (_anim) _anim->SetFloat(VelocityParameter(), 0.0f);
      _agent->SetStopped(true);
      StartIdle();
    } else {
      NewDestination();
    }
    return;
  }
  const engine::Vec3 velocity = _agent->GetVelocity();
  const float s = engine::math::Length(velocity);
  // Barely moving counts as stalled, and so does moving away from the target, where the dot
  // product is negative. One second of stalled frames in total brings a new destination.
  const bool stalled = s <= 0.1f || glm::dot(velocity, _targetPos - position) < 0.0f;
  if (stalled) {
    _idleTimeout -= engine::Time::GetDeltaTime();
    if (_idleTimeout <= 0.0f) {
      NewDestination();
      _idleTimeout = 1.0f;
    }
  }
  if (_anim) _anim->SetFloat(VelocityParameter(), s);
}

void AnimalUnit::OnReward() {
  // The manager counts a reward per call, so a repeated one must end here.
  if (isRewarded) return;
  if (_anim) _anim->Play(anim_params::SheepBob);
  if (_renderer) SetColor(_renderer->GetColor() * kRewardTint);
  // Set before the manager is told, because it ends the level only if it finds this flag on every
  // listed sheep, including this one.
  isRewarded = true;
  if (AnimalUnitManager* manager = AnimalUnitManager::Instance()) manager->OnUnitRewarded(*this);
}

void AnimalUnit::SetColor(const engine::Color& color) {
  if (_renderer) _renderer->SetColor(color);
}

void AnimalUnit::Hitted(const engine::Vec3& force, int damage) {
  // GetNearestUnit passes over a locked sheep, so predators asking it for prey get another one.
  _targetLocked = true;
  _health -= damage;
  // With 100 health, hits of 40 leave 60, then 20, then -20, which destroys the sheep before any
  // push starts.
  if (_health <= 0) {
    engine::Destroy(GetSceneObject());
    return;
  }
  StartRoutine(DelayHitDestroy(force));
}

// The force is taken by value because a reference could dangle once the routine has suspended.
engine::Routine AnimalUnit::DelayHitDestroy(engine::Vec3 force) {
  isImmune = true;
  SetColor(kHitColor);
  if (_anim) _anim->Play(anim_params::SheepShrink, 0.0f);
  StartRoutine(KnockBack(force));
  co_await engine::Seconds(kPushTime);
  SetColor(engine::colors::kWhite);
  isImmune = false;
}

engine::Routine AnimalUnit::KnockBack(engine::Vec3 force) {
  _ejecting = true;
  if (_agent) _agent->SetStopped(true);
  if (_anim) _anim->SetSpeed(1.0f);
  float remaining = kPushTime;
  do {
    const float dt = engine::Time::GetDeltaTime();
    // The force acts as a velocity: a length of 4 over 0.5 s moves the sheep about 2 units,
    // whatever the frame rate.
    if (_agent && _agent->IsOnNavMesh()) _agent->Move(force * dt);
    remaining -= dt;
    co_await engine::EndOfFrame();
  } while (remaining > 0.0f);
  if (_agent) {
    _agent->SetStopped(false);
    _agent->SetVelocity(force);
  }
  _ejecting = false;
}

void AnimalUnit::OnMultiplied(const engine::Vec3& forceDir) {
  _ejecting = true;
  if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
  if (FXManager* fx = FXManager::Instance()) fx->PlaySpawnGood(GetTransform().GetPosition(), 1.0f, nullptr);
  // The box stays off for 0.15 s while the push is already under way.
  StartRoutine(EnableCollider());
  StartRoutine(WaitTillEndEjected(forceDir));
}

engine::Routine AnimalUnit::EnableCollider() {
  co_await engine::Seconds(0.15f);
  if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(true);
}

engine::Routine AnimalUnit::WaitTillEndEjected(engine::Vec3 forceDir) {
  if (_anim) _anim->Play(anim_params::Ejected, 0.0f);
  co_await KnockBack(forceDir);
}

engine::Vec3 AnimalUnit::GetVelocity() const { return _agent ? _agent->GetVelocity() : engine::Vec3(0.0f); }

void AnimalUnit::SetVelocity(const engine::Vec3& vel) {
  if (_agent) _agent->SetVelocity(vel);
}
