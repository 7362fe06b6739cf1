#include "scenes/LoadingScene.h"

#include "engine/runtime/Time.h"
#include "engine/scenefile/ComponentTypes.h"
#include "engine/scenefile/SceneFile.h"
#include "engine/ui/Image.h"
#include "game/bootstrap/GameFileTypes.h"
#include "game/core/LoadingScreen.h"
#include "game/core/Tags.h"

namespace islehaul {
namespace {

// Fills its image over the loading screen's wait, on the same game clock.
class LoadingBar : public engine::ComponentOf<LoadingBar> {
 public:
  engine::Ref<engine::Image> fill;

 protected:
  void OnFrame() override {
    elapsed_ += engine::Time::GetDeltaTime();
    // The fill is the share of the wait that has passed, so half of kDelay gives 0.5. Taking the
    // length from LoadingScreen keeps the bar in step if that delay changes.
    if (fill) fill->SetFillAmount(elapsed_ / LoadingScreen::kDelay);
  }

 private:
  float elapsed_ = 0.0f;
};

}  // namespace

void RegisterLoadingSceneTypes() {
  RegisterGameFileTypes();
  engine::ComponentTypes::Register<LoadingBar>("LoadingBar").Field("fill", &LoadingBar::fill);
}

// The camera, the title, the bar and the loader are assets/Scenes/LoadingScene.json.
void BuildLoadingScene(engine::Scene& scene) {
  RegisterLoadingSceneTypes();
  engine::SceneFile::Load("Scenes/LoadingScene", &scene);
}

}  // namespace islehaul
