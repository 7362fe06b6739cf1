#pragma once
// The start, end and fail screens: only each group's scene object is switched.
#include "engine/runtime/Object.h"
#include "engine/scene/SceneObject.h"
#include "game/core/MonoSingleton.h"

class GameUIManager : public engine::ComponentOf<GameUIManager, MonoSingleton<GameUIManager>> {
 public:
  engine::Ref<engine::SceneObject> _startScreenUI;
  engine::Ref<engine::SceneObject> _endScreenUI;
  engine::Ref<engine::SceneObject> _failScreenUI;

  void ShowStartScreen();
  void HideStartScreen();
  void ShowEndScreen();
  void HideEndScreen();
  // Nothing happens when the scene has no fail screen.
  void ShowFailScreen();
  void HideFailScreen();
};
