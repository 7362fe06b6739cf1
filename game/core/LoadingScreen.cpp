/*
 * Waits kDelay after creation, then loads the scene TakeNextScene picks. GoThrough stores its
 * request before loading the loading scene, whose component takes it.
 */
#include "game/core/LoadingScreen.h"

#include "engine/scene/Scene.h"
#include "game/core/GameModes.h"

void LoadingScreen::OnCreate() { StartRoutine(LoadPlayScene()); }

engine::Routine LoadingScreen::LoadPlayScene() {
  co_await engine::Seconds(kDelay);
  engine::SceneLoader::LoadScene(TakeNextScene());
}

std::string LoadingScreen::TakeNextScene() {
  // Exchanging with an empty string uses the request up.
  std::string next = std::exchange(_nextScene, std::string());
  return next.empty() ? GameModes::GetLastPlayed() : next;
}

void LoadingScreen::GoThrough(std::string scene) {
  RequestNextScene(std::move(scene));
  engine::SceneLoader::LoadScene(kLoadingScene);
}
