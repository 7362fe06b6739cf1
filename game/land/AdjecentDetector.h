#pragma once
// Shows a tile's price tag only while the tile is on sale and owned land touches
// it. The contacts come from a HitDetector on a child whose tag filter names the
// colliders that count as neighbouring land.
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

class HitDetector;
class LandBuySlot;
namespace engine {
class Collider;
}

class AdjecentDetector : public engine::ComponentOf<AdjecentDetector> {
 public:
  engine::Ref<engine::SceneObject> _priceTagObj;
  bool IsConnectedWithLand = false;
  engine::Ref<HitDetector> detector;

  // Re-runs the adjacency test: the detector goes off for a frame and back on,
  // which reports an enter for every neighbour still touching it.
  void Refresh();

 protected:
  void OnFirstActive() override;
  void OnDestroy() override;

 private:
  void OnEnter(engine::Collider& other);
  void OnExit(engine::Collider& other);
  engine::Routine RefreshRoutine();
  void SetPriceTag(bool on);
  bool TileShowsBuyable() const;

  engine::RoutineHandle _refreshRoutine;
};
