/*
 * Turns the pointer and the joystick into the queen's movement and bee releases. The physics step
 * moves her and sets isMoving, which the frame step reads to show the ring, while lifting a drag
 * starts a release. The trigger handlers keep nets in the target list shared with the base class
 * and set the flag that colours the ring.
 */
#include "game/modes/bee/colony/PlayerController.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/math/Color.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Tags.h"
#include "game/modes/bee/colony/StorageBox.h"
#include "game/modes/bee/hud/WorkerUI.h"
#include "game/trade/CurrencyCollector.h"

void PlayerController::OnCreate() {
  _instance = this;
  _currencyCollector = GetComponentInChildren<CurrencyCollector>(true);
}

CurrencyCollector* PlayerController::GetCurrencyCollector() const { return _currencyCollector.Get(); }

// Raises the bees owned and the bees in hand by the same amount; changing just one would put the
// two counts out of step.
void PlayerController::TakeMinions(int addedAmount) {
  workerCount += addedAmount;
  SetWorkerCountTMP(addedAmount);
}

void PlayerController::SetRadius(float radius) {
  // The ring is drawn at scale 1 for a radius of 3, so a radius of 4.5 gives a scale of 1.5.
  if (_radiusRingObj) _radiusRingObj->GetTransform().SetLocalScale(engine::Vec3(radius / 3.0f));
  _seekingRadius = radius;
  if (engine::SphereCollider* sphere = seekingCollider()) sphere->SetRadius(radius);
}

void PlayerController::SetCapacity(int cap) {
  resAmountCapacity = cap;
  if (_workerUI) _workerUI->SetResAmount(currentResAmount, cap);
}

void PlayerController::SetSpawningSpeed(float interval) { _spawnSpeed = interval; }

void PlayerController::OnReleaseJoyCon() { ReleaseUnits(); }

void PlayerController::OnFrame() {
  if (_radiusRingObj) {
    _radiusRingObj->GetSceneObject().SetActive(isMoving);
    _radiusRingObj->SetColor(isOnHouseRadius || isOnResourceRadius ? engine::Color(0.2f, 0.9f, 0.3f, 1.0f)
                                                                   : engine::colors::kWhite);
  }
  // A press on a button (the pause menu's among them) is not a drag of the queen.
  if (engine::Input::GetPointerDown() && !engine::UiSystem::Current().PressBeganOnUi()) _isJoyPressing = true;
  // The flag is set only by a press that began off the UI, so lifting a button press releases
  // nothing. Clearing it first allows one release per drag.
  if (engine::Input::GetPointerUp() && _isJoyPressing) {
    _isJoyPressing = false;
    OnReleaseJoyCon();
  }
  BaseWorker::OnFrame();
}

void PlayerController::UpdateAnimation() {
  const float speed = _characterController ? engine::math::Length(_characterController->GetVelocity()) : 0.0f;
  // Speed as a fraction of full speed: 3 at a _moveSpeed of 6 gives 0.5. A _moveSpeed of zero
  // gives 0 instead of a division by zero.
  _animSpeed = _moveSpeed > 0.0f ? speed / _moveSpeed : 0.0f;
  BaseWorker::UpdateAnimation();
}

void PlayerController::OnPhysicsStep() {
  const float h = _variableJoystick ? _variableJoystick->Horizontal() : 0.0f;
  const float v = _variableJoystick ? _variableJoystick->Vertical() : 0.0f;
  const engine::Vec3 d = engine::math::kForward * v + engine::math::kRight * h;
  if (_characterController)
    _characterController->Move((d + engine::Physics::GetGravity()) * _moveSpeed * engine::Time::GetFixedDeltaTime());
  // With the stick at rest there is no direction to look in, so she keeps her last heading.
  if (glm::dot(d, d) > 0.0f) {
    // The direction is negated, so her forward axis points away from the way she travels.
    const engine::Quat look = engine::math::LookRotation(engine::Vec3(-d.x, 0.0f, -d.z));
    GetTransform().SetRotation(engine::math::Slerp(GetTransform().GetRotation(), look, _lookAtSpeed));
  }
  if (_characterController) {
    const engine::Vec3 vel = _characterController->GetVelocity();
    isMoving = glm::dot(vel, vel) > 0.0f;
  }
}

void PlayerController::OnTriggerEnter(engine::Collider& other) {
  BaseWorker::OnTriggerEnter(other);
  const engine::SceneObject& o = other.GetSceneObject();
  if (o.CompareTag(tags::Storage)) {
    // Asks for no more than the room left: with 22 of 30 carried, the request is 8.
    if (StorageBox* box = other.GetComponent<StorageBox>()) AddResource(box->TakenResource(LeftCapacity()));
    return;
  }
  if (o.CompareTag(tags::Net)) {
    BaseResource* net = other.GetComponent<BaseResource>();
    if (!net || CountContact(other, 1) > 1) return;
    isOnResourceRadius = true;
    net->targetWorker = this;
    // A touched net becomes a release target: bees then carry pieces to it.
    PruneTargets();
    if (std::none_of(targetResources.begin(), targetResources.end(),
                     [net](const engine::Ref<BaseResource>& r) { return r.Get() == net; })) {
      // Reached only for a net not yet listed; touching a listed one leaves a running release
      // alone.
      isRelease = false;
      targetResources.emplace_back(net);
    }
  }
}

void PlayerController::OnTriggerLeave(engine::Collider& other) {
  BaseWorker::OnTriggerLeave(other);
  if (!other.GetSceneObject().CompareTag(tags::Net)) return;
  BaseResource* net = other.GetComponent<BaseResource>();
  if (!net || CountContact(other, -1) > 0) return;
  // Dead entries go in the same pass, so the empty check below counts living targets only.
  std::erase_if(targetResources, [net](const engine::Ref<BaseResource>& r) { return !r || r.Get() == net; });
  // Cleared only while it still names this queen, so another queen's claim on the net survives her
  // leaving.
  if (net->targetWorker.Get() == this) net->targetWorker = nullptr;
  if (targetResources.empty()) isOnResourceRadius = false;
}
