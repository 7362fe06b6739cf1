#pragma once
// The ant colony scene's own bookkeeping: it sends out the starting workers and
// writes the "ant" section of the state report (workers, resources in range,
// resources registered, and every currency's amount and maximum).
#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"

namespace islehaul::ant {

class AntSceneState : public engine::ComponentOf<AntSceneState> {
 public:
  int startWorkers = 3;

  static nlohmann::ordered_json Report();

 protected:
  void OnFirstActive() override;
  void OnDestroy() override;
};

}  // namespace islehaul::ant
