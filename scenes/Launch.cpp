/*
 * Passes the launch settings' data directory to the engine's data folder.
 */
#include "engine/storage/DataFolder.h"
#include "scenes/Scenes.h"

namespace islehaul {

void ApplyLaunchSettings(const LaunchSettings& settings) {
  // An empty dataDir sets no override.
  if (!settings.dataDir.empty()) engine::DataFolder::SetOverride(settings.dataDir);
}

}  // namespace islehaul
