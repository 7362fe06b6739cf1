// Headless front end: no window, a fixed frame delta so that runs repeat exactly.
#include <cstdio>

#include "app/FrontEnd.h"
#include "app/RunParts.h"
#include "app/SceneNotices.h"
#include "bots/BotPlayer.h"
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
  app.CountLogFromProgramStart();
  engine::ScriptedInput script;
  if (!opt.scriptPath.empty()) {
    std::string error;
    if (!engine::ScriptedInput::Load(opt.scriptPath, script, error)) {
      std::fprintf(stderr, "islehaul: %s\n", error.c_str());
      return 2;
    }
  }
  ConnectScript(script, app);
  app.SetInputSource(&script);
  app.System<SceneNotices>();
  if (opt.bot) AttachBots(app);

  if (!app.LoadScene(opt.scene)) return 2;
  // Real time advances by the fixed delta; game time follows it times the time scale.
  while (engine::Time::GetUnscaledTimeAsDouble() + 1e-9 < opt.seconds && !app.IsQuitRequested())
    app.Frame(kSteadyFrame);
  app.Quit();

  if (opt.dumpState) PrintStateDump(app);
  return 0;
}

}  // namespace islehaul
