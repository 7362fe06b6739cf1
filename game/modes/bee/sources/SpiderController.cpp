/*
 * Steers a queen with the joystick and runs her bees. Trigger contacts fill targetResources;
 * OnFrame sees her stand still with a target and calls Release, which splits the bees at home into
 * amountGroup and starts ReleaseBee to send them out in waves. A bee sent out is recorded in
 * _flights, and SteerBees follows it from there to its target and back. currentWorkerCount holds
 * the bees at home and currentResourceCount the pieces in stock; after the start both change
 * through SetWorkerCountTMP and AddResource, so that the labels agree.
 */
#include "game/modes/bee/sources/SpiderController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/input/Input.h"
#include "engine/math/Color.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Time.h"
#include "engine/scene/World.h"
#include "game/core/AnimParams.h"
#include "game/core/Tags.h"
#include "game/modes/bee/colony/FollowTarget.h"
#include "game/modes/bee/colony/ReleasePlan.h"
#include "game/modes/bee/sources/ResourceObj.h"

void SpiderController::OnCreate() { _instance = this; }

void SpiderController::OnFirstActive() {
  if (!_queenTransform) _queenTransform = &GetTransform();
  currentWorkerCount = workerCount;
  // Adding 0 changes no count but writes the starting numbers to the labels.
  SetWorkerCountTMP(0);
  AddResource(0);
}

engine::Vec3 SpiderController::Home() const {
  return _queenTransform ? _queenTransform->GetPosition() : GetTransform().GetPosition();
}

int SpiderController::FlyingCount() const {
  return static_cast<int>(std::count_if(_flights.begin(), _flights.end(), [](const Flight& f) { return f.bee; }));
}

void SpiderController::SetWorkerCountTMP(int amount) {
  currentWorkerCount += amount;
  if (_workerCountTMP) _workerCountTMP->SetText(std::to_string(currentWorkerCount));
}

void SpiderController::AddResource(int amount) {
  if (isOnHouseRadius && amount > 0 && currentResourceCount == 0) Release();
  currentResourceCount += amount;
  if (_resourceCountTMP) _resourceCountTMP->SetText(std::to_string(currentResourceCount));
}

void SpiderController::RemoveResource(ResourceObj* resourceObj) {
  auto it = std::find_if(targetResources.begin(), targetResources.end(),
                         [resourceObj](const engine::Ref<ResourceObj>& r) { return r.Get() == resourceObj; });
  if (it != targetResources.end()) targetResources.erase(it);
}

// Only turns the bees round: SteerBees takes each one in, or sends it out again if its target is
// still in range, once it is within kReach of home.
void SpiderController::BeesReturn() {
  isReturning = true;
  for (const auto& bee : bees)
    if (bee) {
      bee->_target = _queenTransform;
      bee->isReturning = true;
    }
  isOnResourceRadius = false;
}

void SpiderController::Release() {
  SplitGroup();
  // A routine still sending waves from the previous split is stopped first; otherwise two would
  // share amountGroup and bees.
  StopRoutine(rBee);
  rBee = StartRoutine(ReleaseBee());
}

void SpiderController::SplitGroup() { amountGroup = ReleasePlan::Split(currentWorkerCount, Home(), targetResources); }

engine::Routine SpiderController::ReleaseBee() {
  bees.clear();
  const int waves = workerCount;
  for (int wave = 0; wave < waves; ++wave) {
    // Returning false tells that no bee went to target j: it is gone, the prefab is missing, no
    // bee is left at home, or a house is to be served with no piece in stock.
    const bool more = ReleasePlan::Wave(amountGroup, targetResources.size(), [this](size_t j) {
      ResourceObj* target = targetResources[j].Get();
      if (!target || !workerPrefab || currentWorkerCount < 1) return false;
      const bool house = target->resourceObjType == ResourceObjType::House;
      if (house && currentResourceCount < 1) return false;
      FollowTarget& bee = engine::Clone(*workerPrefab, Home(), engine::Quat(1, 0, 0, 0));
      bee._target = &target->GetTransform();
      bee._queenTransform = _queenTransform;
      target->SetSelect(true);
      if (house) {
        bee.ShowPiece(true);
        bee.isHasResource = true;
        // The piece leaves the stock at launch, so with one in stock a second house bee of the
        // same wave is refused.
        AddResource(-1);
      }
      bee.GetSceneObject().SetActive(true);
      bees.emplace_back(&bee);
      _flights.push_back({engine::Ref<FollowTarget>(&bee), engine::Ref<ResourceObj>(target)});
      SetWorkerCountTMP(-1);
      return true;
    });
    if (!more) co_return;
    co_await engine::Seconds(0.5f);
  }
}

