#pragma once
// The registry of live ant-mode resources and delivery boxes: finds the closest one
// inside the hole's range, clears away resources the hole has left far behind and
// keeps the field around the hole stocked from the AntResourceDB templates.
#include <vector>

#include "engine/math/Math.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "game/core/MonoSingleton.h"

class AntResource;
class BaseDeliveredBox;
class HoleSpawner;

class AntResourceManager : public engine::ComponentOf<AntResourceManager, MonoSingleton<AntResourceManager>> {
 public:
  engine::Ref<HoleSpawner> _spawner;                 // the hole, for drawing the ring in tools
  std::vector<engine::Ref<AntResource>> _resources;  // live resources
  std::vector<engine::Ref<BaseDeliveredBox>> _deliveredBoxes;
  int _minResourceCount = 0;              // the upkeep tops the field up to this
  engine::Vec2 _spawnRange{5.0f, 20.0f};  // x inner, y outer radius of the ring
  float _minResourceDist = 2.0f;          // between a new resource and any other

  void Register(AntResource* resource);
  void Unregister(AntResource* resource);
  void RegisterDeliveredBox(BaseDeliveredBox* box);
  // Nearest by straight-line distance among those flagged in the hole's range; the
  // earliest registered wins a tie. Null when none is.
  AntResource* GetClosestResource(const engine::Vec3& pos) const;
  BaseDeliveredBox* GetClosestDeliverBox(const engine::Vec3& pos) const;
  // Places one resource on the ring around the hole, away from the others; nothing
  // when 100 tries all land too close. Returns it, or null.
  AntResource* SpawnResource();
  // Live resources registered now.
  int ResourceCount() const;

  static constexpr int kSpawnAttempts = 100;
  static constexpr float kUpkeepInterval = 1.5f;  // seconds of real time

 protected:
  void OnFirstActive() override;

 private:
  engine::Routine MaintainResourceCount();
  // One pass: far resources go, then the field is topped up.
  void Upkeep();
};
