#include "scenes/LoadingScene.h"

#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/core/LoadingScreen.h"
#include "game/core/Tags.h"

namespace islehaul {
namespace {
using engine::Color;
using engine::Vec2;

// Fills its image over the loading screen's wait, on the same game clock.
class LoadingBar : public engine::ComponentOf<LoadingBar> {
 public:
  engine::Ref<engine::Image> fill;

 protected:
  void OnFrame() override {
    elapsed_ += engine::Time::GetDeltaTime();
    if (fill) fill->SetFillAmount(elapsed_ / LoadingScreen::kDelay);
  }

 private:
  float elapsed_ = 0.0f;
};

}  // namespace

void BuildLoadingScene(engine::Scene& scene) {
  engine::SceneObject& cameraObject = engine::SceneObject::Create("Main Camera", &scene);
  cameraObject.SetTag(tags::MainCamera);
  cameraObject.AddComponent<engine::Camera>().SetBackgroundColor(
      Color::FromHex(0x388E3C));  // deep enough for the cream title to read

  engine::SceneObject& canvasObject = engine::SceneObject::Create("Canvas", &scene);
  canvasObject.AddComponent<engine::Canvas>().ScaleWithScreen(Vec2(1280.0f, 720.0f), 0.5f);
  engine::UiRect& title = engine::UiRect::CreateObject("Title", canvasObject.GetTransform());
  title.SetAnchors(Vec2(0.5f, 0.6f), Vec2(0.5f, 0.6f));
  title.SetSize(Vec2(900.0f, 140.0f));
  title.GetSceneObject().AddComponent<engine::TextLabel>("islehaul", 120.0f).SetColor(Color::FromHex(0xFFF6C8));

  engine::UiRect& track = engine::UiRect::CreateObject("ProgressBar", canvasObject.GetTransform());
  track.SetAnchors(Vec2(0.5f, 0.3f), Vec2(0.5f, 0.3f));
  track.SetSize(Vec2(640.0f, 36.0f));
  track.GetSceneObject().AddComponent<engine::Image>("rounded").SetColor(Color(0.1f, 0.2f, 0.1f, 0.5f));
  engine::UiRect& fillRect = engine::UiRect::CreateObject("Fill", track.GetTransform());
  fillRect.Stretch();
  fillRect.SetSizeDelta(Vec2(-8.0f, -8.0f));
  auto& fill = fillRect.GetSceneObject().AddComponent<engine::Image>("rounded");
  fill.SetColor(Color::FromHex(0xF2C94C));
  fill.SetFillMethod(engine::FillMethod::Horizontal);
  fill.SetFillAmount(0.0f);
  engine::UiRect& caption = engine::UiRect::CreateObject("Caption", canvasObject.GetTransform());
  caption.SetAnchors(Vec2(0.5f, 0.22f), Vec2(0.5f, 0.22f));
  caption.SetSize(Vec2(640.0f, 50.0f));
  caption.GetSceneObject().AddComponent<engine::TextLabel>("Loading...", 32.0f).SetColor(engine::colors::kWhite);

  engine::SceneObject& loader = engine::SceneObject::Create("Loader", &scene);
  loader.AddComponent<LoadingBar>().fill = &fill;
  loader.AddComponent<LoadingScreen>();
}

}  // namespace islehaul
