// Headless front end: no window, a fixed frame delta so that runs repeat exactly.
#include <cstdio>

#include "app/FrontEnd.h"
#include "app/StateDump.h"
#include "engine/input/ScriptedInput.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/App.h"
#include "engine/ui/UiSystem.h"
#include "scenes/Scenes.h"

namespace islehaul {

int RunHeadless(const FrontEndOptions& opt) {
  ApplyLaunchSettings(opt);
  engine::App app;
  engine::ScriptedInput script;
  if (!opt.scriptPath.empty()) {
    std::string error;
    if (!engine::ScriptedInput::Load(opt.scriptPath, script, error)) {
      std::fprintf(stderr, "islehaul: %s\n", error.c_str());
      return 2;
    }
  }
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
  app.SetInputSource(&script);

  if (!app.LoadScene(opt.scene)) return 2;
  // Real time advances by the fixed delta; game time follows it times the time scale.
  while (engine::Time::GetUnscaledTimeAsDouble() + 1e-9 < opt.seconds && !app.IsQuitRequested())
    app.Frame(kSteadyFrame);
  app.Quit();

  if (opt.dumpState) std::printf("%s\n", CollectState(app).dump(2).c_str());
  return 0;
}

}  // namespace islehaul
