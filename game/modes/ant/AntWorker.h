#pragma once
// An ant of the hole: walks out to the nearest resource inside the hole's range,
// collects one unit, carries it back to the rim, goes into the hole, deposits the
// unit, waits there until something is in range again and comes out for the next.
#include <string>

#include "engine/math/Math.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class AnimationController;
class Collider;
class NavAgent;
}  // namespace engine
class AntResource;
class BaseDeliveredBox;
class HoleSpawner;

class AntWorker : public engine::ComponentOf<AntWorker> {
 public:
  // DeliverToFactory keeps its rules, but nothing leads into it: the mode registers
  // no delivery boxes and the hole's box range has no listener, so the path is shut.
  enum class WorkerState { PickupResource = 0, ReturnToHole = 1, DeliverToFactory = 2 };

  float _pickupDuration = 0.5f;                     // seconds spent collecting
  engine::Ref<engine::SceneObject> _resourcePiece;  // the carried unit, shown while holding
  engine::Ref<engine::AnimationController> _anim;   // may be empty
  engine::Ref<engine::SceneObject> _graphic;        // the body; hidden in the hole when nothing is in range
  engine::Ref<engine::NavAgent> _agent;             // taken from the own object when created
  WorkerState _currentState = WorkerState::PickupResource;
  engine::Ref<HoleSpawner> _hole;
  engine::Ref<AntResource> _resource;  // the target; may be gone by now
  engine::Ref<BaseDeliveredBox> _deliveredBox;
  engine::Vec3 _targetPos{0.0f};
  engine::Vec3 _resourcePickupPos{0.0f};
  std::string _resourceId;  // currency of the carried unit
  bool _isHolding = false;
  bool _isBusy = false;  // collecting or a hole step runs
  bool _isInHole = false;
  float _maxIdleTimer = 2.0f;
  float _idleTimer = 0.0f;

  void Setup(HoleSpawner* hole, AntResource* resource, const engine::Vec3& pickupPos, bool setPos);
  void SetState(WorkerState state);
  void SetAgentEnable(bool isEnabled);
  // A delivery box took the carried unit.
  void OnDeliveredToStorage();
  void GotoClosestResource();

  WorkerState CurrentState() const { return _currentState; }
  bool IsHolding() const { return _isHolding; }
  bool IsInHole() const { return _isInHole; }

  // The rim point is set as the destination only once it has moved this far from
  // the last one: a path query per returning worker per frame would buy nothing.
  static constexpr float kRimFollowTolerance = 0.05f;

 protected:
  void OnCreate() override;
  void OnFirstActive() override;
  void OnFrame() override;
  void OnTriggerStay(engine::Collider& other) override;

 private:
  engine::Routine DelayCollectResource();
  void PickupResource();
  engine::Routine DelayDeliverResource();
  void DeliverResource();
  engine::Routine EnterHole();
  engine::Routine DelayExitHole();
  engine::Routine ExitHole();
  void DeliverResToBox();
  // Step of the idle count; true when it fired.
  bool CountIdle();
  void UpdateAnimation();
  void ShowPiece(bool on) const;
  void AimAtResource(AntResource* resource);

  engine::RoutineHandle _delivering;
};
