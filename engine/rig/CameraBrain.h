#pragma once
// Sits on the real camera's object and drives it from the live virtual camera.
// When the live camera changes, the real camera blends from the previous one to the
// new one over `defaultBlend` seconds of game time (eased in and out); 0 cuts. A
// change during a blend starts a new blend from where the camera is. The first
// virtual camera to go live is cut to. With no live camera the brain leaves the
// camera alone. The rig steps brains after each frame step (after OnFrame and the
// frame's routines, before OnLateFrame); the frame that sees a change shows blend 0.
// Writes the Transform's pose and, when the object has a Camera, its lens.
#include "engine/rig/CameraState.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/scene/Component.h"

namespace engine {

class CameraBrain : public ComponentOf<CameraBrain> {
 public:
  // Blend time in seconds.
  float GetDefaultBlend() const { return defaultBlend_; }
  void SetDefaultBlend(float seconds) { defaultBlend_ = seconds; }
  // Blend with unscaled (real) time instead of game time.
  bool IgnoresTimeScale() const { return ignoreTimeScale_; }
  void SetIgnoreTimeScale(bool on) { ignoreTimeScale_ = on; }

  bool IsBlending() const { return blending_; }
  // The live virtual camera being shown or blended to; null when none.
  VirtualCamera* ActiveVirtualCamera() const { return live_.Get(); }
  // Blend progress 0..1 before easing (1 when not blending).
  float BlendProgress() const;
  // The state written last.
  const CameraState& GetOutput() const { return output_; }

  // The blend curve: smooth in and out, EaseInOut(0.5) == 0.5.
  static float EaseInOut(float t);

  // One update (the rig calls it every frame with the frame time).
  void Step(float dt);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Apply(const CameraState& s);

  float defaultBlend_ = 2.0f;
  bool ignoreTimeScale_ = false;
  Ref<VirtualCamera> live_;
  bool hadLive_ = false;
  bool blending_ = false;
  float blendElapsed_ = 0.0f;
  float blendDuration_ = 0.0f;
  Ref<VirtualCamera> blendFromCamera_;  // the outgoing camera, followed while it lives
  CameraState blendFrom_;               // fallback snapshot (interrupted blend, gone camera)
  CameraState output_;
};

}  // namespace engine