// The bees carry no owner: the controller does their work at the target, takes
// their pieces at the queen, sends them out again and takes them back in.
void SpiderController::SteerBees() {
  const engine::Vec3 home = Home();
  for (Flight& f : _flights) {
    FollowTarget* bee = f.bee.Get();
    if (!bee) continue;
    const engine::Vec3 at = bee->GetTransform().GetPosition();
    if (!bee->isReturning) {
      ResourceObj* target = f.target.Get();
      if (!target || target->isDestroyed) {
        bee->ShowPiece(false);
        bee->isHasResource = false;
        bee->_target = _queenTransform;
        bee->isReturning = true;
        continue;
      }
      if (engine::math::Distance(at, target->GetTransform().GetPosition()) > kReach) continue;
      if (target->resourceObjType == ResourceObjType::Food) {
        // May take the last piece, and ResourceObj then calls RemoveResource on the controller;
        // targetResources shrinks, while this loop walks _flights.
        target->ResourceTaken();
        bee->isHasResource = true;
      } else {
        target->DeliverResource();
        bee->isHasResource = false;
      }
      bee->ShowPiece(bee->isHasResource);
      bee->_target = _queenTransform;
      bee->isReturning = true;
      continue;
    }
    if (engine::math::Distance(at, home) > kReach) continue;
    // Home, as the player's bees: hand the piece over and fly out again while the
    // target lasts (to a house only with a piece to take); otherwise back in.
    if (bee->isHasResource) AddResource(1);
    bee->isHasResource = false;
    bee->ShowPiece(false);
    ResourceObj* target = f.target.Get();
    // A target the queen has moved away from is no longer listed, so its bees go back in rather
    // than fly to it again.
    const bool inRange = std::any_of(targetResources.begin(), targetResources.end(),
                                     [target](const engine::Ref<ResourceObj>& r) { return r.Get() == target; });
    if (target && !target->isDestroyed && inRange) {
      const bool house = target->resourceObjType == ResourceObjType::House;
      if (!house || currentResourceCount >= 1) {
        if (house) {
          bee->isHasResource = true;
          bee->ShowPiece(true);
          AddResource(-1);
        }
        bee->_target = &target->GetTransform();
        bee->isReturning = false;
        continue;
      }
    }
    SetWorkerCountTMP(1);
    std::erase_if(bees, [bee](const engine::Ref<FollowTarget>& b) { return b.Get() == bee; });
    engine::Destroy(bee->GetSceneObject());
    // Emptying the reference marks the flight; it is erased after the loop, since erasing here
    // would invalidate the iteration.
    f.bee = nullptr;
  }
  std::erase_if(_flights, [](const Flight& f) { return !f.bee; });
}

void SpiderController::OnFrame() {
  if (_radiusRingObj) {
    _radiusRingObj->GetSceneObject().SetActive(isMoving);
    _radiusRingObj->SetColor(isOnHouseRadius || isOnResourceRadius ? engine::Color(0.2f, 0.9f, 0.3f, 1.0f)
                                                                   : engine::colors::kWhite);
  }
  // Destroyed resources must go before the checks below, which take an empty list to mean that
  // nothing is in range.
  std::erase_if(targetResources, [](const engine::Ref<ResourceObj>& r) { return !r; });
  // isRelease lets one standstill with targets trigger one release here, not one per frame.
  // OnTriggerEnter clears it, so a new target leads to a fresh split.
  if (!isMoving && !targetResources.empty() && !isRelease) {
    isRelease = true;
    Release();
  }
  if (isRelease && targetResources.empty()) {
    isRelease = false;
    isReSplit = false;
  }
  // isReSplit limits this second release to one until the target list has been empty.
  if (isOnHouseRadius && currentResourceCount >= 1 && targetResources.size() == 1 && !isReSplit) {
    isReSplit = true;
    Release();
  }
  SteerBees();
  UpdateAnimation();
}

