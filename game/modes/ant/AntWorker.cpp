/*
 * Moves a worker through its trips with a state, a navigation agent and routines. SetState turns
 * the state into a destination and sets the agent going; OnFrame corrects course when the target
 * is lost or the worker stands idle; OnTriggerStay notices arrivals. Touching the target starts
 * collecting, which leads to ReturnToHole; touching the hole starts DelayDeliverResource, which
 * enters, deposits, waits for resources in range and leaves for the next. These steps share
 * _isBusy: while it is set, contacts are ignored.
 */
#include "game/modes/ant/AntWorker.h"

#include "engine/animation/AnimationController.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Time.h"
#include "game/core/Tags.h"
#include "game/modes/ant/AntResource.h"
#include "game/modes/ant/AntResourceManager.h"
#include "game/modes/ant/HoleSpawner.h"
#include "game/truck/BaseDeliveredBox.h"

namespace {
// A box that takes an ant's unit sends the ant back to its hole.
[[maybe_unused]] const bool kJoinedBoxes = [] {
  BaseDeliveredBox::onAntDelivered.Add([](AntWorker& unit) { unit.OnDeliveredToStorage(); });
  return true;
}();
}  // namespace

using engine::Vec3;

namespace {
// A collider without a parent yields null, even if an AntResource sits on its own object.
AntResource* ResourceOf(const engine::Collider& col) {
  const engine::Transform* parent = col.GetTransform().GetParent();
  return parent ? parent->GetSceneObject().GetComponentInParent<AntResource>(true) : nullptr;
}
}  // namespace

// --- set-up -------------------------------------------------------------------------

void AntWorker::OnCreate() { _agent = GetComponent<engine::NavAgent>(); }

void AntWorker::OnFirstActive() {
  _hole = HoleSpawner::Instance();
  if (!_isHolding) GotoClosestResource();
}

// Sets the hole and target without changing state or sending the agent; setPos picks the given
// point over one computed on the side facing the hole. A null resource leaves the earlier target
// in place.
void AntWorker::Setup(HoleSpawner* hole, AntResource* resource, const Vec3& pickupPos, bool setPos) {
  _hole = hole;
  if (!resource) return;
  _resource = resource;
  if (setPos)
    _resourcePickupPos = pickupPos;
  else
    _resourcePickupPos =
        resource->GetPickupPos(_hole ? _hole->GetTransform().GetPosition() : GetTransform().GetPosition());
}

void AntWorker::AimAtResource(AntResource* resource) {
  _resource = resource;
  // The stand point lies on the side of the resource that faces the hole.
  const Vec3 from = _hole ? _hole->GetTransform().GetPosition() : GetTransform().GetPosition();
  _resourcePickupPos = resource->GetPickupPos(from);
}

void AntWorker::GotoClosestResource() {
  AntResourceManager* manager = AntResourceManager::Instance();
  AntResource* closest = manager ? manager->GetClosestResource(GetTransform().GetPosition()) : nullptr;
  if (!closest) {
    SetState(WorkerState::ReturnToHole);
    return;
  }
  // The pickup point must be set first, because SetState copies it into the destination.
  AimAtResource(closest);
  SetState(WorkerState::PickupResource);
}

// Reads the destination from the fields once, so they must be up to date before the call; with no
// hole or box to go to, the worker's own position is used. It also releases the agent, which gets
// a worker moving again after collecting stopped it.
void AntWorker::SetState(WorkerState state) {
  _currentState = state;
  switch (state) {
    case WorkerState::DeliverToFactory:
      _targetPos = _deliveredBox ? _deliveredBox->GetTransform().GetPosition() : GetTransform().GetPosition();
      break;
    case WorkerState::ReturnToHole:
      _targetPos = _hole ? _hole->GetHolePos() : GetTransform().GetPosition();
      break;
    case WorkerState::PickupResource:
      _targetPos = _resourcePickupPos;
      break;
  }
  if (!_agent) return;
  _agent->SetEnabled(true);
  _agent->SetDestination(_targetPos);
  _agent->SetStopped(false);
}

