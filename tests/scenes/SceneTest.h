#pragma once
// A whole scene played headless through the real scene builders: the game's
// assets, every scene registered, the bot off again after each test. Unless the
// test picked a data folder first, it gets a new empty one, so that nothing a scene
// keeps (the mode played last, a save) comes from or goes to another run. A test
// fails on any tap a finger could not have made (off screen, covered, inactive, not
// interactable, a drag begun on a button).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/App.h"
#include "engine/scene/Scene.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameSettings.h"
#include "scenes/Scenes.h"

// Fails the running test on any tap a finger could not have made in `app`.
inline void ExpectNoFailedTaps(engine::App* app) {
  engine::UiSystem* ui = app ? app->FindSystem<engine::UiSystem>() : nullptr;
  if (!ui) return;
  std::string reasons;
  for (const std::string& r : ui->GetFailedTapReasons()) reasons += "\n  " + r;
  EXPECT_EQ(ui->GetFailedTapCount(), 0) << "taps no finger could make:" << reasons;
}

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!engine::DataFolder::HasOverride()) {
      std::string pattern = (std::filesystem::temp_directory_path() / "islehaul-scene-XXXXXX").string();
      if (::mkdtemp(pattern.data())) {
        ownDataDir = pattern;
        engine::DataFolder::SetOverride(ownDataDir);
        engine::KeyValueStore::ResetForTests();
        GameSettings::ResetForTests();
      }
    }
    engine::Log::SetPrinting(false);
    engine::AssetStore::SetRoot(GAME_ASSETS_DIR);
    engine::AssetStore::ResetForTests();
    engine::SceneLoader::Instance().Clear();
    islehaul::RegisterScenes();
  }
  void TearDown() override {
    ExpectNoFailedTaps(app.get());
    app.reset();
    engine::AssetStore::ResetForTests();
    engine::AssetStore::SetRoot({});
    if (!ownDataDir.empty()) {
      engine::KeyValueStore::ResetForTests();
      GameSettings::ResetForTests();
      engine::DataFolder::SetOverride({});
      std::error_code ec;
      std::filesystem::remove_all(ownDataDir, ec);
    }
  }
  // Frames until the game clock reads `seconds` since the app started.
  void Run(float seconds) {
    while (engine::Time::GetUnscaledTimeAsDouble() + 1e-9 < seconds) app->Frame(1.0f / 60.0f);
  }
  std::unique_ptr<engine::App> app = std::make_unique<engine::App>();
  std::filesystem::path ownDataDir;  // the folder this fixture made, if it made one
};
