#pragma once
// A sign in the world that tells the player which tool level a group of nodes needs.
#include <string>

#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class AnimationController;
class Collider;
class TextLabel3D;
}  // namespace engine
class HitDetector;

class ResourceTierGroup : public engine::ComponentOf<ResourceTierGroup> {
 public:
  // --- set in the scene ---
  int resLevel = 1;
  int requiredLevel = 1;
  engine::Ref<engine::AnimationController> _tierLabelUI;
  std::string _titleText = "Tier {0}";
  engine::Ref<engine::TextLabel3D> _tierLabelTitleTMP;
  std::string _descText = "Needs tool level {0}";
  engine::Ref<engine::TextLabel3D> _tierLabelDescTMP;
  engine::Ref<HitDetector> detector;

  void OnEnter(engine::Collider& other);
  void OnExit(engine::Collider& other);

 protected:
  void OnFirstActive() override;
  void OnDestroy() override;

 private:
  engine::Routine OnHide();
};
