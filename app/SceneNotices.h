#pragma once
// Says "Scene <name> loaded" once for each scene load, at notice level: with the save
// and the first frame, the lines a player or tester looks for in the log.
#include "engine/scene/App.h"

namespace islehaul {

class SceneNotices : public engine::EngineSystem {
 public:
  void BeforeSceneUnload() override { said_ = false; }
  void AfterLateFrame() override;

 private:
  bool said_ = false;
};

}  // namespace islehaul
