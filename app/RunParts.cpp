#include "app/RunParts.h"

#include <cstdio>

#include "engine/runtime/StateReport.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UiSystem.h"
#include "scenes/Scenes.h"

namespace islehaul {

void ConnectScript(engine::ScriptedInput& script, engine::App& app) {
  script.onApp = [&app](engine::ScriptEvent::Kind kind) {
    switch (kind) {
      case engine::ScriptEvent::Kind::AppPause:
        app.Pause(true);
        break;
      case engine::ScriptEvent::Kind::AppResume:
        app.Pause(false);
        break;
      default:
        app.RequestQuit();
        break;
    }
  };
  // A script's taps press where a finger would, through the UI's own hit test.
  engine::UiSystem::ConnectTaps(script);
}

void PrintStateDump(engine::App& app) {
  nlohmann::ordered_json state;
  state["scene"] = app.GetWorld().GetActiveScene().GetName();
  state["frames"] = engine::Time::GetFrameCount();
  state["seconds"] = engine::Time::GetUnscaledTimeAsDouble();
  state["gameTime"] = engine::Time::GetTimeAsDouble();
  size_t objects = 0;
  app.GetWorld().ForEachObject([&](engine::SceneObject&) { ++objects; });
  state["objects"] = objects;
  nlohmann::ordered_json sections = engine::StateReport::Collect();
  for (auto& [name, section] : sections.items()) state[name] = section;
  std::printf("%s\n", state.dump(2).c_str());
}

}  // namespace islehaul
