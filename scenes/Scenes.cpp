/*
 * Ties each scene's name to the function that builds it, so that the loader can find it by name,
 * and says which one opens the application.
 */
#include "scenes/Scenes.h"

#include "engine/scene/Scene.h"
#include "scenes/AntColony.h"
#include "scenes/BeeColony.h"
#include "scenes/EngineDemo.h"
#include "scenes/LoadingScene.h"
#include "scenes/SheepHerding.h"
#include "scenes/WoodCollect.h"

namespace islehaul {

void RegisterScenes() {
  auto& loader = engine::SceneLoader::Instance();
  loader.Register("LoadingScene", BuildLoadingScene);  // build index 0
  loader.Register("WoodCollect", BuildWoodCollect);
  loader.Register("EngineDemo", BuildEngineDemo);
  loader.Register("SheepHerding", BuildSheepHerding);
  loader.Register("BeeColony", BuildBeeColony);
  loader.Register("AntColony", BuildAntColony);
}

// Has to be spelled exactly as one of the names registered above.
const char* OpeningScene() { return "LoadingScene"; }

}  // namespace islehaul
