/*
 * Destroys sheep reported by the area's relay and counts them off amount, which also drives the
 * label. OnCreate subscribes to the relay and OnDestroy unsubscribes.
 */
#include "game/modes/sheep/Substractor.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/core/AnimParams.h"
#include "game/core/FXManager.h"

void Substractor::OnCreate() {
  _anim = GetComponent<engine::AnimationController>();
  if (areaCollider) areaCollider->onEnter.Add(this, &Substractor::OnAnimalUnitHit);
}

void Substractor::OnFirstActive() {
  // Without a limit there is no number to show, so the label keeps its own text.
  if (amount != -1 && _amountTMP) _amountTMP->SetText(std::to_string(amount));
}

void Substractor::OnDestroy() {
  if (areaCollider) areaCollider->onEnter.Remove(this, &Substractor::OnAnimalUnitHit);
}

void Substractor::OnAnimalUnitHit(engine::Collider& other) {
  // Spent, and going at the end of the frame: sheep arriving in the same step pass.
  if (amount != -1 && amount <= 0) return;
  // Destruction is queued, so the same sheep can be reported again before it is gone; counting it
  // twice would use up amount too early.
  if (other.GetSceneObject().IsDestroyQueued()) return;  // already removed in this step
  if (FXManager* fx = FXManager::Instance()) fx->PlaySpawnGood(other.GetTransform().GetPosition(), 1.5f, nullptr);
  engine::Destroy(other.GetSceneObject());
  if (_anim) _anim->Play(anim_params::SubtractTrigger);
  if (amount == -1) return;
  --amount;
  if (_amountTMP) _amountTMP->SetText(std::to_string(amount));
  // With amount at 1, this sheep brings it to 0 and the object goes too.
  if (amount <= 0) {
    if (FXManager* fx = FXManager::Instance()) fx->PlaySpawnGood(GetTransform().GetPosition(), 3.0f, nullptr);
    engine::Destroy(GetSceneObject());
  }
}
