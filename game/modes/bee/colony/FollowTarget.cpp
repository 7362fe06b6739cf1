#include "game/modes/bee/colony/FollowTarget.h"

#include <cmath>

#include "engine/math/Math.h"
#include "engine/runtime/Time.h"
#include "engine/scene/World.h"
#include "game/core/AnimParams.h"
#include "game/core/PlayEvents.h"
#include "game/core/Tags.h"
#include "game/modes/bee/colony/BaseWorker.h"
#include "game/truck/BaseDeliveredBox.h"
#include "game/truck/BaseResource.h"

namespace {
// A box that takes a bee's piece sends the bee home with nothing in hand.
[[maybe_unused]] const bool kJoinedBoxes = [] {
  BaseDeliveredBox::onBeeDelivered.Add([](FollowTarget& unit) {
    unit.ReturnToQueen(false);
    unit.DeliverToStorage();
  });
  return true;
}();
}  // namespace

namespace {
// Re-planning a path costs a search: only when the target moved this far.
constexpr float kRepathDistance = 0.3f;
}  // namespace

BaseWorker* FollowTarget::GetOwner() const { return _owner.Get(); }

void FollowTarget::SetOwner(BaseWorker* worker) { _owner = worker; }

bool FollowTarget::IsCarryingTo(const BaseResource& box) const {
  return isHasResource && !isReturning && targetResource.Get() == &box &&
         (IsToResource() || IsToStorage() || IsToNet());
}

bool FollowTarget::CanTakePiece() const {
  return IsToResource() && engine::Time::GetTimeAsDouble() - _tripStart >= kMinTripTime;
}

void FollowTarget::SetOut() {
  _state = UnitState::ToResource;
  _tripStart = engine::Time::GetTimeAsDouble();
}

void FollowTarget::ShowPiece(bool on) {
  if (_resourcePieceObj) _resourcePieceObj->SetActive(on);
}

void FollowTarget::OnFirstActive() {
  // A bee sent to a net works it in the net states.
  const bool net = targetResource && targetResource->BaseResourceType == BaseResourceType::Net;
  if (net)
    _state = UnitState::ToNet;
  else
    SetOut();
}

void FollowTarget::ReturnToQueen(bool isGetResource) {
  if (_owner && _owner->_workerTrasnform)
    _target = _owner->_workerTrasnform;
  else if (_owner)
    _target = &_owner->GetTransform();
  else
    _target = _queenTransform;
  isHasResource = isGetResource;
  ShowPiece(isGetResource);
  if (_walkParticle) _walkParticle->SetActive(true);
  isReturning = true;
}

void FollowTarget::ReturnWithResource() {
  _state = UnitState::ReturnWithResource;
  ReturnToQueen(true);
}

void FollowTarget::DeliverToStorage() { _state = UnitState::ReturnFromStorage; }

void FollowTarget::Absorb() {
  if (_owner) {
    _owner->SetWorkerCountTMP(1);
    _owner->RemoveUnit(this);
  }
  // Taken back, it is no queen's bee for the rest of the frame: the stay report of
  // the step whose enter report took it in must not count it in a second time.
  _owner = nullptr;
  engine::Destroy(GetSceneObject());
}

void FollowTarget::DeliverResourceToWorker() {
  if (!_owner || _owner->IsMaxCapacity()) return;  // keeps the piece and waits at the queen
  ShowPiece(false);
  isHasResource = false;
  isReturning = false;
  _owner->AddResource(1);
  PlayEvents::Raise(PlayEvent::BeeBack, _owner.Get());
  // Out again for the next piece only while the queen has room for it; else the bee
  // comes back into her hand, ready for a box, instead of waiting at her with a piece.
  if (!targetResource || !_owner->HasRoomForAnotherPiece()) {
    Absorb();
    return;
  }
  _target = &targetResource->GetTransform();
  SetOut();
}

void FollowTarget::ReturnFromStorage() {
  if (targetResource && _owner && _owner->currentResAmount >= 1) {
    ShowPiece(true);
    isHasResource = true;
    _owner->AddResource(-1);
    isReturning = false;
    _target = &targetResource->GetTransform();
    _state = UnitState::ToStorage;
    return;
  }
  Absorb();
}

void FollowTarget::ReturnFromNet() {
  if (targetResource && _owner && _owner->currentResAmount >= 1) {
    ShowPiece(true);
    isHasResource = true;
    _owner->AddResource(-1);
    isReturning = false;
    _target = &targetResource->GetTransform();
    _state = UnitState::ToNet;
    return;
  }
  Absorb();
}

void FollowTarget::ReturnWithNoResource() { Absorb(); }

void FollowTarget::OnFrame() {
  // An ownerless bee (the earlier queen controller's) is steered by its controller.
  if (_owner && !targetResource && !isReturning) ReturnToQueen(false);
  if (!_target) return;
  const engine::Vec3 target = _target->GetPosition();
  if (_agent && engine::math::Distance(target, _lastDestination) > kRepathDistance) {
    if (_agent->SetDestination(target)) _lastDestination = target;
  }
  FaceTarget(target);
  if (_anim) {
    // Written only when it changes: a thousand bees set the same values every frame.
    const int animState = _agent && _agent->IsStopped() ? 1 : 2;
    if (animState != _animState) {
      _anim->SetSpeed(1.5f);
      _anim->SetInteger(anim_params::AnimationState, animState);
      _animState = animState;
    }
  }
}

void FollowTarget::FaceTarget(const engine::Vec3& target) {
  const engine::Vec3 own = GetTransform().GetPosition();
  const engine::Vec3 d(target.x - own.x, 0.0f, target.z - own.z);
  const float len2 = glm::dot(d, d);
  if (len2 <= 0.0f) return;
  // A turn about +Y only, from the half-angle identities: a thousand bees face their
  // targets every frame, and the general look basis costs several times as much.
  const float inv = 1.0f / std::sqrt(len2);
  const float c = d.z * inv, s = d.x * inv;  // cosine and sine of the turn from +Z
  engine::Quat look;
  if (c > -0.5f) {
    const float w = std::sqrt(0.5f * (1.0f + c));
    look = engine::Quat(w, 0.0f, 0.5f * s / w, 0.0f);
  } else {
    const float y = std::copysign(std::sqrt(0.5f * (1.0f - c)), s);
    look = engine::Quat(0.5f * s / y, 0.0f, y, 0.0f);
  }
  const engine::Quat now = GetTransform().GetRotation();
  if (std::abs(glm::dot(now, look)) > 0.999999f) return;  // already facing it: the body need not move
  // A full-speed turn is the look itself; the blend would only round it.
  GetTransform().SetRotation(_lookAtSpeed >= 1.0f ? look : engine::math::Slerp(now, look, _lookAtSpeed));
}

void FollowTarget::OnTriggerStay(engine::Collider& other) {
  const engine::SceneObject& o = other.GetSceneObject();
  if (o.CompareTag(tags::QueenDeliveryBox)) {
    if ((IsToResource() || IsToStorage() || IsToNet()) && !targetResource) _state = UnitState::ReturnWithNoResource;
    return;
  }
  // The hand-over at a box: once per piece, while the bee that targets the box and
  // carries a piece for it is inside the box's volume. A full storage box takes
  // nothing yet; the bee waits there and hands over as soon as there is room.
  if (!targetResource || &o != &targetResource->GetSceneObject()) return;
  auto* box = dynamic_cast<BaseDeliveredBox*>(targetResource.Get());
  if (box && IsCarryingTo(*box)) box->OnDeliver(*this);
}
