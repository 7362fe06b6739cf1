#include "scenes/EngineDemo.h"

#include "engine/runtime/Log.h"
#include "engine/runtime/StateReport.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"

namespace islehaul {
namespace {

// Turns its object about the up axis.
class Spinner : public engine::ComponentOf<Spinner> {
 public:
  float degreesPerSecond = 45.0f;
  void OnFrame() override {
    transform().Rotate({0.0f, degreesPerSecond * engine::Time::deltaTime(), 0.0f});
  }
};

// Reports once a second how long the demo has run.
class DemoClock : public engine::ComponentOf<DemoClock> {
 public:
  int seconds = 0;
  void OnFirstActive() override {
    StartRoutine(Tick());
    engine::StateReport::Set("demo", [this] { return nlohmann::ordered_json{{"seconds", seconds}}; });
  }
  void OnDestroy() override { engine::StateReport::Remove("demo"); }

 private:
  engine::Routine Tick() {
    for (;;) {
      co_await engine::Seconds(1.0f);
      ++seconds;
    }
  }
};

}  // namespace

void BuildEngineDemo(engine::Scene& scene) {
  using engine::SceneObject;
  using engine::Vec3;
  SceneObject& ground = SceneObject::Create("Ground", &scene);
  ground.transform().SetLocalScale({40.0f, 1.0f, 40.0f});
  for (int i = 0; i < 5; ++i) {
    SceneObject& box = SceneObject::Create("Box" + std::to_string(i), &scene);
    box.transform().SetPosition(Vec3(-8.0f + 4.0f * static_cast<float>(i), 1.0f, 6.0f));
    box.AddComponent<Spinner>().degreesPerSecond = 30.0f + 15.0f * static_cast<float>(i);
  }
  SceneObject& clock = SceneObject::Create("Clock", &scene);
  clock.AddComponent<DemoClock>();
  SceneObject& camera = SceneObject::Create("Main Camera", &scene);
  camera.SetTag("MainCamera");
  camera.transform().SetPosition({0.0f, 8.0f, -10.0f});
  camera.transform().LookAt({0.0f, 0.0f, 6.0f});
}

}  // namespace islehaul