void SpiderController::UpdateAnimation() {
  if (!_anim) return;
  if (isMoving) {
    const float speed = _characterController ? engine::math::Length(_characterController->GetVelocity()) : 0.0f;
    // A velocity of length 3 at a _moveSpeed of 6 gives half playback speed.
    _anim->SetSpeed(_moveSpeed > 0.0f ? speed / _moveSpeed : 0.0f);
    _anim->SetInteger(anim_params::AnimationState, 2);
  } else {
    _anim->SetSpeed(1.0f);
    _anim->SetInteger(anim_params::AnimationState, isInAction ? 3 : 1);
  }
}

void SpiderController::OnPhysicsStep() {
  const float h = _variableJoystick ? _variableJoystick->Horizontal() : 0.0f;
  const float v = _variableJoystick ? _variableJoystick->Vertical() : 0.0f;
  const engine::Vec3 d = engine::math::kForward * v + engine::math::kRight * h;
  if (_characterController)
    _characterController->Move((d + engine::Physics::GetGravity()) * _moveSpeed * engine::Time::GetFixedDeltaTime());
  // A zero stick is skipped because it gives LookRotation no direction. The model is turned to
  // face against d, and a _lookAtSpeed of 1 completes the turn in one step.
  if (glm::dot(d, d) > 0.0f)
    GetTransform().SetRotation(engine::math::Slerp(
        GetTransform().GetRotation(), engine::math::LookRotation(engine::Vec3(-d.x, 0.0f, -d.z)), _lookAtSpeed));
  if (_characterController) {
    const engine::Vec3 vel = _characterController->GetVelocity();
    isMoving = glm::dot(vel, vel) > 0.0f;
  }
}

int SpiderController::CountContact(engine::Collider& other, int delta) { return _contacts.Change(other, delta); }

namespace {
ResourceObj* HouseOf(engine::Collider& other) {
  // Looks through the parent's whole subtree, so the ResourceObj may sit on a sibling of the
  // collider.
  engine::Transform* parent = other.GetTransform().GetParent();
  return parent ? parent->GetSceneObject().GetComponentInChildren<ResourceObj>() : other.GetComponent<ResourceObj>();
}
}  // namespace

void SpiderController::OnTriggerEnter(engine::Collider& other) {
  const bool resource = other.GetSceneObject().CompareTag(tags::ResourceBox),
             house = other.GetSceneObject().CompareTag(tags::House);
  if (!resource && !house) return;
  // A second enter counted for the collider gives 2 and stops here; OnTriggerLeave acts only when
  // the count is back at 0, so overlapping contacts do not list a target twice.
  if (CountContact(other, 1) > 1) return;
  ResourceObj* target = resource ? other.GetComponent<ResourceObj>() : HouseOf(other);
  if (!target) return;
  isRelease = false;
  isOnResourceRadius = true;
  if (house) isOnHouseRadius = true;
  targetResources.emplace_back(target);
}

void SpiderController::OnTriggerLeave(engine::Collider& other) {
  const bool resource = other.GetSceneObject().CompareTag(tags::ResourceBox),
             house = other.GetSceneObject().CompareTag(tags::House);
  if (!resource && !house) return;
  if (CountContact(other, -1) > 0) return;
  ResourceObj* target = resource ? other.GetComponent<ResourceObj>() : HouseOf(other);
  if (house) isOnHouseRadius = false;
  if (target) RemoveResource(target);
  if (resource && targetResources.empty()) isOnResourceRadius = false;
}
