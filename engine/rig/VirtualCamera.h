#pragma once
// A candidate view for the real camera. The brain shows the live one: the active
// and enabled virtual camera with the highest priority; among equal priorities,
// the one enabled (activated) most recently.
//
// Its pose is its own Transform, except that with a follow target its position is
// the target's plus `followOffset` (world space), and with a look-at target it
// turns to face that target (plus `lookAtOffset`), world up. The rig writes the
// resulting pose into the Transform after each frame step (before OnLateFrame).
#include <cstdint>

#include "engine/rig/CameraState.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class VirtualCamera : public ComponentOf<VirtualCamera> {
 public:
  int GetPriority() const { return priority_; }
  void SetPriority(int p) { priority_ = p; }

  Transform* GetFollow() const { return follow_.Get(); }
  void SetFollow(Transform* target) { follow_ = target; }
  const Vec3& GetFollowOffset() const { return followOffset_; }
  void SetFollowOffset(const Vec3& o) { followOffset_ = o; }
  Transform* GetLookAt() const { return lookAt_.Get(); }
  void SetLookAt(Transform* target) { lookAt_ = target; }
  const Vec3& GetLookAtOffset() const { return lookAtOffset_; }
  void SetLookAtOffset(const Vec3& o) { lookAtOffset_ = o; }

  Lens& GetLens() { return lens_; }
  const Lens& GetLens() const { return lens_; }
  void SetLens(const Lens& lens) { lens_ = lens; }

  // The pose and lens this camera asks for now (targets applied; the Transform is not written).
  CameraState State() const;
  // Writes the targets' pose into the Transform.
  void UpdatePose();
  // Makes this camera the most recently activated, so it wins ties of priority.
  void Prioritize();
  // Activation order stamp (0 while inactive).
  uint64_t GetActivationStamp() const { return activationStamp_; }
  bool IsLive() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int priority_ = 10;
  Ref<Transform> follow_;
  Vec3 followOffset_{0.0f};
  Ref<Transform> lookAt_;
  Vec3 lookAtOffset_{0.0f};
  Lens lens_;
  uint64_t activationStamp_ = 0;
};

}  // namespace engine
