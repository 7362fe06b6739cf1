#include "engine/storage/DataFolder.h"
#include "scenes/Scenes.h"

namespace islehaul {

LaunchSettings& Launch() {
  static LaunchSettings settings;
  return settings;
}

void ApplyLaunchSettings(const LaunchSettings& settings) {
  Launch() = settings;
  if (!settings.dataDir.empty()) engine::DataFolder::SetOverride(settings.dataDir);
}

}  // namespace islehaul
