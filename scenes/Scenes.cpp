#include "scenes/Scenes.h"

#include "engine/scene/Scene.h"
#include "scenes/EngineDemo.h"

namespace islehaul {

void RegisterScenes() {
  auto& loader = engine::SceneLoader::Instance();
  loader.Register("EngineDemo", BuildEngineDemo);
}

const char* OpeningScene() { return "EngineDemo"; }

}  // namespace islehaul
