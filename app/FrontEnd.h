#pragma once
// What the command line asks of a front end.
#include <chrono>
#include <optional>
#include <string>

#include "scenes/Scenes.h"

namespace islehaul {

struct FrontEndOptions {
  std::string scene;           // first scene to load (default: the opening scene)
  float seconds = 0.0f;        // headless: game seconds to run
  std::string dataDir;         // overrides the persistent data folder
  std::string scriptPath;      // scripted input timeline
  bool bot = false;            // every mode plays itself (the bots attached to the App)
  bool dumpState = false;      // print a JSON summary at exit
  std::string layoutPath;      // windowed: where SIGUSR1 has the screen layout written
  std::string screenshotPath;  // windowed: write a PNG at `screenshotAt` and quit
  float screenshotAt = 0.0f;
  int width = 1280, height = 720;  // windowed: initial window size
  // When main started: the windowed front end logs the time to its first drawn frame.
  std::chrono::steady_clock::time_point launchedAt = std::chrono::steady_clock::now();
};

// Game time a frame advances headless and in screenshot runs, so that both play the
// same game whatever the machine's speed.
inline constexpr float kSteadyFrame = 1.0f / 60.0f;

// The part of the options the scenes read.
inline void ApplyLaunchSettings(const FrontEndOptions& options) {
  ApplyLaunchSettings(LaunchSettings{options.dataDir});
}

// Each returns the process exit code.
int RunHeadless(const FrontEndOptions& options);
// Lives in the window module; LaunchWindowed loads the module and calls it.
int RunWindowed(const FrontEndOptions& options);
int LaunchWindowed(const FrontEndOptions& options);

}  // namespace islehaul

// The window module's entry point, looked up by name.
extern "C" int islehaul_run_windowed(const islehaul::FrontEndOptions* options);
