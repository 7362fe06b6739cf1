#pragma once
// The truck scene's main camera: follows the truck while it drives, glides over to
// the workers once it has stood still with a worker out, and holds there.
#include "engine/math/Math.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}
class Truck;
class WoodCollectorSpawner;

class TruckCamera : public engine::ComponentOf<TruckCamera> {
 public:
  // --- set in the scene ---
  engine::Ref<engine::Transform> _target;
  engine::Vec3 _offset{0.0f, 12.0f, -10.0f};
  engine::Vec3 _zoomOffset{0.0f, 8.0f, -7.0f};
  engine::Vec3 velocity{0.0f};
  float SmoothTime = 0.15f;
  float _baseSmoothTime = 0.15f;
  float _zoomSmoothTime = 1.05f;
  engine::Vec3 targetPosition{0.0f};
  engine::Ref<Truck> _truck;
  engine::Ref<WoodCollectorSpawner> _truckAgent;
  bool isFocusTruck = true;
  bool _isFollowing = true;
  engine::RoutineHandle shiftSmoothRoutine;

  void OnShiftSmoothThime(float duration, float smTime, bool isFollowing);

 protected:
  void OnFirstActive() override;
  void OnPhysicsStep() override;

 private:
  engine::Routine ShiftSmoothTime(float duration, float smTime, bool isFollowing);
};
