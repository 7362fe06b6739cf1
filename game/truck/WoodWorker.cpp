/*
 * Runs one worker figure between the truck and its targets as a small state machine. SetState
 * alone changes the state, and it sets destination, speed and parent along with it. OnFrame
 * watches for lost targets and for standing still, while trigger contacts start the timed parts, a
 * hit on a node or a hand-in at the truck, which share the one handle _interating. A worker riding
 * in the truck is hidden and attached to it, and shows again when it leaves the WorkerDisable
 * volume towards a target. _isBusy holds off new decisions during a hit.
 */
#include "game/truck/WoodWorker.h"

#include "engine/animation/AnimationController.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "game/core/AnimParams.h"
#include "game/core/Tags.h"
#include "game/truck/ResourceHolder.h"
#include "game/truck/WoodCollectorSpawner.h"
#include "game/tuning/DataSettings.h"
#include "game/wallet/Currency.h"
#include "game/wallet/CurrencyIds.h"

using engine::Vec3;

namespace {
// How close a worker must come to a target for the target to count as reached.
constexpr float kReachDistance = 1.5f;

WoodCollectorSpawner* Spawner() { return WoodCollectorSpawner::Instance(); }

// The node whose "ResourceObj" volume this is: on its parent or further up.
ResourceHolder* parentNode(const engine::SceneObject& volume) {
  engine::Transform* parent = volume.GetTransform().GetParent();
  return parent ? parent->GetSceneObject().GetComponentInParent<ResourceHolder>(true) : nullptr;
}
}  // namespace

// The plain interface pointer cannot tell when its object is gone, so _targetGuard follows the
// object itself. Read the target through here, or a destroyed node could be used.
Iinteractable* WoodWorker::TargetInteractable() const { return _targetGuard.IsAlive() ? _targetInteractable : nullptr; }

void WoodWorker::SetTargetInteractable(Iinteractable* target) {
  _targetInteractable = target;
  // The cast goes sideways from the interface to the engine object behind it. A null target casts
  // to null, so passing null clears the target.
  _targetGuard = engine::RefBase(dynamic_cast<const engine::Object*>(target));
}

bool WoodWorker::GraphicShown() const { return _workerGraphic && _workerGraphic->IsActiveSelf(); }

void WoodWorker::ShowPiece(bool on) const {
  if (_resourcePiece) _resourcePiece->SetActive(on);
}

// --- start --------------------------------------------------------------------------

void WoodWorker::OnFirstActive() {
  _anim = GetComponent<engine::AnimationController>();
  _agent = GetComponent<engine::NavAgent>();
  if (_agent) {
    _agent->SetSpeed(DataSettings::InForce().workerMoveSpeed);
    // Each walk to a target goes back to this speed, as the way home may have changed it. The
    // agent is set up before the first target is chosen because SetState uses it.
    initSpeed = _agent->GetSpeed();
  }
  GotoClosestResource();
}

// --- states -------------------------------------------------------------------------

void WoodWorker::SetState(WorkerState state, WoodWorkerTargetType type, const Vec3& targetPos,
                          engine::SceneObject* targetObj) {
  WoodCollectorSpawner* spawner = Spawner();
  if (state == WorkerState::ReturnToSpawner) {
    // Riding in the truck: nothing to return from.
    if (!GraphicShown()) return;
    _targetObject = nullptr;
    _currentTargetType = type;
    _currentState = WorkerState::ReturnToSpawner;
    _isBusy = false;
    _targetPos = spawner ? spawner->GetReturnPosition() : GetTransform().GetPosition();
    // Only an empty-handed worker changes to returnSpeed; one with a piece keeps its speed, so
    // _isHolding must be up to date before this call.
    if (!_isHolding && _agent) _agent->SetSpeed(returnSpeed());
    // Detached, or the moving truck would carry the walker along.
    GetTransform().SetParent(nullptr);
    if (_agent) _agent->SetStopped(false);
  } else {
    _currentTargetType = type;
    _currentState = state;
    if (state == WorkerState::GoingToTarget) {
      if (!GraphicShown() && spawner) GetTransform().SetPosition(spawner->GetTransform().GetPosition());
      _targetPos = targetPos;
      if (_agent) _agent->SetSpeed(initSpeed);
      _targetObject = targetObj;
      GetTransform().SetParent(nullptr);
      if (_agent) _agent->SetStopped(false);
    } else {
      _targetObject = nullptr;
      _targetPos = GetTransform().GetPosition();
      if (_agent) _agent->SetStopped(true);
    }
  }
  // Shared by the branches above, and it releases the agent even after Idle stopped it. A caller
  // that wants the agent to stand must stop it after SetState, as the WorkerDisable contact does.
  if (_agent) {
    _agent->SetEnabled(true);
    _agent->SetDestination(_targetPos);
    _agent->SetStopped(false);
  }
}

