/*
 * Passes one call on to the Platform of each direct child of _platformGroup. The public methods
 * only pick what ForEachPlatform runs; without a group nothing happens.
 */
#include "game/land/MapManager.h"

#include "engine/scene/SceneObject.h"
#include "game/land/Platform.h"

namespace Thistlebay::Map {

void MapManager::OnCreate() { _instance = this; }

// Walks its own copy of the child list, so f may switch or move platforms. Children without a
// Platform are skipped.
template <class F>
void MapManager::ForEachPlatform(F&& f) {
  if (!_platformGroup) return;
  const std::vector<engine::Transform*> children = _platformGroup->GetChildren();
  for (engine::Transform* child : children)
    if (Platform* p = child->GetSceneObject().GetComponent<Platform>()) f(*p);
}

void MapManager::ShowAll() {
  ForEachPlatform([](Platform& p) { p.ShowAll(); });
}
void MapManager::HideAll() {
  ForEachPlatform([](Platform& p) { p.HideAll(); });
}
void MapManager::ShowEnvironment() {
  ForEachPlatform([](Platform& p) { p.ShowEnvironment(); });
}
void MapManager::HideEnvironment() {
  ForEachPlatform([](Platform& p) { p.HideEnvironment(); });
}
void MapManager::ShowPrice() {
  ForEachPlatform([](Platform& p) { p.ShowPrice(true); });
}
void MapManager::HidePrice() {
  ForEachPlatform([](Platform& p) { p.HidePrice(true); });
}

}  // namespace Thistlebay::Map
