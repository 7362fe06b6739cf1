#include "scenes/EngineDemo.h"

#include <fmt/format.h>

#include "engine/runtime/StateReport.h"
#include "engine/runtime/Time.h"
#include "engine/scenefile/ComponentTypes.h"
#include "engine/scenefile/EngineTypes.h"
#include "engine/scenefile/SceneFile.h"
#include "engine/ui/TextLabel.h"

namespace islehaul {
namespace {

// Turns its object about the up axis.
class Spinner : public engine::ComponentOf<Spinner> {
 public:
  // The default rate; the builder overwrites it for each shape.
  float degreesPerSecond = 45.0f;
  // Scaling by the frame time keeps the speed independent of frame rate: at 45 degrees per second,
  // a 0.02 s frame turns the object 0.9 degrees.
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
    // The reporter captures this, so it must not outlive the component; OnDestroy() removes it
    // under the same "demo" key.
    engine::StateReport::Set("demo", [this] { return nlohmann::ordered_json{{"seconds", seconds}}; });
  }
  void OnDestroy() override { engine::StateReport::Remove("demo"); }

 private:
  void Show() {
    if (label) label->SetText(fmt::format("Engine demo  <color=#FFD23F>{} s</color>", seconds));
  }
  // Waits before it counts, so the 0 drawn by OnFirstActive() stays up for the first second. The
  // loop has no exit of its own.
  engine::Routine Tick() {
    for (;;) {
      co_await engine::Seconds(1.0f);
      ++seconds;
      Show();
    }
  }
};

}  // namespace

void RegisterEngineDemoTypes() {
  engine::RegisterEngineComponentTypes();
  engine::ComponentTypes::Register<Spinner>("Spinner").Field("degreesPerSecond", &Spinner::degreesPerSecond);
  engine::ComponentTypes::Register<DemoClock>("DemoClock").Field("label", &DemoClock::label);
}

// The lawn, the shapes, the camera and the HUD line are assets/Scenes/EngineDemo.json.
void BuildEngineDemo(engine::Scene& scene) {
  RegisterEngineDemoTypes();
  engine::SceneFile::Load("Scenes/EngineDemo", &scene);
}

}  // namespace islehaul