// A suitable drop goes before a node, though the node drawn is stored as the target either way.
// With neither, the worker turns back, which changes nothing for one riding in the truck.
void WoodWorker::GotoClosestResource() {
  WoodCollectorSpawner* spawner = Spawner();
  if (!spawner) return;
  const Vec3 own = GetTransform().GetPosition();
  ResourceHolder* node = spawner->GetClosestResource(own);
  SetTargetInteractable(node);
  engine::SceneObject* drop = spawner->GetNearestDrop(own);
  if (spawner->IsDropNearby() && drop)
    SetState(WorkerState::GoingToTarget, WoodWorkerTargetType::Resource, drop->GetTransform().GetPosition(), drop);
  else if (node)
    SetState(WorkerState::GoingToTarget, WoodWorkerTargetType::Resource, node->GetInteractPosition(),
             &node->GetSceneObject());
  else
    SetState(WorkerState::ReturnToSpawner, WoodWorkerTargetType::Spawner);
}

// True means the worker took the piece. It refuses when its hands are full, when it is not on the
// way to a target, and in mid-hit. The currency is set first because it chooses the piece that
// ShowPiece turns on.
bool WoodWorker::OnPickDrop(engine::SceneObject&, Currency* currency) {
  if (_isHolding || _currentState != WorkerState::GoingToTarget || _isBusy) return false;
  SetResPiece(currency);
  _isHolding = true;
  ShowPiece(true);
  SetState(WorkerState::ReturnToSpawner, WoodWorkerTargetType::Spawner);
  return true;
}

void WoodWorker::SetResPiece(Currency* currency) {
  _holdingCurrency = currency;
  if (!currency) return;
  if (currency->ID() == currency_ids::Wood)
    _resourcePiece = _woodResPiece;
  else if (currency->ID() == currency_ids::Rock)
    _resourcePiece = _rockResPiece;
  else
    engine::Log::Warning("Missing currency");
}

// --- every frame ------------------------------------------------------------------------

void WoodWorker::OnFrame() {
  if (!_agent || !_agent->IsActiveAndEnabled()) {
    AnimationStep();
    return;
  }
  WoodCollectorSpawner* spawner = Spawner();
  const bool full = spawner && spawner->IsFullCapacity();

  // Standing frames add up until they exceed _maxIdleTimer, and then the worker chooses anew. The
  // early return skips the target tests below while it stands.
  if (_currentState == WorkerState::GoingToTarget && _agent->GetVelocity() == Vec3(0.0f) && !_isBusy) {
    _idleTimer += engine::Time::GetDeltaTime();
    if (_idleTimer > _maxIdleTimer) {
      _idleTimer = 0.0f;
      if (_isHolding || full)
        SetState(WorkerState::ReturnToSpawner, WoodWorkerTargetType::Spawner);
      else
        GotoClosestResource();
    }
    AnimationStep();
    return;
  }

  switch (_currentState) {
    case WorkerState::Idle:
      // With room on the truck the worker asks for a target on every frame. If there is none, a
      // rider stays Idle, since SetState ignores its return, and it asks again next frame.
      if (!full) {
        if (spawner) _agent->SetDestination(spawner->GetReturnPosition());
        GotoClosestResource();
        AnimationStep();
        return;
      }
      break;
    case WorkerState::GoingToTarget:
      if (_isBusy) break;
      if (Iinteractable* target = TargetInteractable()) {
        if (!target->CheckValidaty() || !target->IsAvailable())
          SetState(WorkerState::ReturnToSpawner, WoodWorkerTargetType::Spawner);
        if (_targetObject &&
            engine::math::Distance(GetTransform().GetPosition(), _targetObject->GetTransform().GetPosition()) <
                kReachDistance &&
            !_targetObject->IsActiveInHierarchy())
          SetState(WorkerState::ReturnToSpawner, WoodWorkerTargetType::Spawner);
      } else {
        // With no live interactable the goal is a drop or a stored position. Coming within 1.5
        // units while still in this state means no piece was picked up, so the trip ends.
        const Vec3 goal = _targetObject ? _targetObject->GetTransform().GetPosition() : _targetPos;
        if (engine::math::Distance(GetTransform().GetPosition(), goal) < kReachDistance)
          SetState(WorkerState::ReturnToSpawner, WoodWorkerTargetType::Spawner);
      }
      AnimationStep();
      return;
    case WorkerState::ReturnToSpawner:
      // The truck keeps moving; follow it.
      if (spawner) _agent->SetDestination(spawner->GetReturnPosition());
      AnimationStep();
      return;
  }

  // Reached by an Idle worker at a full truck and by a busy one; the other cases have returned. A
  // piece that no longer fits is given up.
  if (_isHolding && full) {
    _isHolding = false;
    ShowPiece(false);
    SetState(WorkerState::ReturnToSpawner, WoodWorkerTargetType::Spawner);
  }
  AnimationStep();
}

