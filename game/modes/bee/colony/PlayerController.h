#pragma once
// The player's queen: steered with the on-screen joystick; every lift of the
// finger releases its bees over the targets in range. It empties storage boxes it
// touches into its load and makes nets it touches a target.
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/ui/Joystick.h"
#include "game/modes/bee/colony/BaseWorker.h"

class CurrencyCollector;

class PlayerController : public engine::ComponentOf<PlayerController, BaseWorker> {
 public:
  static PlayerController* Instance() { return _instance.Get(); }

  bool _isJoyPressing = false;
  float _moveSpeed = 6.0f;
  float _lookAtSpeed = 1.0f;
  engine::Ref<engine::Joystick> _variableJoystick;
  engine::Ref<engine::CharacterController> _characterController;
  engine::Ref<engine::PhysicsBody> _rb;
  engine::Ref<engine::SceneObject> _walkTrail;

  CurrencyCollector* GetCurrencyCollector() const;

  void TakeMinions(int addedAmount);
  void SetRadius(float radius);
  void SetCapacity(int cap);
  void SetSpawningSpeed(float interval);

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void UpdateAnimation() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerLeave(engine::Collider& other) override;

 private:
  void OnReleaseJoyCon();

  engine::Ref<CurrencyCollector> _currencyCollector;
  static inline engine::Ref<PlayerController> _instance;
};
