#include "scenes/Scenes.h"

#include "engine/scene/Scene.h"
#include "scenes/AntColony.h"
#include "scenes/BeeColony.h"
#include "scenes/EngineDemo.h"
#include "scenes/LoadingScene.h"
#include "scenes/SheepHerding.h"
#include "scenes/WoodCollect.h"
#include "scenes/feedback/FeedbackCues.h"
#include "scenes/sound/SoundCues.h"

namespace islehaul {

namespace {
// Every scene gets its sound cues and what it shows of play once its own objects are built.
engine::SceneBuilder WithSound(void (*build)(engine::Scene&)) {
  return [build](engine::Scene& scene) {
    build(scene);
    sound::AddSoundCues(scene);
    feedback::AddFeedbackCues(scene);
  };
}
}  // namespace

void RegisterScenes() {
  auto& loader = engine::SceneLoader::Instance();
  loader.Register("LoadingScene", WithSound(BuildLoadingScene));  // build index 0
  loader.Register("WoodCollect", WithSound(BuildWoodCollect));
  loader.Register("EngineDemo", WithSound(BuildEngineDemo));
  loader.Register("SheepHerding", WithSound(BuildSheepHerding));
  loader.Register("BeeColony", WithSound(BuildBeeColony));
  loader.Register("AntColony", WithSound(BuildAntColony));
}

const char* OpeningScene() { return "LoadingScene"; }

}  // namespace islehaul
