#pragma once
// One bee: a small navigation agent sent out by a queen's release. It flies to its
// target, takes a piece there or drops one off, and flies back to its owner queen,
// where it hands the piece over and goes out again or is taken back in.
#include "engine/animation/AnimationController.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

class BaseResource;
class BaseWorker;

class FollowTarget : public engine::ComponentOf<FollowTarget> {
 public:
  enum class UnitState {
    Idle = 0,
    ToResource = 1,
    ReturnWithResource = 2,
    ToStorage = 3,
    ReturnFromStorage = 4,
    ToNet = 5,
    ReturnFromNet = 6,
    ReturnWithNoResource = 7
  };

  engine::Ref<engine::NavAgent> _agent;
  engine::Ref<engine::Transform> _target;
  float _lookAtSpeed = 1.0f;
  UnitState _state = UnitState::Idle;
  engine::Ref<engine::Transform> _queenTransform;  // home of a bee that has no owner queen
  bool isHasResource = false;
  engine::Ref<BaseResource> targetResource;
  engine::Ref<engine::AnimationController> _anim;
  engine::Ref<engine::SceneObject> _resourcePieceObj;
  engine::Ref<engine::SceneObject> _walkParticle;
  bool isReturning = false;

  bool IsIdle() const { return _state == UnitState::Idle; }
  bool IsToResource() const { return _state == UnitState::ToResource; }
  bool IsReturnWithResource() const { return _state == UnitState::ReturnWithResource; }
  bool IsToStorage() const { return _state == UnitState::ToStorage; }
  bool IsReturnFromStorage() const { return _state == UnitState::ReturnFromStorage; }
  bool IsToNet() const { return _state == UnitState::ToNet; }
  bool IsReturnFromNet() const { return _state == UnitState::ReturnFromNet; }
  bool IsReturnWithNoResource() const { return _state == UnitState::ReturnWithNoResource; }
  BaseWorker* GetOwner() const;
  UnitState state() const { return _state; }
  // Flying to `box` with a piece for it.
  bool IsCarryingTo(const BaseResource& box) const;
  // A trip to a source lasts at least this long: a bee whose queen hovers right
  // beside a source would otherwise take a piece and hand it over on every step.
  static constexpr double kMinTripTime = 0.35;
  // On its way to a source for long enough to take a piece there.
  bool CanTakePiece() const;

  void SetState(UnitState state) { _state = state; }
  void SetOwner(BaseWorker* worker);
  void ReturnToQueen(bool isGetResource);
  void ReturnWithResource();
  void DeliverToStorage();
  void DeliverResourceToWorker();
  void ReturnFromStorage();
  void ReturnFromNet();
  void ReturnWithNoResource();
  // Shows or hides the carried piece.
  void ShowPiece(bool on);

 protected:
  void OnFirstActive() override;
  void OnFrame() override;
  void OnTriggerStay(engine::Collider& other) override;

 private:
  // Back into the owner: one more bee in hand, this one gone.
  void Absorb();
  void FaceTarget(const engine::Vec3& target);

  void SetOut();

  engine::Ref<BaseWorker> _owner;
  engine::Vec3 _lastDestination{1e9f};
  double _tripStart = 0.0;  // when the bee last set out for a source
  int _animState = 0;       // the animation state last written
};
