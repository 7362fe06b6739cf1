#pragma once
// A queen of the colony (the player's or a hatched worker queen). It owns bees,
// carries a load of pieces, and whatever its seeking sphere touches becomes a
// target; a release divides the bees in hand over the targets and sends them out
// in waves.
#include <vector>

#include "engine/animation/AnimationController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "game/modes/bee/colony/ContactCount.h"

class BaseResource;
class FollowTarget;
class StorageBox;
namespace Thistlebay::UI {
class WorkerUI;
}

class BaseWorker : public engine::ComponentOf<BaseWorker> {
 public:
  enum class WorkerType { Worker = 0, Player = 1 };
  enum class WorkerState { Idle = 0, ToGatheringPoint = 1, Gathering = 2, ToStorage = 3, DeliverToStorage = 4 };

  WorkerType _workerType = WorkerType::Worker;
  float _seekingRadius = 3.0f;
  engine::Ref<engine::Transform> _workerTrasnform;  // body point: bees fly back here
  bool isOnResourceRadius = false;
  bool isOnHouseRadius = false;
  WorkerState _state = WorkerState::Idle;
  int currentResAmount = 0;
  int resAmountCapacity = 30;
  float _spawnSpeed = 0.8f;
  std::vector<engine::Ref<FollowTarget>> bees;  // out and not yet taken back
  engine::Ref<engine::Transform> targetResource;
  std::vector<engine::Ref<BaseResource>> targetResources;  // in the order they came into range
  engine::Ref<StorageBox> _storage;
  bool isRelease = false;
  int workerCount = 0;         // bees owned in all
  int currentWorkerCount = 0;  // bees in hand
  engine::Ref<engine::SpriteRenderer> _radiusRingObj;
  engine::Ref<engine::AnimationController> _anim;
  bool isMoving = false;
  bool isInAction = false;
  float _animSpeed = 1.0f;
  engine::Ref<Thistlebay::UI::WorkerUI> _workerUI;
  engine::RoutineHandle rBee;
  bool isReach = false;
  bool isDeliver = false;
  engine::RoutineHandle _deliverCoroutine;
  bool isReSplit = false;
  std::vector<int> amountGroup;  // bees still to send, one entry per target

  bool IsPlayer() const { return _workerType == WorkerType::Player; }
  bool IsIdle() const { return _state == WorkerState::Idle; }
  bool IsToGatheringPoint() const { return _state == WorkerState::ToGatheringPoint; }
  bool IsGathering() const { return _state == WorkerState::Gathering; }
  bool IsToStorage() const { return _state == WorkerState::ToStorage; }
  bool IsDeliverToStorage() const { return _state == WorkerState::DeliverToStorage; }
  bool IsMaxCapacity() const { return currentResAmount >= resAmountCapacity; }
  bool IsHasResource() const { return currentResAmount > 0; }
  int LeftCapacity() const { return resAmountCapacity - currentResAmount; }
  bool IsStorageInRange() const;
  bool IsAnyTargetAvailable() const { return !targetResources.empty(); }
  int CurrentResourceCount() const { return currentResAmount; }
  WorkerState state() const { return _state; }
  float GetSeekingRadius() const { return _seekingRadius; }
  float GetSpawnSpeed() const { return _spawnSpeed; }

  void SetState(WorkerState state) { _state = state; }
  void SetSpawnSpeed(float speed) { _spawnSpeed = speed; }
  // Bees in hand += amount (negative hands one out), then the label shows it.
  void SetWorkerCountTMP(int amount);
  // Pieces carried += amount, then the label shows (amount, capacity). Unclamped.
  void AddResource(int amount);
  void RemoveUnit(FollowTarget* unit);
  // Takes a finished target out of play and destroys `obj` (or the resource's object).
  void RemoveResource(BaseResource* resource, engine::SceneObject* obj = nullptr);

  // The number of bees the split would send to each target right now.
  std::vector<int> PlanSplit() const;
  // Pieces on their way to the queen: bees out to sources, or back with a piece.
  int PiecesComing() const;
  // Room in the load for one more piece from a source, counting those on their way.
  bool HasRoomForAnotherPiece() const { return currentResAmount + PiecesComing() < resAmountCapacity; }

 protected:
  void OnFirstActive() override;
  virtual void Initilize();
  void OnFrame() override;
  virtual void UpdateAnimation();
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerLeave(engine::Collider& other) override;

  void ReleaseUnits();
  void StopRelease();
  engine::Routine OnReleaseUnit();
  engine::Routine ReleaseBee();
  void SplitGroup();

  engine::SphereCollider* seekingCollider();
  FollowTarget* _workerPrefab() const;
  // Drops every target entry whose object is gone.
  void PruneTargets();
  // Touches of `other` after this event (enter +1, leave -1): a target is counted
  // once however many of the queen's colliders touch it, so only the first touch
  // adds it and only the last leave takes it away.
  int CountContact(engine::Collider& other, int delta);

 private:
  void SendBee(BaseResource& target);

  engine::Ref<engine::SphereCollider> _seekingCollider;
  ContactCount _contacts;
};
