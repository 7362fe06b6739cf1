#include "app/FrontEnd.h"
#include "engine/runtime/Log.h"
#include "scenes/Scenes.h"

namespace islehaul {

LaunchSettings& Launch() {
  static LaunchSettings settings;
  return settings;
}

void ApplyLaunchSettings(const FrontEndOptions& options) {
  Launch().bot = options.bot;
}

bool TapButton(const std::string& path) {
  engine::Log::Errorf("Cannot tap \"{}\": this build has no UI buttons yet", path);
  return false;
}

}  // namespace islehaul
