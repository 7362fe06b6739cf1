#pragma once
// Hatches a worker queen when it has been filled, then disappears.
#include <string>

#include "engine/scene/Transform.h"
#include "game/truck/BaseDeliveredBox.h"

class EggBox : public engine::ComponentOf<EggBox, BaseDeliveredBox> {
 public:
  std::string _workerPrefabName;  // under "Workers/" in the template store
  engine::Ref<engine::Transform> _gatheringPoint;
  engine::Ref<engine::Transform> _storagePoint;

  void OnDeliver(FollowTarget& unit) override;
  // A saved worker queen put back: hatched from this box at once, without a show;
  // the box goes as after a hatch.
  void HatchSaved();

 protected:
  void Initilize() override;

 private:
  void GenerateWorker(FollowTarget& unit);
  void PlaceWorker();
};