void AntWorker::SetAgentEnable(bool isEnabled) {
  if (_agent) _agent->SetEnabled(isEnabled);
}

void AntWorker::OnDeliveredToStorage() {
  _isHolding = false;
  ShowPiece(false);
  SetState(WorkerState::ReturnToHole);
}

void AntWorker::ShowPiece(bool on) const {
  if (_resourcePiece) _resourcePiece->SetActive(on);
}

// --- every frame ------------------------------------------------------------------------

bool AntWorker::CountIdle() {
  // Standing time adds up across spells of walking; it starts again only once it fires.
  _idleTimer += engine::Time::GetDeltaTime();
  // With the limit at 2 seconds, standing for 1.5, walking, then standing for 0.6 more fires.
  if (_idleTimer <= _maxIdleTimer) return false;
  _idleTimer = 0.0f;
  return true;
}

void AntWorker::OnFrame() {
  if (_agent && _agent->IsActiveAndEnabled()) {
    const bool still = engine::math::Length(_agent->GetVelocity()) == 0.0f;
    // This branch is for a worker standing still with nothing under way; the next one covers
    // walking or collecting, and checks that the target still exists and is in range.
    if (_currentState == WorkerState::PickupResource && still && !_isBusy) {
      if (CountIdle()) {
        if (_isHolding)
          SetState(WorkerState::ReturnToHole);
        else
          GotoClosestResource();
      }
    } else if (_currentState == WorkerState::PickupResource) {
      if (!_resource) {
        // Someone else took the last unit on the way there: look again, unless
        // the collecting step is about to find that out itself.
        if (!_isBusy) {
          if (_isHolding)
            SetState(WorkerState::ReturnToHole);
          else
            GotoClosestResource();
        }
      } else if (!_resource->CheckValidaty()) {
        SetState(WorkerState::ReturnToHole);
      }
    } else if (_currentState == WorkerState::DeliverToFactory && still && !_isBusy) {
      if (CountIdle()) {
        if (_isHolding) {
          SetState(WorkerState::ReturnToHole);
        } else {
          AntResourceManager* manager = AntResourceManager::Instance();
          _deliveredBox = manager ? manager->GetClosestDeliverBox(GetTransform().GetPosition()) : nullptr;
          SetState(_deliveredBox ? WorkerState::DeliverToFactory : WorkerState::ReturnToHole);
        }
      }
    } else if (_currentState == WorkerState::ReturnToHole && _hole) {
      // The hole may be moving: follow its rim.
      const Vec3 rim = _hole->GetHoleRimPos(GetTransform().GetPosition());
      if (engine::math::Distance(rim, _agent->GetDestination()) > kRimFollowTolerance) _agent->SetDestination(rim);
    }
  }
  UpdateAnimation();
}

void AntWorker::UpdateAnimation() {
  if (!_anim) return;
  const bool walking = _agent && _agent->IsActiveAndEnabled();
  // With its agent off, a worker animates at speed 1 instead of freezing.
  _anim->SetSpeed(walking ? engine::math::Length(_agent->GetVelocity()) : 1.0f);
}

// --- contacts -----------------------------------------------------------------------------

void AntWorker::OnTriggerStay(engine::Collider& other) {
  // Contacts repeat while the overlap lasts; this keeps a second collecting routine from starting
  // over the first.
  if (_isBusy) return;
  const engine::SceneObject& o = other.GetSceneObject();
  if (o.CompareTag(tags::ResourceObj)) {
    AntResource* resource = ResourceOf(other);
    if (_currentState == WorkerState::PickupResource && resource && _resource.Get() == resource)
      StartRoutine(DelayCollectResource());
  }
  if (o.CompareTag(tags::House)) {
    HoleSpawner* hole = other.GetComponent<HoleSpawner>();
    // Only an arrival starts the way in: restarting it on every step of the stay
    // would never let the worker finish, and would deposit a held unit again.
    if (_currentState == WorkerState::ReturnToHole && hole && hole == _hole.Get() && !_delivering.IsRunning()) {
      // Ends routines left from an earlier step, so they cannot act on the worker while it goes
      // in.
      StopAllRoutines();
      _isBusy = false;
      _delivering = StartRoutine(DelayDeliverResource());
    }
  }
  if (o.CompareTag(tags::Factory)) {
    if (_currentState == WorkerState::DeliverToFactory && _deliveredBox) DeliverResToBox();
  }
}

