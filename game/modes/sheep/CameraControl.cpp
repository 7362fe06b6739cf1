/*
 * Picks the view by activating and deactivating the virtual cameras' scene objects, and does the
 * moving on physics steps. The run's start signal brings in the follow view, while the reward and
 * end views wait for calls from outside. OnPhysicsStep looks at which view is active to decide
 * whether a cart swings or the follow camera moves.
 */
#include "game/modes/sheep/CameraControl.h"

#include "engine/runtime/Time.h"
#include "game/modes/sheep/AnimalUnitManager.h"
#include "game/modes/sheep/TargetPos.h"

void CameraControl::Switch(const engine::Ref<engine::VirtualCamera>& camera, bool on) {
  if (camera) camera->GetSceneObject().SetActive(on);
}

bool CameraControl::IsActive(const engine::Ref<engine::VirtualCamera>& camera) {
  return camera && camera->GetSceneObject().IsActiveInHierarchy();
}

void CameraControl::OnFirstActive() {
  _cineBrain = GetComponent<engine::CameraBrain>();
  if (_cineBrain) _cineBrain->SetDefaultBlend(1.0f);
  Switch(_idle_VC, true);
  Switch(_end_VC, false);
  Switch(_mainFollow_VC, false);
  Switch(_reward_VC, false);
  AnimalUnitManager::OnStartRunning.Add(this, &CameraControl::StartFollow);
}

// The signal is static and outlives this component, so the listener has to come off here.
void CameraControl::OnDestroy() { AnimalUnitManager::OnStartRunning.Remove(this, &CameraControl::StartFollow); }

void CameraControl::StartFollow() {
  Switch(_idle_VC, false);
  Switch(_mainFollow_VC, true);
}

void CameraControl::StartReward() {
  Switch(_reward_VC, true);
  Switch(_mainFollow_VC, false);
  // Replaces the 1.0 set at the start and stays in force for the later switch to the end view.
  if (_cineBrain) _cineBrain->SetDefaultBlend(2.0f);
}

void CameraControl::StartEndScreen() {
  Switch(_end_VC, true);
  Switch(_reward_VC, false);
}

void CameraControl::SetEndPointPos() {
  const TargetPos* target = TargetPos::Instance();
  if (!target) return;
  const float t = target->GetTransform().GetPosition().z;
  const auto moveZ = [](engine::Transform& tr, float z) {
    engine::Vec3 p = tr.GetPosition();
    p.z = z;
    tr.SetPosition(p);
  };
  // With the target at z = -200 the end point lands at -30, the reward view at -130 and the end
  // group at -210.
  if (cameraEndPoint) moveZ(*cameraEndPoint, t + 170.0f);
  if (_reward_VC) moveZ(_reward_VC->GetTransform(), t + 70.0f);
  if (_endGroup) moveZ(_endGroup->GetTransform(), t - 10.0f);
}

// Back and forth along the path: at either end the cart turns round.
void CameraControl::Swing(const engine::Ref<engine::DollyCart>& cart) {
  if (!cart) return;
  const float p = cart->GetPosition();
  if (p == 1.0f || p == 0.0f) cart->SetSpeed(-cart->GetSpeed());
}

void CameraControl::OnPhysicsStep() {
  // An empty group stops the carts too, and keeps the average below from dividing by zero.
  if (!targetGroup || targetGroup->GetChildCount() == 0) return;
  if (IsActive(_idle_VC)) Swing(_idle_DollyCart);
  if (IsActive(_end_VC)) Swing(_end_DollyCart);
  if (!IsActive(_mainFollow_VC) || !cameraEndPoint) return;
  engine::Transform& cam = _mainFollow_VC->GetTransform();
  // The flock runs towards smaller z, so the follow holds still once the camera is past the end
  // point.
  if (cam.GetPosition().z < cameraEndPoint->GetPosition().z) return;
  float y = 0.0f, z = 0.0f;
  for (const engine::Transform* child : targetGroup->GetChildren()) {
    const engine::Vec3 p = child->GetPosition();
    y += p.y;
    z += p.z;
  }
  const float n = static_cast<float>(targetGroup->GetChildCount());
  // Sheep at z = -10 and -20 with an offset of 30 give -15 + 30 = 15.
  const engine::Vec3 followed(0.0f, y / n + _offset.y, z / n + _offset.z);
  engine::Vec3 next =
      engine::math::SmoothDamp(cam.GetPosition(), followed, velocity, SmoothTime, engine::Time::GetDeltaTime());
  next.x = 0.0f;
  cam.SetPosition(next);
}
