#pragma once
// A tree (or any node) on the island: a level, a currency, hit points from the
// tuning data. Workers that reach it register; while any is registered a routine
// hits it at a fixed rhythm. At zero it drops its pieces, hides and later respawns.
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/core/TemplatePaths.h"
#include "game/truck/Iinteractable.h"

namespace engine {
class AnimationController;
class Collider;
class Transform;
}  // namespace engine
class Currency;
class WoodWorker;

class ResourceHolder : public engine::ComponentOf<ResourceHolder>, public Iinteractable {
 public:
  using NoArgs = engine::Signal<>;

  // --- set in the scene ---
  int _resourceLevel = 1;
  Currency* _currency = nullptr;
  int _resourceCount = 0;
  int _dropAmount = 0;
  float _respawnTime = 60.0f;
  engine::Ref<engine::Transform> _shrinkOrigin;
  engine::AnimationCurve _shrinkCurve;
  engine::Ref<engine::AnimationController> _anim;
  float _interactPerSec = 3.0f;
  engine::Ref<engine::SceneObject> _resGraphic;
  engine::Ref<engine::Collider> _collider;
  bool _isDropped = false;
  engine::Vec3 _lastOriginPos{0.0f};
  engine::Vec3 _initialScale{1.0f};
  bool _inSpawnerRange = false;
  int _currentAmount = 0;
  NoArgs OnDie;

  int Level() const { return _resourceLevel; }
  std::string GetCurrencyId() const;
  bool IsAlive() const { return _currentAmount > 0; }
  int CurrentAmount() const { return _currentAmount; }
  void SetCurrentAmount(int value);

  // Iinteractable
  engine::Vec3 GetInteractPosition() const override;
  bool Interact(WoodWorker& worker) override;
  void RegisterInteract(WoodWorker& worker) override;
  void UnregisterInteract(WoodWorker& worker) override;
  bool CheckValidaty() const override { return _inSpawnerRange; }
  bool IsAvailable() const override { return _isVisible; }
  std::string GetName() const override;

  void SetSizeByHealth();
  int RegisteredWorkerCount() const { return static_cast<int>(_registedWorker.size()); }

 protected:
  void OnFirstActive() override;
  void OnDestroy() override;
  void OnResDead();
  void DropRes();

  std::string resAddress = template_paths::WoodDrop;

 private:
  engine::Routine InteractUpdate();
  engine::Routine HideGraphic(float time);
  engine::Routine RespawnRes();

  std::vector<engine::Ref<WoodWorker>> _registedWorker;
  engine::RoutineHandle _interacting;
  bool _isVisible = true;
  engine::RoutineHandle respawnCoroutine;
  engine::RoutineHandle _hideRoutine;  // a hide still pending when the node respawns is dropped
};
