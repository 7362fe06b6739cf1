/*
 * Drives a queen's round trip as a state machine stepped each frame: walk to the gathering point,
 * gather until full, walk to the storage point, unload, pause and walk back. The nav agent does
 * the moving, while routines handle the roaming and the delayed return. isReach marks arrival at
 * the current point and has to be false during a walk, or the arrival check is skipped.
 */
#include "game/modes/bee/colony/Worker.h"

#include "engine/math/Math.h"
#include "engine/runtime/Random.h"
#include "game/modes/bee/colony/FollowTarget.h"
#include "game/modes/bee/hud/WorkerUI.h"
#include "game/ui/UIManager.h"

void Worker::Initilize() {
  if (UIManager* ui = UIManager::Instance())
    if (UI_follow_worldObject* label = ui->CreateWorkerUI(GetSceneObject()))
      _workerUI = label->GetComponent<Thistlebay::UI::WorkerUI>();
  StartRoutine(OnRoaming());
}

void Worker::OnFirstActive() {
  BaseWorker::OnFirstActive();
  Go(_gatheringPoint.Get());
  SetState(WorkerState::ToGatheringPoint);
}

void Worker::Go(const engine::Transform* point) {
  if (_agent && point) _agent->SetDestination(point->GetPosition());
}

float Worker::DistanceTo(const engine::Transform* point) const {
  // A missing point counts as very far, so an arrival check cannot pass on it.
  if (!point) return 1e9f;
  const engine::Vec3 from = _workerTrasnform ? _workerTrasnform->GetPosition() : GetTransform().GetPosition();
  // Measured on the ground: the body point hovers above the point's height.
  return engine::math::Distance(engine::Vec3(from.x, 0.0f, from.z),
                                engine::Vec3(point->GetPosition().x, 0.0f, point->GetPosition().z));
}

void Worker::OnFrame() {
  // Bees go out only after arrival and with a source in range; once isRelease is set, the call is
  // not repeated.
  if (isReach && isOnResourceRadius && !isRelease) ReleaseUnits();
  switch (_state) {
    case WorkerState::ToGatheringPoint:
      if (!isReach && _gatheringPoint) {
        FaceTarget(_gatheringPoint->GetPosition());
        if (DistanceTo(_gatheringPoint.Get()) < 1.0f) {
          isReach = true;
          SetState(WorkerState::Gathering);
        }
      }
      break;
    case WorkerState::Gathering:
      if (IsMaxCapacity()) {
        isReach = false;
        isRelease = false;
        SetState(WorkerState::ToStorage);
        Go(_storagePoint.Get());
        // Bees still on their way out are turned back empty, since the queen is about to leave.
        for (const auto& bee : bees)
          if (bee && bee->IsToResource()) bee->SetState(FollowTarget::UnitState::ReturnWithNoResource);
        StopRelease();
      }
      break;
    case WorkerState::ToStorage:
      if (!isReach && _storagePoint) {
        FaceTarget(_storagePoint->GetPosition());
        if (DistanceTo(_storagePoint.Get()) < 1.0f) {
          isReach = true;
          // Cleared on arrival so that this stay can start its own walk back.
          _returnStarted = false;
          SetState(WorkerState::DeliverToStorage);
        }
      }
      break;
    case WorkerState::DeliverToStorage:
      if (IsStorageInRange() && IsHasResource() && !isDeliver) {
        isDeliver = true;
        _deliverCoroutine = StartRoutine(OnReleaseUnit());
      }
      // The state stays DeliverToStorage during the pause before the walk, so without
      // _returnStarted each frame would start another return routine.
      if (!IsHasResource() && !_returnStarted) {
        isDeliver = false;
        StopRoutine(_deliverCoroutine);
        _returnStarted = true;
        StartRoutine(OnReturnToGathering());
      }
      break;
    case WorkerState::Idle:
      break;
  }
  BaseWorker::OnFrame();
}

void Worker::UpdateAnimation() {
  const engine::Vec3 v = _agent ? _agent->GetVelocity() : engine::Vec3(0.0f);
  isMoving = glm::dot(v, v) > 0.0f;
  // Share of the agent's full speed: moving at 2 with a speed of 4 gives 0.5. A speed of 0 gives 0
  // instead of a division by zero.
  _animSpeed = _agent && _agent->GetSpeed() > 0.0f ? engine::math::Length(v) / _agent->GetSpeed() : 0.0f;
  BaseWorker::UpdateAnimation();
}

void Worker::FaceTarget(const engine::Vec3& destination) {
  const engine::Vec3 own = GetTransform().GetPosition();
  const engine::Vec3 d(destination.x - own.x, 0.0f, destination.z - own.z);
  // Standing exactly on the target leaves no direction to look along.
  if (glm::dot(d, d) <= 0.0f) return;
  GetTransform().SetRotation(engine::math::Slerp(GetTransform().GetRotation(), engine::math::LookRotation(d), 120.0f));
}

engine::Routine Worker::OnRoaming() {
  for (;;) {
    // The state is read again after each wait, so roaming cannot replace the destination of a walk
    // to the storage.
    if (IsGathering()) {
      SetRoamingPos();
      co_await engine::Seconds(_roamingInterval);
    } else {
      co_await engine::NextFrame();
    }
  }
}

void Worker::SetRoamingPos() {
  if (!_agent || !_gatheringPoint) return;
  const engine::Vec2 p = engine::Random::InsideUnitCircle();
  // With a seeking radius of 5 and a scale of 0.4, the queen roams within 2 units of the gathering
  // point.
  const float r = _seekingRadius * _roamingRadiusScale;
  _agent->SetDestination(_gatheringPoint->GetPosition() + engine::Vec3(p.x * r, 0.0f, p.y * r));
}

engine::Routine Worker::OnReturnToGathering() {
  co_await engine::Seconds(2.0f);
  Go(_gatheringPoint.Get());
  SetState(WorkerState::ToGatheringPoint);
  isReach = false;
}
