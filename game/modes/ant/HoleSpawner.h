#pragma once
// The player's hole: slid over the ground by the joystick, home of the ant
// workers it creates, keeper of the resources inside its detection range, and the
// store counter where workers deposit their units.
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/runtime/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/MonoSingleton.h"

namespace engine {
class Collider;
class Joystick;
}  // namespace engine
class AntResource;
class AntWorker;
class BaseDeliveredBox;
class HitDetector;

class HoleSpawner : public engine::ComponentOf<HoleSpawner, MonoSingleton<HoleSpawner>> {
 public:
  engine::Ref<AntWorker> _workerPrefab;            // the worker template
  engine::Ref<engine::Transform> _workerSpawner;   // where workers appear and walk back to
  engine::Ref<HitDetector> _detector;              // relays resources' "ResourceObj" colliders
  engine::Ref<HitDetector> _deliveredBoxDetector;  // meant for delivery boxes; nothing listens
  float _resourceDetectRange = 1.0f;               // scale of the range graphic
  engine::Ref<engine::Joystick> _variableJoystick;
  float _moveSpeed = 5.0f;                       // units per second
  float _rimSize = 1.0f;                         // radius returning workers aim for
  std::vector<engine::Ref<AntWorker>> _workers;  // every worker created, in order
  engine::Ref<engine::SceneObject> _dirGraphic;  // range and direction indicator
  engine::Ref<engine::SceneObject> _graphic;     // the hole's body
  float _rotationSpeed = 10.0f;
  std::vector<engine::Ref<AntResource>> _resourceInRange;
  std::vector<engine::Ref<BaseDeliveredBox>> _deliveredInRange;

  // A new worker at the spawn point, heading home; the HUD's count follows.
  AntWorker* SpawnWorker();
  // One unit into the store of currency `id`; false while that store is full.
  bool DeliverResource(std::string_view id);
  // Some live resource is inside the detection range.
  bool IsResourcesInRange() const;
  int ResourcesInRangeCount() const;
  int WorkerCount() const { return static_cast<int>(_workers.size()); }
  engine::Vec3 GetHolePos() const;
  // The rim point on the line from the centre towards `pos`.
  engine::Vec3 GetHoleRimPos(const engine::Vec3& pos) const;

  void OnResourceEnterRange(engine::Collider& col);
  void OnResourceExitRange(engine::Collider& col);
  void OnDeliveredBoxEnterRange(engine::Collider& col);
  void OnDeliveredBoxExitRange(engine::Collider& col);

 protected:
  void OnFirstActive() override;
  void OnPhysicsStep() override;
  void OnDestroy() override;
};
