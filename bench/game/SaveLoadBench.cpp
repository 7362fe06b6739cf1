// Save and load of a whole truck game, file included (goals: 1 ms and 2 ms). A save's
// wall time is mostly the two syncs that make it durable (the file, then its folder);
// its CPU time is the game's own share.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "core/TruckScene.h"
#include "engine/assets/AssetStore.h"
#include "engine/runtime/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueStore.h"
#include "game/wallet/CurrencyIds.h"

namespace {
namespace fs = std::filesystem;

struct Game {
  fs::path dir;
  std::unique_ptr<engine::App> app;
  Game() {
    dir = fs::temp_directory_path() / ("islehaul-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    engine::DataFolder::SetOverride(dir);
    engine::KeyValueStore::ResetForTests(dir / "prefs.json");
    engine::AssetStore::SetRoot(GAME_ASSETS_DIR);
    engine::AssetStore::ResetForTests();
    engine::Log::SetPrinting(false);
    core_test::RegisterTruckScene();
    app = std::make_unique<engine::App>();
    app->LoadScene("WoodCollect");
    core_test::RunSeconds(*app, 0.2f);
    core_test::CurrencyById(currency_ids::Coin)->SetAmount(4321);
    core_test::CurrencyById(currency_ids::Wood)->SetAmount(5);
  }
  ~Game() {
    app.reset();
    fs::remove_all(dir);
  }
};

void BM_SaveGame(benchmark::State& state) {
  Game game;
  GameSave* save = GameSave::Instance();
  for (auto _ : state) save->Save();
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMicrosecond);

void BM_LoadGame(benchmark::State& state) {
  Game game;
  GameSave* save = GameSave::Instance();
  save->Save();
  for (auto _ : state) save->Load();
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
