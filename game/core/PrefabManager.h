#pragma once
// Templates by role for the bee colony mode: its worker unit and each kind of
// dropped item. The latest one created registers itself.
#include <string_view>

#include "engine/runtime/Object.h"
#include "engine/scene/SceneObject.h"

enum class ResourceDropItem { Seed = 0, Metal = 1, Rock = 2, Pollen = 3, Minion = 4 };
std::string_view ResourceDropItemName(ResourceDropItem item);

class PrefabManager : public engine::ComponentOf<PrefabManager> {
 public:
  static inline engine::Ref<PrefabManager> _instance;
  engine::Ref<engine::SceneObject> _workerUnitPrefab;
  engine::Ref<engine::SceneObject> _dropSeedPrefab;
  engine::Ref<engine::SceneObject> _dropMetalPrefab;
  engine::Ref<engine::SceneObject> _dropRockPrefab;
  engine::Ref<engine::SceneObject> _dropPollenPrefab;

  // The registered manager; null with a red log line (every time) when none.
  static PrefabManager* Instance();
  static PrefabManager* NullStance();

  engine::SceneObject* GetWorkerUnit() const { return _workerUnitPrefab.Get(); }
  // Null, with "Missing <kind> prefab!!!", for an unmapped kind or an empty slot.
  engine::SceneObject* GetDropItemPrefab(ResourceDropItem dropItem) const;

 protected:
  void OnCreate() override;
};
