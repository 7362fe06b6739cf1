#pragma once
// The earlier, self-contained queen controller with its own resource class. It
// steers like the player's queen, releases by itself when it stands still with a
// target in range, and drives its own bees: they have no owner queen, so the
// controller takes their pieces and takes them back when they come home.
#include <vector>

#include "engine/animation/AnimationController.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/TextLabel.h"
#include "game/modes/bee/colony/ContactCount.h"

class FollowTarget;
class ResourceObj;

class SpiderController : public engine::ComponentOf<SpiderController> {
 public:
  static SpiderController* Instance() { return _instance.Get(); }
  // A bee this close to its target or to the queen has arrived.
  static constexpr float kReach = 1.2f;

  engine::Ref<engine::SceneObject> _camControl;  // not used
  engine::Ref<engine::Transform> _queenTransform;
  bool isOnResourceRadius = false;
  bool isOnHouseRadius = false;
  std::vector<engine::Ref<FollowTarget>> bees;
  engine::Ref<engine::Transform> targetResource;
  std::vector<engine::Ref<ResourceObj>> targetResources;
  bool isRelease = false;
  engine::Ref<FollowTarget> workerPrefab;
  int workerCount = 0;
  int currentWorkerCount = 0;
  int currentResourceCount = 0;
  engine::Ref<engine::TextLabel> _workerCountTMP;
  engine::Ref<engine::TextLabel> _resourceCountTMP;
  engine::Ref<engine::SpriteRenderer> _radiusRingObj;
  float _moveSpeed = 6.0f;
  float _lookAtSpeed = 1.0f;
  engine::Ref<engine::Joystick> _variableJoystick;
  engine::Ref<engine::CharacterController> _characterController;
  engine::Ref<engine::PhysicsBody> _rb;
  engine::Ref<engine::AnimationController> _anim;
  bool isMoving = false;
  bool isInAction = false;
  engine::RoutineHandle rBee;
  bool isReSplit = false;
  std::vector<int> amountGroup;
  bool isReturning = false;

  int CurrentResourceCount() const { return currentResourceCount; }
  engine::Transform* GetQueenTransform() const { return _queenTransform.Get(); }
  // Bees out in the world, whether or not the release list still holds them.
  int FlyingCount() const;

  void SetWorkerCountTMP(int amount);
  void AddResource(int amount);
  void RemoveResource(ResourceObj* resourceObj);
  void BeesReturn();
  void SwitchCam(engine::Transform* target) { (void)target; }

 protected:
  void OnCreate() override;
  void OnFirstActive() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerLeave(engine::Collider& other) override;

 private:
  void Release();
  void SplitGroup();
  engine::Routine ReleaseBee();
  void SteerBees();
  void UpdateAnimation();
  int CountContact(engine::Collider& other, int delta);
  engine::Vec3 Home() const;

  ContactCount _contacts;
  // Every bee out, with the resource it was sent to (the release list is emptied
  // at each release, but the bees still have to come home).
  struct Flight {
    engine::Ref<FollowTarget> bee;
    engine::Ref<ResourceObj> target;
  };
  std::vector<Flight> _flights;
  static inline engine::Ref<SpiderController> _instance;
};
