/*
 * Multiplies sheep by cloning the one that arrives. The area's relay calls OnAnimalUnitHit, which
 * notes ids in dupIDs, hands each clone to AnimalUnitManager and starts one Eject routine per
 * clone. The subscription made in OnCreate is taken back in OnDestroy.
 */
#include "game/modes/sheep/Multiplier.h"

#include <algorithm>
#include <string>

#include "engine/runtime/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/core/AnimParams.h"
#include "game/core/PlayEvents.h"
#include "game/modes/sheep/AnimalUnitManager.h"

void Multiplier::OnCreate() {
  _anim = GetComponent<engine::AnimationController>();
  if (!multiplierTmp) multiplierTmp = GetComponentInChildren<engine::TextLabel3D>(true);
  if (areaCollider) areaCollider->onEnter.Add(this, &Multiplier::OnAnimalUnitHit);
  if (multiplierTmp) multiplierTmp->SetText("x" + std::to_string(multipleirTime));
}

void Multiplier::OnDestroy() {
  if (areaCollider) areaCollider->onEnter.Remove(this, &Multiplier::OnAnimalUnitHit);
}

bool Multiplier::Handled(uint64_t id) const { return std::find(dupIDs.begin(), dupIDs.end(), id) != dupIDs.end(); }

void Multiplier::OnAnimalUnitHit(engine::Collider& other) {
  if (_anim) _anim->Play(anim_params::MultiplyTrigger);
  engine::SceneObject& sheep = other.GetSceneObject();
  if (Handled(sheep.GetId())) return;
  dupIDs.push_back(sheep.GetId());
  AnimalUnit* unit = sheep.GetComponent<AnimalUnit>();
  if (!unit) return;  // the relay reported something that is not a sheep
  PlayEvents::Raise(PlayEvent::Multiplied, this);
  const engine::Vec3 v = unit->GetVelocity();
  AnimalUnitManager* manager = AnimalUnitManager::Instance();
  // Starts at 1 because the original counts as one of the sheep: a value of 3 makes two copies,
  // and 1 or less makes none.
  for (int i = 1; i < multipleirTime; ++i) {
    engine::SceneObject& copy =
        engine::Clone(sheep, sheep.GetTransform().GetPosition(), sheep.GetTransform().GetRotation());
    // The copy appears where the original stands, so its own enter event would multiply it again
    // if its id were not noted here.
    dupIDs.push_back(copy.GetId());
    AnimalUnit* copyUnit = copy.GetComponent<AnimalUnit>();
    if (!copyUnit) continue;
    if (manager) manager->OnUnitSpawn(*copyUnit);
    const float r = engine::Random::Range(-1.0f, 1.0f);
    StartRoutine(Eject(copyUnit, engine::math::kRight * r * 5.0f + v));
  }
}

// The copy is set up at once but pushed only after the frame ends; it can be destroyed during that
// wait, hence the second check.
engine::Routine Multiplier::Eject(engine::Ref<AnimalUnit> copy, engine::Vec3 push) {
  if (copy) copy->Initialize();
  co_await engine::EndOfFrame();
  if (copy) copy->OnMultiplied(push);
}
