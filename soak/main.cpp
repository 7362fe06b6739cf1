// islehaul_soak: one mode played by its bot for a number of game hours, the game's
// rules checked every game second; then the quit step (which saves). A second run
// with --restart starts the mode again from that data folder and compares what
// came back with what the first run left.
//
//   islehaul_soak --scene WoodCollect --hours 2 --data-dir D --state D/soak.json
//   islehaul_soak --scene WoodCollect --restart --data-dir D --state D/soak.json
//
// Exit 0 when every check held, 1 when one broke (each broken rule on stderr), 2 on
// bad arguments.
#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "bots/BotPlayer.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/App.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/storage/FileIO.h"
#include "scenes/Scenes.h"
#include "soak/Invariants.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Broken rules printed before the run stops listing them.
constexpr int kMaxReported = 20;

struct Run {
  int broken = 0;
  long checks = 0;
  void Report(double at, const std::vector<std::string>& problems) {
    for (const std::string& p : problems) {
      if (++broken <= kMaxReported) std::fprintf(stderr, "soak: at game second %.0f: %s\n", at, p.c_str());
    }
  }
};

// Frames until the game clock passes `until` (game seconds), checking each game second.
void Play(engine::App& app, islehaul::soak::Invariants& rules, Run& run, double until) {
  double nextCheck = std::floor(engine::Time::GetTimeAsDouble()) + 1.0;
  while (engine::Time::GetTimeAsDouble() < until && !app.IsQuitRequested()) {
    app.Frame(kFrame);
    if (engine::Time::GetTimeAsDouble() >= nextCheck) {
      run.Report(nextCheck, rules.Check());
      ++run.checks;
      // A line each game hour, so a long run shows how far it is.
      if (static_cast<long>(nextCheck) % 3600 == 0)
        std::fprintf(stderr, "soak: game hour %ld, %d broken so far\n", static_cast<long>(nextCheck) / 3600,
                     run.broken);
      nextCheck += 1.0;
    }
  }
}

std::string ReadText(const std::string& path) {
  engine::ReadResult r = engine::ReadFile(path);
  return r ? r.bytes : std::string();
}

}  // namespace

int main(int argc, char** argv) {
  std::string scene = "WoodCollect", dataDir, statePath;
  double hours = 0.0;
  bool restart = false;
  CLI::App cli{"islehaul_soak: bot play under the game's rules, then a start from the save"};
  cli.add_option("--scene", scene, "Mode to play");
  cli.add_option("--hours", hours, "Game hours of bot play")->check(CLI::NonNegativeNumber);
  cli.add_option("--data-dir", dataDir, "Data folder (save, settings)")->required();
  cli.add_option("--state", statePath, "Where the first run leaves what the second compares")->required();
  cli.add_flag("--restart", restart, "Start again from the data folder and compare");
  CLI11_PARSE(cli, argc, argv);

  islehaul::RegisterScenes();
  if (!engine::SceneLoader::Instance().Has(scene)) {
    std::fprintf(stderr, "islehaul_soak: unknown scene \"%s\"\n", scene.c_str());
    return 2;
  }
  engine::Log::SetPrintLevel(engine::LogLevel::Error);
  islehaul::ApplyLaunchSettings(islehaul::LaunchSettings{dataDir});
  islehaul::soak::Invariants rules;
  Run run;
  const auto started = std::chrono::steady_clock::now();
  engine::App app;
  if (!restart) islehaul::AttachBots(app);
  if (!app.LoadScene(scene)) return 2;

  if (!restart) {
    Play(app, rules, run, hours * 3600.0);
    const double played = engine::Time::GetTimeAsDouble();
    nlohmann::ordered_json state;
    state["scene"] = app.GetWorld().GetActiveScene().GetName();
    state["persisted"] = islehaul::soak::Invariants::Persisted();
    app.Quit();
    state["save"] = ReadText(dataDir + "/SaveData.json");
    std::ofstream(statePath) << state.dump(1) << "\n";
    const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf(
        "soak %s: %.3f game hours (%lld frames) in %.0f s, %ld checks, %d broken, peak %zu objects, ended in %s\n",
        scene.c_str(), played / 3600.0, static_cast<long long>(engine::Time::GetFrameCount()), real, run.checks,
        run.broken, rules.GetPeakObjects(), state["scene"].get<std::string>().c_str());
    return run.broken == 0 ? 0 : 1;
  }

  // The start from the save: the load runs 0.15 s in; two game seconds leave the
  // restored game checked twice, with no bot to change it.
  nlohmann::json before;
  try {
    before = nlohmann::json::parse(ReadText(statePath));
  } catch (const nlohmann::json::exception& e) {
    std::fprintf(stderr, "islehaul_soak: cannot read %s: %s\n", statePath.c_str(), e.what());
    return 2;
  }
  const std::string endedIn = before.value("scene", "");
  if (endedIn != scene && engine::SceneLoader::Instance().Has(endedIn)) app.LoadScene(endedIn);
  Play(app, rules, run, 2.0);
  const nlohmann::json now = nlohmann::json::parse(islehaul::soak::Invariants::Persisted().dump());
  if (now != before["persisted"]) {
    ++run.broken;
    std::fprintf(stderr, "soak: the start from the save differs:\n  saved    %s\n  restored %s\n",
                 before["persisted"].dump().c_str(), now.dump().c_str());
  }
  app.Quit();
  const std::string saveBefore = before.value("save", "");
  const std::string saveNow = ReadText(dataDir + "/SaveData.json");
  if (saveNow != saveBefore) {
    ++run.broken;
    std::fprintf(stderr, "soak: saved again, the save file differs:\n  before %s\n  after  %s\n", saveBefore.c_str(),
                 saveNow.c_str());
  }
  std::printf("soak %s restart: %ld checks, %d broken, restored %s\n", scene.c_str(), run.checks, run.broken,
              now.dump().c_str());
  return run.broken == 0 ? 0 : 1;
}
