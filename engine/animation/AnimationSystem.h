#pragma once
// Steps every enabled animation controller once per frame, after the late frame
// steps and before cameras, layout and drawing.
#include <vector>

#include "engine/scene/App.h"

namespace engine {

class AnimationController;

class AnimationSystem : public EngineSystem {
 public:
  int SystemOrder() const override { return -100; }
  void AfterLateFrame() override;

  void Add(AnimationController* controller);
  void Remove(AnimationController* controller);
  size_t GetControllerCount() const { return controllers_.size(); }

 private:
  std::vector<AnimationController*> controllers_;
};

}  // namespace engine
