// The truck game's whole scene played headless by its bot, as --headless --bot runs
// it: one iteration is one 1/60 s frame (logic, physics, navigation, the HUD's
// layout, the bot). The counter "speedup" is game seconds per wall-clock second;
// the goal is 1000 on one core (taskset -c 2 ./bench_game_truckscene).
// Three moments of a run: the opening (one worker, the start area), after ten
// minutes and after twenty-five (more land, workers and nodes awake).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "bench/game/BenchScenes.h"
#include "bots/BotPlayer.h"
#include "engine/assets/AssetStore.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/App.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "scenes/Scenes.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Game {
  std::filesystem::path dir;
  std::unique_ptr<engine::App> app;

  explicit Game(double warmSeconds) {
    dir = std::filesystem::temp_directory_path() / ("islehaul-bench-truck-" + std::to_string(getpid()));
    bench_scenes::Prepare(dir);
    app = std::make_unique<engine::App>();
    islehaul::AttachBots(*app);
    app->LoadScene("WoodCollect");
    while (engine::Time::GetUnscaledTimeAsDouble() < warmSeconds) app->Frame(kFrame);
  }
  ~Game() {
    app.reset();
    engine::AssetStore::ResetForTests();
    std::filesystem::remove_all(dir);
  }
};

void BM_BotPlay(benchmark::State& state) {
  Game game(static_cast<double>(state.range(0)));
  for (auto _ : state) game.app->Frame(kFrame);
  state.counters["speedup"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kFrame, benchmark::Counter::kIsRate);
  size_t objects = 0;
  game.app->GetWorld().ForEachObject([&](engine::SceneObject&) { ++objects; });
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_BotPlay)->ArgName("from_s")->Arg(5)->Arg(600)->Arg(1500)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// A whole half hour, start to end, as one iteration: the figure --bot --seconds 1800 gives.
void BM_HalfHour(benchmark::State& state) {
  for (auto _ : state) {
    Game game(0.0);
    while (engine::Time::GetUnscaledTimeAsDouble() < 1800.0) game.app->Frame(kFrame);
  }
  state.counters["speedup"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 1800.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HalfHour)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
