#pragma once
// Loads the current level's template under the level group, shows the flock when
// the level's target point is up, and moves on (next level, restart).
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/SceneObject.h"
#include "game/core/MonoSingleton.h"

class LevelManager : public engine::ComponentOf<LevelManager, MonoSingleton<LevelManager>> {
 public:
  // Ahead of the level's own objects, behind the tutorial canvas clearing.
  static constexpr int kExecutionOrder = -100;

  engine::Ref<engine::Transform> levelGroupTransform;
  int sheepAmount = 18;
  engine::Ref<engine::SceneObject> _sheepGroup;  // found by the tag "SheepGroup" when unset

  // Loads the current level; the argument does not choose it.
  void LoadLevel(int levelIndex);
  void InitLevel();
  void ShowSheepGroup();
  void OnNextLevel();
  void RestartLevel();

  int ExecutionOrder() const override { return kExecutionOrder; }

 protected:
  void OnCreate() override;
  void OnFirstActive() override;

 private:
  void FindSheepGroup();
  void CreateLevel();
  engine::Routine CreateLevelOnceGone(engine::Ref<engine::SceneObject> old);

  engine::RoutineHandle _pendingLevel;
};
