#pragma once
// A headless test world driven by whole frames: a data folder of its own, the
// game's assets, a fixed random seed, input set by hand, captured logs, and
// helpers that build a scene load and lay down walkable ground.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/assets/AssetStore.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavSurface.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/scene/App.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/support/ManualInput.h"
#include "tests/support/WorldParts.h"

namespace test_world {

class HeadlessWorld : public ::testing::Test {
 protected:
  // `name` tells the data folders of different worlds apart.
  HeadlessWorld(std::string name, std::uint32_t seed) : name_(std::move(name)), seed_(seed) {}

  void SetUp() override {
    namespace fs = std::filesystem;
    static std::atomic<int> counter{0};
    engine::Log::SetPrinting(false);
    engine::Random::InitState(seed_);
    engine::Input::SetScreenSize({1280.0f, 720.0f});
    dataDir = fs::temp_directory_path() /
              ("islehaul-" + name_ + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    engine::DataFolder::SetOverride(dataDir);
    engine::KeyValueStore::ResetForTests(dataDir / "prefs.json");
    engine::AssetStore::SetRoot(std::filesystem::path(GAME_ASSETS_DIR));
    engine::AssetStore::ResetForTests();
    app = std::make_unique<engine::App>();
    app->SetInputSource(&input);
  }
  void TearDown() override {
    app.reset();
    engine::Time::SetTimeScale(1.0f);
    engine::AssetStore::ResetForTests();
    engine::AssetStore::SetRoot({});
    engine::KeyValueStore::ResetForTests();
    engine::DataFolder::SetOverride({});
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }

  // Creation steps held back while `build` wires fields, as a scene load does.
  void Build(const std::function<void()>& build) {
    app->GetWorld().HoldLifecycle();
    build();
    app->GetWorld().ReleaseLifecycle(true);
  }

  void Ground(float size = 120.0f) {
    engine::SceneObject& g = engine::SceneObject::Create("Ground");
    g.GetTransform().SetPosition(engine::Vec3(0, -0.5f, 0));
    g.AddComponent<engine::NavSurface>().SetSize(engine::Vec3(size, 1.0f, size));
  }

  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) app->Frame(kFrame);
  }
  void Run(float seconds) { Frame(static_cast<int>(seconds / kFrame + 0.5f)); }
  // Frames until `done` holds; false when `maxSeconds` pass first.
  bool RunUntil(const std::function<bool()>& done, float maxSeconds) {
    for (float t = 0.0f; t < maxSeconds; t += kFrame) {
      app->Frame(kFrame);
      if (done()) return true;
    }
    return false;
  }
  void Steer(engine::Vec2 axes) { input.next.scriptedAxes = axes; }
  void Release() { input.next.scriptedAxes = engine::Vec2(0.0f); }

  std::filesystem::path dataDir;
  ManualInput input;
  std::unique_ptr<engine::App> app;
  engine::LogCapture logs;

 private:
  std::string name_;
  std::uint32_t seed_;
};

}  // namespace test_world
