#pragma once
// Shut until enough sheep crowd in front of it; then it opens, switches the
// camera to the reward view and, a second later, lets the sheep through.
#include <vector>

#include "engine/animation/AnimationController.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/render/TextLabel3D.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/core/AnimParams.h"
#include "game/modes/sheep/AnimalUnit.h"

class Gate : public engine::ComponentOf<Gate> {
 public:
  engine::Ref<engine::AnimationController> _anim;  // bool "IsOpen"
  engine::Ref<engine::SceneObject> _uiGroup;       // the requirement sign
  engine::Ref<engine::TextLabel3D> _requirement_TMP;
  int _requirementAmount = 10;
  std::vector<engine::Ref<engine::NavObstacle>> _obstacles;  // the two doors
  int _currentAmount = 0;
  engine::RoutineHandle _delayOpenGate;
  std::vector<engine::Ref<AnimalUnit>> _units;  // sheep counted

  bool IsOpen() const { return _anim && _anim->GetBool(anim_params::IsOpen); }

 protected:
  void OnFirstActive() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerLeave(engine::Collider& other) override;

 private:
  engine::Routine DelayOpenGate();
  bool Counts(const AnimalUnit& unit) const;
  void Uncount(AnimalUnit& unit);
  void ShowCount();
};
