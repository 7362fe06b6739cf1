#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/AnimationController.h"
#include "engine/runtime/Time.h"

namespace engine {

void AnimationSystem::AfterLateFrame() {
  const float dt = Time::GetDeltaTime();
  for (AnimationController* c : controllers_) c->Step(dt);
}

void AnimationSystem::Add(AnimationController* controller) {
  if (std::find(controllers_.begin(), controllers_.end(), controller) == controllers_.end())
    controllers_.push_back(controller);
}

void AnimationSystem::Remove(AnimationController* controller) {
  // Order kept: controllers step in the order they were enabled, run after run.
  auto it = std::find(controllers_.begin(), controllers_.end(), controller);
  if (it != controllers_.end()) controllers_.erase(it);
}

}  // namespace engine