void WoodWorker::AnimationStep() {
  if (_anim && _agent) _anim->SetFloat(anim_params::Velocity, glm::length(_agent->GetVelocity()));
}

// --- contacts -----------------------------------------------------------------------------

void WoodWorker::StopInteracting() {
  if (_interating) StopRoutine(_interating);
  _interating.Reset();
  _hitWaiting = false;
}

void WoodWorker::OnTriggerEnter(engine::Collider& other) {
  if (other.GetSceneObject().CompareTag(tags::House) && _currentState == WorkerState::ReturnToSpawner &&
      _currentTargetType == WoodWorkerTargetType::Spawner) {
    // Also done with empty hands: the wait then ends without a delivery, and DeliveredResource
    // chooses the next state.
    StopInteracting();
    _interating = StartRoutine(DelayDeliverResource());
  }
}

void WoodWorker::OnTriggerStay(engine::Collider& other) {
  const engine::SceneObject& o = other.GetSceneObject();
  // Turned back while already inside the truck's volume (it hit a node from there):
  // its enter came before the turn, so the hand-in starts on the contact instead,
  // or the worker would wait at the truck for good.
  if (o.CompareTag(tags::House) && _currentState == WorkerState::ReturnToSpawner &&
      _currentTargetType == WoodWorkerTargetType::Spawner && _isHolding && !_interating)
    _interating = StartRoutine(DelayDeliverResource());
  if (o.CompareTag(tags::ResourceObj)) {
    ResourceHolder* node = parentNode(o);
    Iinteractable* target = TargetInteractable();
    // Names are compared, not objects, so another live node with the target's name will do; with
    // no target, the name does not matter.
    if (node && node->IsAlive() && node->IsAvailable() && (!target || target->GetName() == node->GetName()) &&
        _currentState == WorkerState::GoingToTarget && _currentTargetType == WoodWorkerTargetType::Resource) {
      // Contact repeats this while it lasts. Once the node dies the test above fails, so contact
      // with it no longer restarts the hit and its last 0.55 s can run out.
      if (_interating && _hitWaiting && _hitNode == node) {
        // The same hit, restarted: its first step again, without a new routine.
        BeginHit(*node);
      } else {
        StopInteracting();
        _interating = StartRoutine(DelayInteractWithTarget(engine::Ref<ResourceHolder>(node)));
      }
    }
  }
  if (o.CompareTag(tags::WorkerDisable) && GraphicShown()) {
    WoodCollectorSpawner* spawner = Spawner();
    // At a full truck the piece is given up. With room left _isHolding stays set though the piece
    // is hidden, so a hand-in under way can still deliver it.
    if (spawner && spawner->IsFullCapacity()) {
      StopInteracting();
      _isHolding = false;
    }
    SetTargetInteractable(nullptr);
    ShowPiece(false);
    if (spawner) GetTransform().SetParent(&spawner->GetTransform());
    if (_workerGraphic) _workerGraphic->SetActive(false);
    SetState(WorkerState::Idle, WoodWorkerTargetType::None);
    if (_agent) _agent->SetStopped(true);
    _isBusy = false;
  }
}

