#pragma once
// A worker figure of the truck: steps out to a node in reach, hits it until it
// breaks, picks up one dropped piece, carries it back and hands it to the truck.
// A three-state machine run every frame plus reactions to the volumes it touches.
#include <string>

#include "engine/math/Math.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/truck/WoodWorkerTargetType.h"

namespace engine {
class AnimationController;
class Collider;
class NavAgent;
}  // namespace engine
class Currency;
class Iinteractable;
class ResourceHolder;

class WoodWorker : public engine::ComponentOf<WoodWorker> {
 public:
  enum class WorkerState { Idle = 0, GoingToTarget = 1, ReturnToSpawner = 2 };

  // --- set on the template ---
  engine::Ref<engine::SceneObject> _resourcePiece;  // one of the next two, while carried
  engine::Ref<engine::SceneObject> _woodResPiece;
  engine::Ref<engine::SceneObject> _rockResPiece;
  engine::Ref<engine::SceneObject> _workerGraphic;  // hidden while riding in the truck
  engine::Ref<engine::AnimationController> _anim;
  engine::Ref<engine::NavAgent> _agent;
  float initSpeed = 0.0f;
  WoodWorkerTargetType _currentTargetType = WoodWorkerTargetType::None;
  WorkerState _currentState = WorkerState::Idle;
  std::string _holdingId;
  Currency* _holdingCurrency = nullptr;  // the held piece's, taken from the drop with it
  bool _isHolding = false;
  bool _isBusy = false;
  engine::Vec3 _targetPos{0.0f};
  engine::Ref<engine::SceneObject> _targetObject;
  engine::RoutineHandle _interating;
  float _maxIdleTimer = 0.5f;
  float _idleTimer = 0.0f;
  engine::Ref<ResourceHolder> currentRes;

  // The node the worker was sent to, or null once it is gone.
  Iinteractable* TargetInteractable() const;
  void SetTargetInteractable(Iinteractable* target);
  // Out walking to a target (the truck counts such workers as working).
  bool IsVisible() const { return _currentState == WorkerState::GoingToTarget; }
  float returnSpeed() const { return initSpeed * 2.0f; }

  void SetState(WorkerState state, WoodWorkerTargetType type, const engine::Vec3& targetPos = engine::Vec3(0.0f),
                engine::SceneObject* targetObj = nullptr);
  // A dropped piece offers itself; true when the worker takes it.
  bool OnPickDrop(engine::SceneObject& other, Currency* currency);
  void GotoClosestResource();

 protected:
  void OnFirstActive() override;
  void OnFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerLeave(engine::Collider& other) override;

 private:
  void SetResPiece(Currency* currency);
  void AnimationStep();
  void StopInteracting();
  engine::Routine DelayInteractWithTarget(engine::Ref<ResourceHolder> interactable);
  void BeginHit(ResourceHolder& interactable);
  void InteractWithTarget(ResourceHolder& interactable);
  engine::Routine DelayDeliverResource();
  void DeliveredResource();
  void ShowPiece(bool on) const;
  bool GraphicShown() const;

  Iinteractable* _targetInteractable = nullptr;
  engine::RefBase _targetGuard;  // the object behind _targetInteractable
  // The node of the running hit while it waits for the node's death.
  engine::Ref<ResourceHolder> _hitNode;
  bool _hitWaiting = false;
};
