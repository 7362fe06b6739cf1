#pragma once
// One sheep: a navigation agent that idles until the run starts, then keeps
// walking to random points around the level's target. Course elements push it,
// hurt it, copy it and reward it.
#include "engine/animation/AnimationController.h"
#include "engine/math/Math.h"
#include "engine/navigation/NavAgent.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"

class AnimalUnit : public engine::ComponentOf<AnimalUnit> {
 public:
  // Listeners get the unit itself.
  using NoArgs = engine::Signal<AnimalUnit&>;

  engine::Ref<engine::NavAgent> _agent;  // the own agent when unset
  float _speed = 0.0f;                   // tuning values the mode does not read
  float _animationSpeed = 0.0f;
  float _rotSpeed = 0.0f;
  float _rayRange = 0.0f;
  engine::Ref<engine::MeshRenderer> _renderer;  // its colour shows hits and rewards
  int _maxHealth = 100;
  int _health = 0;
  NoArgs onDestroy;
  engine::Ref<engine::AnimationController> _anim;
  engine::RoutineHandle _loopIdle;
  bool _targetLocked = false;  // a predator struck it
  engine::Vec3 _targetPos{0.0f};
  bool isRewarded = false;
  bool _ejecting = false;
  bool isImmune = false;  // for the 0.5 s after a hit
  float _idleTimeout = 1.0f;

  void Initialize();
  bool TargetLocked() const { return _targetLocked; }
  void Hitted(const engine::Vec3& force, int damage);
  void OnReward();
  void OnMultiplied(const engine::Vec3& forceDir);
  engine::Vec3 GetVelocity() const;
  void SetVelocity(const engine::Vec3& vel);
  // Listener of the run's start.
  void StartRunning();

 protected:
  void OnFirstActive() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  engine::Routine LoopIdle();
  engine::Routine DelayHitDestroy(engine::Vec3 force);
  engine::Routine KnockBack(engine::Vec3 force);
  engine::Routine EnableCollider();
  engine::Routine WaitTillEndEjected(engine::Vec3 forceDir);
  void StartIdle();
  void NewDestination();
  void SetColor(const engine::Color& color);
};
