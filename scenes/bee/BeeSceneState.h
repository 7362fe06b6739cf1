#pragma once
// The colony's part of --dump-state ("bee"), and the start amounts of a visit.
#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"

namespace islehaul::bee {

class BeeSceneState : public engine::ComponentOf<BeeSceneState> {
 public:
  int startCoins = 30;

  static nlohmann::ordered_json Report();
  // Shop levels bought in this scene, over all shops.
  static int LevelsBought();

 protected:
  void OnFirstActive() override;
  void OnDestroy() override;
};

}  // namespace islehaul::bee
