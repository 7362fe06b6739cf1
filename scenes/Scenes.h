#pragma once
// Registers every scene of the game with the scene loader, in build order.
#include <string>

namespace islehaul {
void RegisterScenes();
// The scene the application opens with.
const char* OpeningScene();

// Settings from the command line that scenes read.
struct LaunchSettings {
  bool bot = false;     // the truck game plays itself
  std::string dataDir;  // overrides the persistent data folder when set
};
// The settings of this run.
LaunchSettings& Launch();
// Keeps the settings for the scenes and points the data folder where they say.
void ApplyLaunchSettings(const LaunchSettings& settings);
}  // namespace islehaul
