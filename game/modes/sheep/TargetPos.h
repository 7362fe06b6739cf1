#pragma once
// The flock's destination in a level template. When it comes up it points the
// flock and the camera at itself, shows the flock and opens the level's tutorial.
#include "engine/runtime/Object.h"
#include "game/core/MonoSingleton.h"
#include "game/modes/sheep/Tutorial.h"

class TargetPos : public engine::ComponentOf<TargetPos, MonoSingleton<TargetPos>> {
 public:
  engine::Ref<Fenceway::GameTutorial::Tutorial> _tutorial;  // may be empty

 protected:
  void OnFirstActive() override;
};
