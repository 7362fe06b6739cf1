#pragma once
// Every sheep passing through becomes multipleirTime sheep: the copies fly off
// sideways and are never multiplied by this multiplier again.
#include <cstdint>
#include <vector>

#include "engine/animation/AnimationController.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/render/TextLabel3D.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "game/core/HitDetector.h"
#include "game/modes/sheep/AnimalUnit.h"

class Multiplier : public engine::ComponentOf<Multiplier> {
 public:
  engine::Ref<HitDetector> areaCollider;  // relays sheep
  std::vector<uint64_t> dupIDs;           // sheep objects already handled
  engine::Ref<engine::AnimationController> _anim;
  int multipleirTime = 2;
  engine::Ref<engine::TextLabel3D> multiplierTmp;  // from the own children when unset

  void OnAnimalUnitHit(engine::Collider& other);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  bool Handled(uint64_t id) const;
  engine::Routine Eject(engine::Ref<AnimalUnit> copy, engine::Vec3 push);
};
