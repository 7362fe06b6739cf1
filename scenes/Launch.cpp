#include "app/FrontEnd.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/UiSystem.h"
#include "scenes/Scenes.h"

namespace islehaul {

LaunchSettings& Launch() {
  static LaunchSettings settings;
  return settings;
}

void ApplyLaunchSettings(const FrontEndOptions& options) {
  Launch().bot = options.bot;
  if (!options.dataDir.empty()) engine::DataFolder::SetOverride(options.dataDir);
}

bool TapButton(const std::string& path) { return engine::UiSystem::Current().Tap(path); }

}  // namespace islehaul
