/*
 * Passes the reward on to colliders tagged "AnimalUnit" that also carry the component; others are
 * ignored.
 */
#include "game/modes/sheep/RewardArea.h"

#include "engine/scene/SceneObject.h"
#include "game/modes/sheep/AnimalUnit.h"

void RewardArea::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("AnimalUnit")) return;
  if (AnimalUnit* unit = other.GetSceneObject().GetComponent<AnimalUnit>()) unit->OnReward();
}
