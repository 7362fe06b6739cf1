#pragma once
// Removes every sheep passing through; a limited one (amount other than -1)
// disappears once it has removed its number of sheep.
#include "engine/animation/AnimationController.h"
#include "engine/physics/Collider.h"
#include "engine/render/TextLabel3D.h"
#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"
#include "game/core/HitDetector.h"

class Substractor : public engine::ComponentOf<Substractor> {
 public:
  int amount = -1;                        // sheep still to remove; -1 without limit
  engine::Ref<HitDetector> areaCollider;  // relays sheep
  engine::Ref<engine::TextLabel3D> _amountTMP;
  engine::Ref<engine::AnimationController> _anim;

  void OnAnimalUnitHit(engine::Collider& other);

 protected:
  void OnCreate() override;
  void OnFirstActive() override;
  void OnDestroy() override;
};
