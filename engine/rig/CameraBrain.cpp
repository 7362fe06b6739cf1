#include "engine/rig/CameraBrain.h"

#include "engine/render/Camera.h"
#include "engine/rig/CameraRig.h"
#include "engine/scene/SceneObject.h"

namespace engine {

float CameraBrain::EaseInOut(float t) {
  t = math::Clamp01(t);
  return t * t * (3.0f - 2.0f * t);
}

float CameraBrain::BlendProgress() const {
  if (!blending_ || blendDuration_ <= 0.0f) return 1.0f;
  return math::Clamp01(blendElapsed_ / blendDuration_);
}

void CameraBrain::OnEnable() { App::Current().System<CameraRig>().Add(this); }

void CameraBrain::OnDisable() {
  if (CameraRig* rig = CameraRig::Find()) rig->Remove(this);
}

void CameraBrain::Step(float dt) {
  CameraRig* rig = CameraRig::Find();
  VirtualCamera* next = rig ? rig->LiveCamera() : nullptr;
  if (next && next != live_.Get()) {
    if (hadLive_ && defaultBlend_ > 0.0f) {
      // Blend from the outgoing camera while it lives; from the present view when a
      // blend is interrupted or the outgoing camera is gone.
      if (!blending_ && live_) {
        blendFromCamera_ = live_.Get();
      } else {
        blendFromCamera_ = nullptr;
        blendFrom_ = output_;
      }
      blending_ = true;
      blendElapsed_ = 0.0f;
      blendDuration_ = defaultBlend_;
    } else {
      blending_ = false;
    }
    live_ = next;
    hadLive_ = true;
  } else if (!next) {
    live_ = nullptr;
    if (blending_) {
      // Hold where the view is; a later camera blends from here.
      blending_ = false;
    }
    return;
  } else if (blending_) {
    blendElapsed_ += dt;
  }

  CameraState target = live_->State();
  // The tolerance keeps float sums of frame times (60 x 1/60) from leaving a last sliver.
  if (blending_ && blendElapsed_ >= blendDuration_ - 1e-5f) blending_ = false;
  if (!blending_) {
    Apply(target);
    return;
  }
  // Remember the outgoing view, in case its camera goes away mid-blend.
  if (blendFromCamera_) blendFrom_ = blendFromCamera_->State();
  Apply(CameraState::Blend(blendFrom_, target, EaseInOut(blendElapsed_ / blendDuration_)));
}

void CameraBrain::Apply(const CameraState& s) {
  output_ = s;
  GetTransform().SetPositionAndRotation(s.position, s.rotation);
  if (Camera* cam = GetComponent<Camera>()) {
    cam->SetFieldOfView(s.lens.fieldOfView);
    cam->SetOrthographicSize(s.lens.orthographicSize);
    cam->SetClipPlanes(s.lens.nearClip, s.lens.farClip);
  }
}

}  // namespace engine
