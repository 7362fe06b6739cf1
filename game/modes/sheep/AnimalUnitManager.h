#pragma once
// The flock's registry: hands out destinations around the level's target, picks
// prey for predators, counts rewarded sheep and decides how a level ends.
#include <vector>

#include "engine/math/Math.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/core/MonoSingleton.h"
#include "game/modes/sheep/AnimalUnit.h"

class AnimalUnitManager : public engine::ComponentOf<AnimalUnitManager, MonoSingleton<AnimalUnitManager>> {
 public:
  using NoArgs = engine::Signal<>;

  // Every sheep and the camera listen for the run's start.
  static inline NoArgs OnStartRunning;
  std::vector<engine::Ref<AnimalUnit>> animalUnits;  // the living sheep
  engine::Ref<engine::Transform> _animalUnitGroup;
  engine::Ref<engine::Transform> _targetPosition;
  float _targetRange = 2.0f;  // half the side of the destination square
  bool StartedRunning = false;
  int _currentRewarded = 0;
  engine::Ref<engine::SceneObject> endScreen;  // not used
  engine::Ref<engine::Button> nextbutton;      // not used

  bool IsAllAnimalUnitsDead() const { return animalUnits.empty(); }
  int GetCurrentUnitsAmount() const { return static_cast<int>(animalUnits.size()); }
  // The target's world position; the origin while no target is set.
  engine::Vec3 TargetPosition() const;

  void SetTargetPos(engine::Transform* target);
  engine::Vec3 GetRandomTargetPosition() const;
  void StartRun();
  void OnUnitSpawn(AnimalUnit& unit);
  // The nearest sheep no predator has struck yet, or null.
  AnimalUnit* GetNearestUnit(const engine::Vec3& predactorPos) const;
  void OnUnitRewarded(AnimalUnit& target);

 protected:
  void OnFirstActive() override;

 private:
  void Register(AnimalUnit& unit);
  void Unregister(AnimalUnit& unit);
  bool AllRewarded() const;
  void EndLevel();

  bool _levelWon = false;  // a won level is not lost afterwards
};
