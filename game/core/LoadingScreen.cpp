/*
 * Waits, then picks the scene, so a request made during the wait still counts.
 */
#include "game/core/LoadingScreen.h"

#include "engine/scene/Scene.h"

void LoadingScreen::OnCreate() { StartRoutine(LoadPlayScene()); }

engine::Routine LoadingScreen::LoadPlayScene() {
  co_await engine::Seconds(kDelay);
  engine::SceneLoader::LoadScene(TakeNextScene());
}
