#pragma once
// The opening scene's only component: two seconds, then the truck game.
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

class LoadingScreen : public engine::ComponentOf<LoadingScreen> {
 public:
  static constexpr float kDelay = 2.0f;
  static constexpr const char* kPlayScene = "WoodCollect";

 protected:
  void OnCreate() override;

 private:
  engine::Routine LoadPlayScene();
};
