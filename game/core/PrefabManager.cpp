/*
 * Hands out templates through one registered manager, and logs an error when the manager or a drop
 * template is absent. Callers must be ready for null from either lookup.
 */
#include "game/core/PrefabManager.h"

#include "engine/runtime/Log.h"

std::string_view ResourceDropItemName(ResourceDropItem item) {
  switch (item) {
    case ResourceDropItem::Seed:
      return "Seed";
    case ResourceDropItem::Metal:
      return "Metal";
    case ResourceDropItem::Rock:
      return "Rock";
    case ResourceDropItem::Pollen:
      return "Pollen";
    case ResourceDropItem::Minion:
      return "Minion";
  }
  return "Unknown";
}

// Replaces an earlier manager without destroying it.
void PrefabManager::OnCreate() { _instance = this; }

PrefabManager* PrefabManager::Instance() {
  // The reference is tested at each call, so a manager created later is found.
  if (!_instance) return NullStance();
  return _instance.Get();
}

PrefabManager* PrefabManager::NullStance() {
  engine::Log::Error("<color=red>Missing Prefab Manager in Scene!!!</color>");
  return nullptr;
}

engine::SceneObject* PrefabManager::GetDropItemPrefab(ResourceDropItem dropItem) const {
  engine::SceneObject* found = nullptr;
  switch (dropItem) {
    case ResourceDropItem::Seed:
      found = _dropSeedPrefab.Get();
      break;
    case ResourceDropItem::Metal:
      found = _dropMetalPrefab.Get();
      break;
    case ResourceDropItem::Rock:
      found = _dropRockPrefab.Get();
      break;
    case ResourceDropItem::Pollen:
      found = _dropPollenPrefab.Get();
      break;
    // Minion has a name but no template slot, so it ends here and is logged as "Missing Minion
    // prefab!!!".
    default:
      break;
  }
  if (!found) engine::Log::Errorf("Missing {} prefab!!!", ResourceDropItemName(dropItem));
  return found;
}
