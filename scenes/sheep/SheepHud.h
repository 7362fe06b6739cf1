#pragma once
// The herding HUD's part in the end and fail screens: while one of them is up, a
// shade over the whole screen lies under it and takes every press (no fence is drawn
// and nothing behind is pressed), and the HUD's Restart, pointless then, is hidden;
// also while a tutorial screen (which brings its own shade) is up. The level's title
// shows only while the flock runs: the start strip and the end screen name the level.
#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace islehaul::sheep {

class SheepHud : public engine::ComponentOf<SheepHud> {
 public:
  engine::Ref<engine::SceneObject> shade;
  engine::Ref<engine::SceneObject> restart;
  engine::Ref<engine::SceneObject> endScreen;
  engine::Ref<engine::SceneObject> failScreen;
  engine::Ref<engine::SceneObject> startScreen;
  engine::Ref<engine::SceneObject> title;
  engine::Ref<engine::Transform> tutorials;  // the tutorial screens' parent: one up hides Restart too

  void Refresh();

  // Ahead of the UI, so that a screen shown last frame is already guarded.
  int ExecutionOrder() const override { return engine::execution_order::kUi - 2; }

 protected:
  void OnFirstActive() override { Refresh(); }
  void OnFrame() override { Refresh(); }
  void OnLateFrame() override { Refresh(); }
};

}  // namespace islehaul::sheep
