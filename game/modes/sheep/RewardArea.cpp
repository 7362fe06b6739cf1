/*
 * Passes a tagged collider on to its AnimalUnit's OnReward; a tagged object without that component
 * is ignored.
 */
#include "game/modes/sheep/RewardArea.h"

#include "engine/scene/SceneObject.h"
#include "game/core/Tags.h"
#include "game/modes/sheep/AnimalUnit.h"

void RewardArea::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag(tags::AnimalUnit)) return;
  if (AnimalUnit* unit = other.GetSceneObject().GetComponent<AnimalUnit>()) unit->OnReward();
}