void WoodWorker::OnTriggerLeave(engine::Collider& other) {
  const engine::SceneObject& o = other.GetSceneObject();
  if (o.CompareTag(tags::WorkerDisable) && _currentState == WorkerState::GoingToTarget) {
    if (_workerGraphic) _workerGraphic->SetActive(true);
    if (_agent) _agent->SetStopped(false);
    _isHolding = false;
    _isBusy = false;
  }
  if (o.CompareTag(tags::ResourceObj) && currentRes) {
    ResourceHolder* left = parentNode(o);
    currentRes->UnregisterInteract(*this);
    // Pushed off a live node in mid-hit: the hit would wait for its death for good,
    // with the worker stopped and busy. It walks back to its node instead.
    if (_isBusy && left == currentRes.Get() && currentRes->IsAlive() && _interating) {
      // A stopped routine does not reach its own ending, so the busy flag and the animation are
      // cleared here, and the agent is released.
      StopInteracting();
      _isBusy = false;
      if (_anim) _anim->SetBool(anim_params::Interact, false);
      if (_agent) _agent->SetStopped(false);
    }
  }
}

// --- hitting --------------------------------------------------------------------------------

void WoodWorker::BeginHit(ResourceHolder& interactable) {
  if (_agent) _agent->SetStopped(true);
  _isBusy = true;
  interactable.RegisterInteract(*this);
  currentRes = &interactable;
  // Set once per hit: it is asked again on every step of the contact.
  if (_anim && !_anim->GetBool(anim_params::Interact)) _anim->SetBool(anim_params::Interact, true);
}

// The node comes as a Ref held by the routine itself, because it can be destroyed during the
// waits; it is tested again after each one.
engine::Routine WoodWorker::DelayInteractWithTarget(engine::Ref<ResourceHolder> interactable) {
  BeginHit(*interactable);
  _hitNode = interactable;
  _hitWaiting = true;
  while (interactable && interactable->IsAlive() && interactable->IsAvailable()) co_await engine::NextFrame{};
  _hitWaiting = false;

  if (_anim) _anim->SetBool(anim_params::Interact, false);
  co_await engine::Seconds(0.55f);

  if (interactable) InteractWithTarget(*interactable);
  if (interactable) interactable->UnregisterInteract(*this);
  // Needed when Interact refused: InteractWithTarget then returns early, and a worker left busy
  // would not pass the standing test in OnFrame.
  _isBusy = false;
}

void WoodWorker::InteractWithTarget(ResourceHolder& interactable) {
  if (_currentTargetType != WoodWorkerTargetType::Resource || !interactable.Interact(*this)) return;
  _isBusy = false;
  // A worker left standing picks a new target at its next standing-still test.
  _idleTimer = _maxIdleTimer;
  WoodCollectorSpawner* spawner = Spawner();
  engine::SceneObject* drop = spawner ? spawner->GetNearestDrop(GetTransform().GetPosition()) : nullptr;
  if (spawner && spawner->IsDropNearby() && drop)
    SetState(WorkerState::GoingToTarget, WoodWorkerTargetType::Resource, drop->GetTransform().GetPosition(), drop);
  else
    SetState(WorkerState::ReturnToSpawner, WoodWorkerTargetType::Spawner);
}

// --- delivering ------------------------------------------------------------------------------

engine::Routine WoodWorker::DelayDeliverResource() {
  // One delivery attempt per frame until the truck takes the piece (or it is lost).
  co_await engine::Until([this] {
    WoodCollectorSpawner* spawner = Spawner();
    // Asked first, so a piece given up meanwhile, for instance on boarding a full truck, ends the
    // wait.
    if (!_isHolding) return true;
    if (!spawner) return false;
    // The piece's own currency when it came from a drop; a bare id is resolved by the truck.
    if (_holdingCurrency && _holdingCurrency->ID() == _holdingId) return spawner->Deliver(*_holdingCurrency);
    return spawner->Deliver(_holdingId);
  });
  DeliveredResource();
}

// The hands are emptied before SetState, so a visible worker at a full truck walks off at
// returnSpeed, detached again. Otherwise it goes Idle, still attached, and OnFrame looks for its
// next target.
void WoodWorker::DeliveredResource() {
  WoodCollectorSpawner* spawner = Spawner();
  if (spawner) GetTransform().SetParent(&spawner->GetTransform());
  _isHolding = false;
  ShowPiece(false);
  if (spawner && spawner->IsFullCapacity())
    SetState(WorkerState::ReturnToSpawner, WoodWorkerTargetType::Spawner);
  else
    SetState(WorkerState::Idle, WoodWorkerTargetType::None);
}
