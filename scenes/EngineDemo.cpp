#include "scenes/EngineDemo.h"

#include <fmt/format.h>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/StateReport.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/core/Tags.h"

namespace islehaul {
namespace {
using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// Turns its object about the up axis.
class Spinner : public engine::ComponentOf<Spinner> {
 public:
  float degreesPerSecond = 45.0f;
  void OnFrame() override { GetTransform().Rotate({0.0f, degreesPerSecond * engine::Time::GetDeltaTime(), 0.0f}); }
};

// Counts whole seconds on the HUD with a timed routine.
class DemoClock : public engine::ComponentOf<DemoClock> {
 public:
  engine::Ref<engine::TextLabel> label;
  int seconds = 0;
  void OnFirstActive() override {
    Show();
    StartRoutine(Tick());
    engine::StateReport::Set("demo", [this] { return nlohmann::ordered_json{{"seconds", seconds}}; });
  }
  void OnDestroy() override { engine::StateReport::Remove("demo"); }

 private:
  void Show() {
    if (label) label->SetText(fmt::format("Engine demo  <color=#FFD23F>{} s</color>", seconds));
  }
  engine::Routine Tick() {
    for (;;) {
      co_await engine::Seconds(1.0f);
      ++seconds;
      Show();
    }
  }
};

SceneObject& Primitive(engine::Scene& scene, std::string name, engine::PrimitiveType type, const Color& color) {
  SceneObject& o = SceneObject::Create(std::move(name), &scene);
  o.AddComponent<engine::MeshRenderer>(type, color);
  return o;
}

}  // namespace

void BuildEngineDemo(engine::Scene& scene) {
  using engine::PrimitiveType;
  SceneObject& ground = Primitive(scene, "Ground", PrimitiveType::Plane, Color::FromHex(0x7BC96F));
  ground.GetTransform().SetLocalScale({30.0f, 1.0f, 30.0f});

  const Color colors[] = {Color::FromHex(0xE07A5F), Color::FromHex(0xF2CC8F), Color::FromHex(0x81B29A),
                          Color::FromHex(0x3D85C6), Color::FromHex(0x9C6ADE)};
  const PrimitiveType shapes[] = {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Cylinder,
                                  PrimitiveType::Cone, PrimitiveType::Capsule};
  for (int i = 0; i < 5; ++i) {
    SceneObject& o = Primitive(scene, "Shape" + std::to_string(i), shapes[i], colors[i]);
    o.GetTransform().SetPosition(Vec3(-6.0f + 3.0f * static_cast<float>(i), 1.0f, 6.0f));
    o.GetTransform().SetLocalScale(Vec3(1.5f));
    o.AddComponent<Spinner>().degreesPerSecond = 30.0f + 15.0f * static_cast<float>(i);
  }

  SceneObject& cameraObject = SceneObject::Create("Main Camera", &scene);
  cameraObject.SetTag(tags::MainCamera);
  cameraObject.GetTransform().SetPosition({0.0f, 7.0f, -6.0f});
  cameraObject.GetTransform().LookAt({0.0f, 0.5f, 6.0f});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.SetBackgroundColor(Color::FromHex(0x8ECAE6));

  SceneObject& canvasObject = SceneObject::Create("Canvas", &scene);
  canvasObject.AddComponent<engine::Canvas>().ScaleWithScreen({1280.0f, 720.0f}, 0.5f);
  engine::UiRect& panel = engine::UiRect::CreateObject("Panel", canvasObject.GetTransform());
  panel.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  panel.SetPivot({0.0f, 1.0f});
  panel.SetAnchoredPosition({24.0f, -24.0f});
  panel.SetSize({420.0f, 64.0f});
  panel.GetSceneObject().AddComponent<engine::Image>().SetColor(Color(0.05f, 0.08f, 0.12f, 0.7f));
  engine::UiRect& text = engine::UiRect::CreateObject("Label", panel.GetTransform());
  text.Stretch();
  auto& label = text.GetSceneObject().AddComponent<engine::TextLabel>("Engine demo", 32.0f);
  label.SetColor(Color(1, 1, 1, 1));

  SceneObject& clock = SceneObject::Create("Clock", &scene);
  clock.AddComponent<DemoClock>().label = &label;
}

}  // namespace islehaul