void AntWorker::DeliverResToBox() {
  _isHolding = true;
  ShowPiece(true);
  SetState(WorkerState::DeliverToFactory);
}

// --- collecting -------------------------------------------------------------------------

engine::Routine AntWorker::DelayCollectResource() {
  if (_agent) _agent->SetStopped(true);
  _isBusy = true;
  float remaining = _pickupDuration;
  while (remaining > 0.0f) {
    remaining -= engine::Time::GetDeltaTime();
    // A target that is gone ends the wait early; PickupResource then looks for another, unless a
    // unit is already held.
    if (!_resource) break;
    co_await engine::NextFrame();
  }
  PickupResource();
  _isBusy = false;
}

void AntWorker::PickupResource() {
  if (AntResource* resource = _resource.Get()) {
    // Another worker may have taken the last unit in this same frame: Pickup then returns false
    // and the worker goes back with nothing.
    _isHolding = resource->Pickup(_resourceId);
    ShowPiece(_isHolding);
    SetState(WorkerState::ReturnToHole);
  } else if (!_isHolding) {
    GotoClosestResource();
  }
}

// --- the hole -------------------------------------------------------------------------------

engine::Routine AntWorker::DelayDeliverResource() {
  // EnterHole raises _isBusy and drops it a frame later; the wait below follows that flag, so the
  // deposit comes after the worker is inside.
  StartRoutine(EnterHole());
  co_await engine::Until([this] { return !_isBusy; });
  // One unit per trip: the store takes it once, and the worker lets go of it then.
  co_await engine::Until([this] {
    if (!_isHolding) return true;
    // A refused deposit keeps the unit and is tried again at the next check.
    if (!_hole || !_hole->DeliverResource(_resourceId)) return false;
    _isHolding = false;
    ShowPiece(false);
    return true;
  });
  co_await engine::Until([this] { return _hole && _hole->IsResourcesInRange(); });
  DeliverResource();
}

void AntWorker::DeliverResource() {
  _isHolding = false;
  ShowPiece(false);
  AntResourceManager* manager = AntResourceManager::Instance();
  AntResource* closest = manager ? manager->GetClosestResource(GetTransform().GetPosition()) : nullptr;
  // Nothing reachable after all: stay in the hole; the next contact with it tries again.
  if (!closest) return;
  AimAtResource(closest);
  // SetState enables the agent here, but ExitHole turns it off again until the worker is detached
  // from the hole.
  SetState(WorkerState::PickupResource);
  StartRoutine(DelayExitHole());
}

engine::Routine AntWorker::EnterHole() {
  _isBusy = true;
  SetAgentEnable(false);
  // As a child of the hole the worker moves along with it, with the agent off so that it does not
  // steer as well.
  if (_hole) GetTransform().SetParent(&_hole->GetTransform(), true);
  co_await engine::NextFrame();
  _isBusy = false;
  _isInHole = true;
  if (_graphic) _graphic->SetActive(_hole && _hole->IsResourcesInRange());
}

engine::Routine AntWorker::DelayExitHole() {
  StartRoutine(ExitHole());
  co_await engine::Until([this] { return !_isBusy; });
  // The agent was switched off after SetState gave it the destination, so it is given once more.
  if (_agent && _agent->IsActiveAndEnabled()) _agent->SetDestination(_targetPos);
}

engine::Routine AntWorker::ExitHole() {
  if (_graphic) _graphic->SetActive(true);
  _isBusy = true;
  SetAgentEnable(false);
  co_await engine::NextFrame();
  GetTransform().SetParent(nullptr, true);
  _isBusy = false;
  _isInHole = false;
  SetAgentEnable(true);
}
