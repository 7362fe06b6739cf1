// islehaul: the command line. Bad input gets one clear line on stderr and exit code 2,
// before anything is played.
#include <fmt/format.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "app/FrontEnd.h"
#include "engine/input/ScriptedInput.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Scene.h"
#include "scenes/Scenes.h"

namespace {

// The longest run or screenshot time taken, in seconds (a week of game time): past
// it a number is a slip of the keyboard, not a plan.
constexpr double kMostSeconds = 7 * 24 * 3600;

// The whole text as a number, or nothing ("3x", "", "0x10" are not numbers here).
std::optional<double> Number(const std::string& text) {
  if (text.empty() || text.find_first_of("xX") != std::string::npos) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return std::nullopt;
  return v;
}

// Seconds within (0, kMostSeconds], or [0, kMostSeconds] with `zeroAllowed`: NaN,
// infinities and huge values would never end a run.
CLI::Validator Seconds(bool zeroAllowed) {
  std::string range = zeroAllowed ? "from 0 to " : "above 0 and at most ";
  range += fmt::format("{:.0f}", kMostSeconds);
  return CLI::Validator(
      [zeroAllowed, range](std::string& text) -> std::string {
        std::optional<double> v = Number(text);
        if (!v) return "is not a number: " + text;
        bool fits = std::isfinite(*v) && (zeroAllowed ? *v >= 0.0 : *v > 0.0) && *v <= kMostSeconds;
        return fits ? std::string() : "must be a number of seconds " + range + ", not " + text;
      },
      zeroAllowed ? "SECONDS >= 0" : "SECONDS > 0");
}

int BadArgs(const std::string& what) {
  std::fprintf(stderr, "islehaul: %s (see --help)\n", what.c_str());
  return 2;
}

// The registered scene that `text` names: a name, a build index ("3"), or a name in
// another case (then `note` says which was taken). Empty when none.
std::string ResolveScene(const std::string& text, std::string& note) {
  auto& loader = engine::SceneLoader::Instance();
  if (loader.Has(text)) return text;
  if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos && text.size() < 6) {
    const std::string* name = loader.NameAt(std::stoi(text));
    return name ? *name : std::string();
  }
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  std::string found;
  for (const std::string& name : loader.Names()) {
    if (lower(name) != lower(text)) continue;
    if (!found.empty()) return {};  // two scenes differ only in case: ask for the exact name
    found = name;
  }
  if (!found.empty()) note = "taking scene \"" + found + "\" for \"" + text + "\"";
  return found;
}

// Why a PNG cannot be written at `file`, found before the run rather than after it.
std::string ScreenshotProblem(const std::string& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path path(file);
  if (fs::is_directory(path, ec)) return "is a folder";
  if (!path.has_filename()) return "names no file";
  const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  if (!fs::exists(folder, ec)) return "the folder " + folder.string() + " does not exist";
  if (!fs::is_directory(folder, ec)) return folder.string() + " is not a folder";
  if (::access(folder.c_str(), W_OK) != 0)
    return "cannot write into " + folder.string() + " (" + std::strerror(errno) + ")";
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  using islehaul::FrontEndOptions;
  FrontEndOptions opt;  // notes the launch time first
  islehaul::RegisterScenes();

  opt.scene = islehaul::OpeningScene();
  bool headless = false, listScenes = false, verbose = false;

  CLI::App cli{"islehaul: steer the truck, gather wood and rock, grow the island."};
  cli.add_flag("--headless", headless, "Run without a window");
  cli.add_option("--seconds", opt.seconds, "Headless: seconds to run, then quit")->check(Seconds(false));
  cli.add_option("--scene", opt.scene, "Scene to open, by name or build index (see --list-scenes)");
  cli.add_option("--data-dir", opt.dataDir, "Folder for the save file and settings");
  cli.add_option("--script", opt.scriptPath, "JSON timeline of input to play on game time (headless or windowed)");
  cli.add_flag("--bot", opt.bot, "Every mode plays itself, through taps a finger could make");
  cli.add_flag("--dump-state", opt.dumpState, "Print a JSON summary of the game state at exit");
  cli.add_flag("--verbose", verbose, "Print the game's info lines too, not only notices, warnings and errors");
  cli.add_option("--dump-layout", opt.layoutPath,
                 "Windowed: on each SIGUSR1, write what is on screen (buttons, camera, the mode's places, the state) "
                 "as JSON to FILE");
  cli.add_flag("--list-scenes", listScenes, "Print the scenes by build index and exit");
  cli.add_option("--screenshot", opt.screenshotPath, "Windowed: write a PNG here, then quit");
  cli.add_option("--at", opt.screenshotAt, "Windowed: game time of the screenshot (the run then steps 1/60 s a frame)")
      ->check(Seconds(true));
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
  if (verbose) engine::Log::SetPrintLevel(engine::LogLevel::Info);

  auto& loader = engine::SceneLoader::Instance();
  if (listScenes) {
    auto names = loader.Names();
    for (size_t i = 0; i < names.size(); ++i) std::printf("%zu %s\n", i, names[i].c_str());
    return 0;
  }
  if (cli.count("--data-dir") && opt.dataDir.empty())
    return BadArgs("--data-dir is empty; name a folder or leave the option out");
  if (!opt.dataDir.empty()) {
    std::error_code ec;
    if (std::filesystem::exists(opt.dataDir, ec) && !std::filesystem::is_directory(opt.dataDir, ec))
      return BadArgs("--data-dir " + opt.dataDir + " is not a folder");
  }
  if (headless) {
    if (!opt.screenshotPath.empty()) return BadArgs("--screenshot needs the windowed front end (drop --headless)");
    if (!opt.layoutPath.empty()) return BadArgs("--dump-layout needs the windowed front end (drop --headless)");
    if (!cli.count("--seconds")) return BadArgs("--headless needs --seconds N");
  } else {
    if (cli.count("--at") && opt.screenshotPath.empty()) return BadArgs("--at needs --screenshot FILE");
    if (!opt.screenshotPath.empty())
      if (std::string why = ScreenshotProblem(opt.screenshotPath); !why.empty())
        return BadArgs("--screenshot " + opt.screenshotPath + ": " + why);
  }
  std::string note;
  const std::string scene = ResolveScene(opt.scene, note);
  if (scene.empty()) return BadArgs("unknown scene \"" + opt.scene + "\"");
  opt.scene = scene;
  if (!opt.scriptPath.empty()) {
    engine::ScriptedInput probe;
    std::string error;
    if (!engine::ScriptedInput::Load(opt.scriptPath, probe, error)) return BadArgs(error);
  }
  if (!note.empty()) std::fprintf(stderr, "islehaul: note: %s\n", note.c_str());
  return headless ? islehaul::RunHeadless(opt) : islehaul::LaunchWindowed(opt);
}
