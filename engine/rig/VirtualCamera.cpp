/*
 * Computes a camera's pose from its Transform and optional targets, and registers it with the rig
 * while enabled. State works the pose out without storing it, and UpdatePose writes it to the
 * Transform.
 */
#include "engine/rig/VirtualCamera.h"

#include "engine/rig/CameraRig.h"

namespace engine {

CameraState VirtualCamera::State() const {
  CameraState s;
  const Transform& t = GetTransform();
  s.position = follow_ ? follow_->GetPosition() + followOffset_ : t.GetPosition();
  s.rotation = t.GetRotation();
  if (lookAt_) {
    // Aims from the followed position, not the Transform's old one. A target within about 1e-6
    // units gives no usable direction, so the rotation stays.
    Vec3 dir = lookAt_->GetPosition() + lookAtOffset_ - s.position;
    if (glm::dot(dir, dir) > 1e-12f) s.rotation = math::LookRotation(dir, math::kUp);
  }
  s.lens = lens_;
  return s;
}

void VirtualCamera::UpdatePose() {
  if (!follow_ && !lookAt_) return;
  CameraState s = State();
  GetTransform().SetPositionAndRotation(s.position, s.rotation);
}

void VirtualCamera::Prioritize() {
  // A zero stamp marks a disabled camera, which must not gain one before OnEnable.
  if (activationStamp_ != 0) activationStamp_ = App::Current().System<CameraRig>().NextActivationStamp();
}

bool VirtualCamera::IsLive() const {
  CameraRig* rig = CameraRig::Find();
  return rig && rig->LiveCamera() == this;
}

void VirtualCamera::OnEnable() {
  CameraRig& rig = App::Current().System<CameraRig>();
  activationStamp_ = rig.NextActivationStamp();
  rig.Add(this);
}

void VirtualCamera::OnDisable() {
  activationStamp_ = 0;
  if (CameraRig* rig = CameraRig::Find()) rig->Remove(this);
}

}  // namespace engine
