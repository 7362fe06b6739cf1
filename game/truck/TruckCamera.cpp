/*
 * Glides the camera toward either the truck or the middle of its workers. Each physics step
 * chooses the focus from the truck's move time and from whether a worker is out, and a change of
 * focus starts a routine that alters the smoothing and the following flag, replacing one still
 * pending.
 */
#include "game/truck/TruckCamera.h"

#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"
#include "game/truck/Truck.h"
#include "game/truck/WoodCollectorSpawner.h"

void TruckCamera::OnFirstActive() {
  _baseSmoothTime = SmoothTime;
  _zoomSmoothTime = SmoothTime * 7.0f;
}

void TruckCamera::OnPhysicsStep() {
  if (_truckAgent) {
    const float moveTime = _truckAgent->_moveTime;
    if (moveTime != 0.0f) {
      if (moveTime >= _truckAgent->_moveDuration && !isFocusTruck) {
        isFocusTruck = true;
        // After a worker view SmoothTime is seven times the base, so this ratio makes the wait 7
        // seconds.
        OnShiftSmoothThime(SmoothTime / _baseSmoothTime, _baseSmoothTime, true);
      }
    } else if (_truck && _truck->IsWorkerWorking() && isFocusTruck) {
      isFocusTruck = false;
      OnShiftSmoothThime(_zoomSmoothTime, _zoomSmoothTime, false);
    }
  }

  if (isFocusTruck) {
    if (_target) targetPosition = _target->GetPosition() + _offset;
  } else if (_truck) {
    targetPosition = _truck->workerGroupPos() + _zoomOffset;
  }

  if (_isFollowing) {
    GetTransform().SetPosition(engine::math::SmoothDamp(GetTransform().GetPosition(), targetPosition, velocity,
                                                        SmoothTime, engine::Time::GetDeltaTime()));
  }
}

void TruckCamera::OnShiftSmoothThime(float duration, float smTime, bool isFollowing) {
  if (shiftSmoothRoutine) StopRoutine(shiftSmoothRoutine);
  shiftSmoothRoutine = StartRoutine(ShiftSmoothTime(duration, smTime, isFollowing));
}

engine::Routine TruckCamera::ShiftSmoothTime(float duration, float smTime, bool isFollowing) {
  // Turning to the truck follows at once and restores the smoothing after the wait; turning to the
  // workers slows the smoothing at once and stops following after it.
  if (isFollowing)
    _isFollowing = true;
  else
    SmoothTime = smTime;
  co_await engine::Seconds(duration);
  if (isFollowing) SmoothTime = smTime;
  _isFollowing = isFollowing;
}
