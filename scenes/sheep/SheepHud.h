#pragma once
// The herding HUD around its screens: while the end or fail screen is up, a shade
// dims the world under it; the level's title shows only while the flock runs (the
// start strip and the end screen name the level themselves).
#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace islehaul::sheep {

class SheepHud : public engine::ComponentOf<SheepHud> {
 public:
  engine::Ref<engine::SceneObject> shade;
  engine::Ref<engine::SceneObject> endScreen;
  engine::Ref<engine::SceneObject> failScreen;
  engine::Ref<engine::SceneObject> startScreen;
  engine::Ref<engine::SceneObject> title;

  void Refresh();

  // Ahead of the UI, and again after the frame's steps, before drawing.
  int ExecutionOrder() const override { return engine::execution_order::kUi - 2; }

 protected:
  void OnFirstActive() override { Refresh(); }
  void OnFrame() override { Refresh(); }
  void OnLateFrame() override { Refresh(); }
};

}  // namespace islehaul::sheep
