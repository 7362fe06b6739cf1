#pragma once
// Moves the orthographic main camera toward a world point while zooming in, over
// one second. Idle (per-frame updates off) until asked.
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "game/core/MonoSingleton.h"

class CameraController : public engine::ComponentOf<CameraController, MonoSingleton<CameraController>> {
 public:
  engine::Ref<engine::Camera> _camera;
  engine::Vec3 _startPos{0.0f};
  engine::Vec3 _targetPos{0.0f};
  float _t = 0.0f;
  float _startingOrthoSize = 0.0f;
  engine::Vec3 _offset{0.0f};
  float _zoomOrthoSize = 2.0f;  // set in the scene

  // Starts the one-second move and zoom toward `target`.
  void ZoomOnTarget(const engine::Vec3& target);

 protected:
  void OnCreate() override;
  void OnFrame() override;
};
