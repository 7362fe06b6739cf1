// islehaul: the command line. Bad input gets one clear line on stderr and exit code 2.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>

#include "app/FrontEnd.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/Scene.h"
#include "scenes/Scenes.h"

namespace {

// Rejects negative numbers with a short message.
const CLI::Validator kNotNegative(
    [](std::string& v) {
      try {
        return std::stod(v) < 0 ? std::string("must not be negative") : std::string();
      } catch (...) {
        return std::string("is not a number");
      }
    },
    "NUMBER >= 0");

int BadArgs(const std::string& what) {
  std::fprintf(stderr, "islehaul: %s (see --help)\n", what.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using islehaul::FrontEndOptions;
  FrontEndOptions opt;  // notes the launch time first
  islehaul::RegisterScenes();

  opt.scene = islehaul::OpeningScene();
  bool headless = false, listScenes = false;
  bool secondsGiven = false;

  CLI::App cli{"islehaul: steer the truck, gather wood and rock, grow the island."};
  cli.add_flag("--headless", headless, "Run without a window");
  cli.add_option("--seconds", opt.seconds, "Headless: seconds to run, then quit")->check(kNotNegative);
  cli.add_option("--scene", opt.scene, "Scene to open (see --list-scenes)");
  cli.add_option("--data-dir", opt.dataDir, "Folder for the save file and settings");
  cli.add_option("--script", opt.scriptPath, "JSON timeline of input to play");
  cli.add_flag("--bot", opt.bot, "The truck game plays itself");
  cli.add_flag("--dump-state", opt.dumpState, "Print a JSON summary of the game state at exit");
  cli.add_option("--dump-layout", opt.layoutPath,
                 "Windowed: on each SIGUSR1, write what is on screen (buttons, camera, the mode's places, the state) "
                 "as JSON to FILE");
  cli.add_flag("--list-scenes", listScenes, "Print the scenes by build index and exit");
  cli.add_option("--screenshot", opt.screenshotPath, "Windowed: write a PNG here, then quit");
  cli.add_option("--at", opt.screenshotAt, "Windowed: game time of the screenshot (the run then steps 1/60 s a frame)")
      ->check(kNotNegative);
  cli.add_option("--width", opt.width, "Windowed: window width")->check(CLI::Range(320, 7680));
  cli.add_option("--height", opt.height, "Windowed: window height")->check(CLI::Range(240, 4320));
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    std::fputs(cli.help().c_str(), stdout);
    return 0;
  } catch (const CLI::ParseError& e) {
    std::string msg = e.what();
    if (auto nl = msg.find('\n'); nl != std::string::npos) msg = msg.substr(0, nl);
    return BadArgs(msg);
  }
  secondsGiven = cli.count("--seconds") > 0;

  auto& loader = engine::SceneLoader::Instance();
  if (listScenes) {
    auto names = loader.Names();
    for (size_t i = 0; i < names.size(); ++i) std::printf("%zu %s\n", i, names[i].c_str());
    return 0;
  }
  if (!loader.Has(opt.scene)) return BadArgs("unknown scene \"" + opt.scene + "\"");
  if (!opt.scriptPath.empty()) {
    engine::ScriptedInput probe;
    std::string error;
    if (!engine::ScriptedInput::Load(opt.scriptPath, probe, error)) return BadArgs(error);
  }
  if (!opt.dataDir.empty()) {
    std::error_code ec;
    if (std::filesystem::exists(opt.dataDir, ec) && !std::filesystem::is_directory(opt.dataDir, ec))
      return BadArgs("--data-dir " + opt.dataDir + " is not a folder");
  }
  if (headless) {
    if (!opt.screenshotPath.empty()) return BadArgs("--screenshot needs the windowed front end (drop --headless)");
    if (!opt.layoutPath.empty()) return BadArgs("--dump-layout needs the windowed front end (drop --headless)");
    if (!secondsGiven) return BadArgs("--headless needs --seconds N");
    return islehaul::RunHeadless(opt);
  }
  if (cli.count("--at") && opt.screenshotPath.empty()) return BadArgs("--at needs --screenshot FILE");
  return islehaul::LaunchWindowed(opt);
}
