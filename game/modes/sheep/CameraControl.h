#pragma once
// The herding camera: an idle view swinging on a dolly cart before the run, a
// view following the flock during it, a reward view once a gate opens and an
// end view on a second cart. The brain on the real camera blends between them.
#include "engine/math/Math.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/DollyCart.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/runtime/Object.h"
#include "engine/scene/SceneObject.h"
#include "game/core/MonoSingleton.h"

class CameraControl : public engine::ComponentOf<CameraControl, MonoSingleton<CameraControl>> {
 public:
  engine::Ref<engine::VirtualCamera> _mainFollow_VC;
  engine::Ref<engine::VirtualCamera> _reward_VC;
  engine::Ref<engine::VirtualCamera> _idle_VC;
  engine::Ref<engine::VirtualCamera> _end_VC;
  engine::Ref<engine::DollyCart> _idle_DollyCart;
  engine::Ref<engine::DollyCart> _end_DollyCart;
  engine::Ref<engine::CameraBrain> _cineBrain;  // the own brain
  engine::Ref<engine::SceneObject> _endGroup;   // end scenery
  engine::Ref<engine::Transform> _target;       // not used
  engine::Ref<engine::Transform> targetGroup;   // the followed group (the sheep)
  engine::Vec3 _offset{0.0f};                   // y and z are used
  engine::Vec3 velocity{0.0f};                  // smoothing state
  float SmoothTime = 0.15f;
  float _idleVel = 0.0f;                          // not used
  float _currentIdlePos = 0.0f;                   // not used
  engine::Ref<engine::Transform> cameraEndPoint;  // the follow stops short of it

  void StartFollow();
  void StartReward();
  void StartEndScreen();
  void SetEndPointPos();

 protected:
  void OnFirstActive() override;
  void OnDestroy() override;
  void OnPhysicsStep() override;

 private:
  static void Switch(const engine::Ref<engine::VirtualCamera>& camera, bool on);
  static bool IsActive(const engine::Ref<engine::VirtualCamera>& camera);
  static void Swing(const engine::Ref<engine::DollyCart>& cart);
};
