#include "app/RunParts.h"

#include <cstdio>

#include "app/StateDump.h"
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
  std::printf("%s\n", CollectState(app).dump(2).c_str());
  std::fflush(stdout);  // a windowed run may be ended from outside right after
}

}  // namespace islehaul
