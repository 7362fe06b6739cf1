#pragma once
// Registers every scene of the game with the scene loader, in build order.
#include <string>

namespace islehaul {
void RegisterScenes();
// The scene the application opens with.
const char* OpeningScene();

// Settings from the command line that the scenes need. Whether the modes play
// themselves is not among them: the front end attaches the bots (bots/) to its App.
struct LaunchSettings {
  std::string dataDir;  // overrides the persistent data folder when set
};
// Points the data folder where the settings say.
void ApplyLaunchSettings(const LaunchSettings& settings);
}  // namespace islehaul
