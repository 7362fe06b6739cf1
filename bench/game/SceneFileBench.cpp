// Reading the game's scene and template files: one iteration builds one file's
// objects from its data (templates into a scene that never runs, as the store builds
// them; scene files into the running scene, then destroyed) and so times the loader
// alone, the JSON already parsed by the store. Plus the cold path a launch takes:
// registering every template file, the store reading them from disk.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/runtime/Log.h"
#include "engine/scene/App.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/scenefile/SceneFile.h"
#include "scenes/SceneTypes.h"

namespace {

struct Store {
  Store() {
    engine::Log::SetPrinting(false);
    engine::AssetStore::SetRoot(GAME_ASSETS_DIR);
    engine::AssetStore::ResetForTests();
    app = std::make_unique<engine::App>();
    islehaul::RegisterSceneFileTypes();
  }
  ~Store() {
    app.reset();
    engine::AssetStore::ResetForTests();
    engine::AssetStore::SetRoot({});
  }
  std::unique_ptr<engine::App> app;
};

void BM_BuildTemplateFile(benchmark::State& state, const std::string& path) {
  Store store;
  const std::string key = std::string(engine::SceneFile::kTemplateFolder) + "/" + path;
  engine::TemplateAsset* file = engine::AssetStore::Load<engine::TemplateAsset>(key);
  if (!file) {
    state.SkipWithError("no such template file");
    return;
  }
  auto scene = engine::World::Current().CreateTemplateScene("Bench");
  for (auto _ : state) {
    engine::SceneObject& root = engine::SceneObject::Create("Root", scene.get());
    engine::SceneFile::BuildObject(file->data, root, key);
    benchmark::DoNotOptimize(&root);
    state.PauseTiming();
    engine::Destroy(root);
    store.app->Frame(1.0f / 60.0f);
    state.ResumeTiming();
  }
}

void BM_BuildSceneFile(benchmark::State& state, const std::string& path) {
  Store store;
  engine::SceneAsset* file = engine::AssetStore::Load<engine::SceneAsset>(path);
  if (!file) {
    state.SkipWithError("no such scene file");
    return;
  }
  for (auto _ : state) {
    std::vector<engine::SceneObject*> tops = engine::SceneFile::BuildScene(file->data, path);
    benchmark::DoNotOptimize(tops.data());
    state.PauseTiming();
    for (engine::SceneObject* o : tops) engine::Destroy(o);
    store.app->Frame(1.0f / 60.0f);
    state.ResumeTiming();
  }
}

// What a scene build pays first: the store indexes the folder and every template
// file is registered.
void BM_RegisterEveryTemplateFile(benchmark::State& state) {
  Store store;
  for (auto _ : state) {
    engine::AssetStore::ResetForTests();
    islehaul::RegisterSceneFileTypes();
  }
}

// One benchmark per file the game has, found in its assets folder.
void RegisterPerFile() {
  std::vector<std::string> templates, scenes;
  {
    Store store;
    for (engine::TemplateAsset* t :
         engine::AssetStore::LoadAll<engine::TemplateAsset>(engine::SceneFile::kTemplateFolder))
      templates.push_back(t->GetPath().substr(engine::SceneFile::kTemplateFolder.size() + 1));
    for (engine::SceneAsset* s : engine::AssetStore::LoadAll<engine::SceneAsset>()) scenes.push_back(s->GetPath());
  }
  for (const std::string& path : templates)
    benchmark::RegisterBenchmark(("BM_BuildTemplateFile/" + path).c_str(), BM_BuildTemplateFile, path)
        ->Unit(benchmark::kMicrosecond);
  for (const std::string& path : scenes)
    benchmark::RegisterBenchmark(("BM_BuildSceneFile/" + path).c_str(), BM_BuildSceneFile, path)
        ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_RegisterEveryTemplateFile", BM_RegisterEveryTemplateFile)
      ->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) {
  RegisterPerFile();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
