#pragma once
// The opening scene's only component: two seconds, then the mode played last (the
// truck game on a first start).
#include <string>
#include <utility>

#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

class LoadingScreen : public engine::ComponentOf<LoadingScreen> {
 public:
  static constexpr float kDelay = 2.0f;
  static constexpr const char* kLoadingScene = "LoadingScene";

  // A scene that passes through the loading screen on its way somewhere other than
  // the mode played last (the herding mode's next level, a mode picked in the menu)
  // names it here; the next loading screen goes there once, and every later one goes
  // on to the mode played last again.
  static void RequestNextScene(std::string scene) { _nextScene = std::move(scene); }
  // The scene to go on to now; takes the request, if any.
  static std::string TakeNextScene();
  // Loads the loading scene, which goes on to `scene`.
  static void GoThrough(std::string scene);

 protected:
  void OnCreate() override;

 private:
  engine::Routine LoadPlayScene();
  static inline std::string _nextScene;
};
