#pragma once
// Registers every scene of the game with the scene loader, in build order.
namespace islehaul {
void RegisterScenes();
// The scene the application opens with.
const char* OpeningScene();
}  // namespace islehaul

#include <string>
namespace islehaul {
struct FrontEndOptions;
// Settings from the command line that scenes read (the data folder, the bot).
struct LaunchSettings {
  bool bot = false;
};
LaunchSettings& Launch();
void ApplyLaunchSettings(const FrontEndOptions& options);
// Clicks a UI button by its object path ("Canvas/ShopButton"); false if it cannot.
bool TapButton(const std::string& path);
}  // namespace islehaul
