#pragma once
// The opening scene's only component: two seconds, then the truck game.
#include <string>
#include <utility>

#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

class LoadingScreen : public engine::ComponentOf<LoadingScreen> {
 public:
  static constexpr float kDelay = 2.0f;
  static constexpr const char* kPlayScene = "WoodCollect";

  // A scene that passes through the loading screen on its way somewhere other than
  // the truck game (the herding mode's next level) names it here; the next loading
  // screen goes there once, and every later one goes on to kPlayScene again.
  static void RequestNextScene(std::string scene) { _nextScene = std::move(scene); }
  // The scene to go on to now; takes the request, if any.
  static std::string TakeNextScene() {
    std::string next = std::exchange(_nextScene, std::string());
    return next.empty() ? std::string(kPlayScene) : next;
  }

 protected:
  void OnCreate() override;

 private:
  engine::Routine LoadPlayScene();
  static inline std::string _nextScene;
};
