/*
 * Moves the main camera to a target and blends its orthographic size over one second. The enabled
 * state serves as the running flag: creation clears it, ZoomOnTarget sets it, and OnFrame clears
 * it when the time is up.
 */
#include "game/progression/CameraController.h"

#include <algorithm>

#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"

void CameraController::OnCreate() {
  _camera = engine::Camera::GetMain();
  if (_camera) {
    _startingOrthoSize = _camera->GetOrthographicSize();
    const engine::Vec3 centre = _camera->ScreenToWorldPoint(
        engine::Vec3(_camera->GetPixelWidth() * 0.5f, _camera->GetPixelHeight() * 0.5f, 0.0f));
    _offset = (centre + _camera->GetTransform().GetPosition()) * 0.5f;
    engine::Log::Infof("({:.2f}, {:.2f}, {:.2f})", _offset.x, _offset.y, _offset.z);
  } else {
    engine::Log::Warning("CameraController: no main camera in the scene");
  }
  SetEnabled(false);
  MonoSingleton<CameraController>::OnCreate();
}

void CameraController::ZoomOnTarget(const engine::Vec3& target) {
  if (!_camera) return;
  // Starting from the camera's present position lets a new target take over a running move without
  // a jump in position.
  _startPos = _camera->GetTransform().GetPosition();
  _t = 0.0f;
  _targetPos = target + _offset;
  SetEnabled(true);
}

void CameraController::OnFrame() {
  if (!_camera) {
    SetEnabled(false);
    return;
  }
  _t += engine::Time::GetDeltaTime();
  // A frame that takes _t from 0.98 to 1.02 still gives 1, so the move ends on the target and not
  // beyond it.
  const float k = std::clamp(_t, 0.0f, 1.0f);
  _camera->SetOrthographicSize(_startingOrthoSize + (_zoomOrthoSize - _startingOrthoSize) * k);
  _camera->GetTransform().SetPosition(_startPos + (_targetPos - _startPos) * k);
  if (_t >= 1.0f) SetEnabled(false);
}
