#include "scenes/Scenes.h"

#include "engine/scene/Scene.h"
#include "scenes/AntColony.h"
#include "scenes/BeeColony.h"
#include "scenes/EngineDemo.h"
#include "scenes/LoadingScene.h"
#include "scenes/SheepHerding.h"
#include "scenes/WoodCollect.h"
#include "scenes/feedback/FeedbackCues.h"
#include "scenes/look/MotionCues.h"
#include "scenes/menu/PauseMenuBuild.h"
#include "scenes/menu/SaveNoticeBuild.h"
#include "scenes/sound/SoundCues.h"

namespace islehaul {

namespace {
using engine::Vec2;
using menu::MenuSpot;

// Every scene gets its sound cues, what it shows of play and how things move under
// it once its own objects are built.
void AddCues(engine::Scene& scene) {
  sound::AddSoundCues(scene);
  feedback::AddFeedbackCues(scene);
  look::AddMotionCues(scene);
}

engine::SceneBuilder WithSound(void (*build)(engine::Scene&)) {
  return [build](engine::Scene& scene) {
    build(scene);
    AddCues(scene);
  };
}

// A scene the player plays also gets the pause menu, its button where the scene's
// HUD leaves room for it, and the banner that tells what happened to a save.
engine::SceneBuilder WithMenu(void (*build)(engine::Scene&), MenuSpot spot = {}) {
  return [build, spot](engine::Scene& scene) {
    build(scene);
    menu::AddPauseMenu(scene, spot);
    menu::AddSaveNotice(scene);
    AddCues(scene);
  };
}

// In the top right corner, which the truck HUD keeps free for it.
const MenuSpot kTruckSpot{Vec2(1.0f, 1.0f), Vec2(1.0f, 1.0f), Vec2(-24.0f, -24.0f)};
// In the top left corner, which the bee, ant and sheep HUDs keep free for it.
const MenuSpot kModeSpot{Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f), Vec2(24.0f, -24.0f)};
}  // namespace

void RegisterScenes() {
  auto& loader = engine::SceneLoader::Instance();
  loader.Register("LoadingScene", WithSound(BuildLoadingScene));  // build index 0
  loader.Register("WoodCollect", WithMenu(BuildWoodCollect, kTruckSpot));
  loader.Register("EngineDemo", WithMenu(BuildEngineDemo));
  loader.Register("SheepHerding", WithMenu(BuildSheepHerding, kModeSpot));
  loader.Register("BeeColony", WithMenu(BuildBeeColony, kModeSpot));
  loader.Register("AntColony", WithMenu(BuildAntColony, kModeSpot));
}

// Has to be spelled exactly as one of the names registered above.
const char* OpeningScene() { return "LoadingScene"; }

}  // namespace islehaul
