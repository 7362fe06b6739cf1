// The loading scene: on to the mode played last (the truck game on a first start),
// back to the herding scene when its next-level step asked for it.

#include "engine/assets/AssetStore.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/App.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "game/core/GameModes.h"
#include "game/core/LoadingScreen.h"
#include "game/modes/sheep/LevelData.h"
#include "game/modes/sheep/LevelManager.h"
#include "scenes/LoadingScene.h"
#include "scenes/Scenes.h"
#include "tests/scenes/SceneTest.h"

namespace {

// Drives the loading scene by stepping the app a fixed 1/60 s at a time and then checking which
// scene is active. The target comes from LoadingScreen: a pending request wins and is used up by
// the first take, otherwise the mode stored under GameModes' key is used. Scene registrations, the
// request and the key-value store are reached through static calls, so each test sets up that
// state before it loads a scene or steps frames.
class Loading : public SceneTest {
 protected:
  void Seconds(float s) {
    // The cast drops the fraction: 2.1f times 60 falls just under 126, so it runs 125 frames,
    // still past the 120 of a two-second bar.
    for (int i = 0; i < static_cast<int>(s * 60.0f); ++i) app->Frame(1.0f / 60.0f);
  }
  std::string Active() { return app->GetWorld().GetActiveScene().GetName(); }
};

TEST_F(Loading, OpensTheBuildAndGoesOnToTheTruckGame) {
  EXPECT_STREQ(islehaul::OpeningScene(), "LoadingScene");
  // Checked before Clear() below empties the list of registered scenes.
  EXPECT_EQ(engine::SceneLoader::Instance().IndexOf("LoadingScene"), 0);
  // Only the loading scene and a stand-in for the truck game.
  engine::SceneLoader::Instance().Clear();
  engine::SceneLoader::Instance().Register("LoadingScene", islehaul::BuildLoadingScene);
  // An empty builder is enough, as only the active scene's name is checked after the switch.
  engine::SceneLoader::Instance().Register("WoodCollect", [](engine::Scene&) {});
  ASSERT_TRUE(app->LoadScene("LoadingScene"));
  Seconds(1.0f);
  // Looked up and read while the loading scene is still active: 60 of 120 frames give about 0.5,
  // and the next 66 go past the end.
  auto* fill = app->GetWorld().GetActiveScene().FindByPath("Canvas/ProgressBar/Fill")->GetComponent<engine::Image>();
  EXPECT_NEAR(fill->GetFillAmount(), 0.5f, 0.05f) << "the bar fills over the two seconds";
  Seconds(1.1f);
  EXPECT_EQ(Active(), "WoodCollect");
}

TEST_F(Loading, AMissingTruckGameIsOneClearLineAndNoCrash) {
  engine::SceneLoader::Instance().Clear();
  engine::SceneLoader::Instance().Register("LoadingScene", islehaul::BuildLoadingScene);
  // In place before the scene loads, so errors from loading count too.
  engine::LogCapture log;
  ASSERT_TRUE(app->LoadScene("LoadingScene"));
  // Runs about 60 frames past the full bar, so an error repeated on each of them would break the
  // count of one.
  Seconds(3.0f);
  EXPECT_EQ(Active(), "LoadingScene");
  int errors = 0;
  for (const auto& line : log.GetLines()) errors += line.level == engine::LogLevel::Error;
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(log.Contains("WoodCollect"));
}

TEST_F(Loading, NextLevelPassesThroughTheLoadingSceneBackToTheHerdingScene) {
  ASSERT_TRUE(app->LoadScene("SheepHerding"));
  // Pins the starting level, so the step to 2 below doesn't depend on what the scene loaded.
  LevelData::Instance()->currentLevel = 1;
  Seconds(0.5f);
  LevelManager::Instance()->OnNextLevel();
  Seconds(0.1f);
  EXPECT_EQ(Active(), "LoadingScene");
  Seconds(2.1f);
  EXPECT_EQ(Active(), "SheepHerding");
  EXPECT_EQ(LevelData::Instance()->currentLevel, 2);
  EXPECT_NE(app->GetWorld().GetActiveScene().FindByPath("Level/Level2"), nullptr) << "the second level is loaded";
  // The request is used once; after it comes the mode played last, the herding one.
  EXPECT_EQ(LoadingScreen::TakeNextScene(), "SheepHerding");
}

TEST_F(Loading, TheNextStartGoesOnToTheModePlayedLast) {
  EXPECT_EQ(LoadingScreen::TakeNextScene(), "WoodCollect") << "a first start";
  LoadingScreen::RequestNextScene("AntColony");
  EXPECT_EQ(LoadingScreen::TakeNextScene(), "AntColony");
  EXPECT_EQ(LoadingScreen::TakeNextScene(), "WoodCollect") << "a request is used once";

  ASSERT_TRUE(app->LoadScene("BeeColony"));
  Seconds(0.5f);
  app->Quit();
  app.reset();
  // The next start reads the store from its file afresh.
  engine::KeyValueStore::ResetForTests();
  const engine::ReadResult prefs = engine::ReadFile(engine::KeyValueStore::FilePath());
  ASSERT_TRUE(prefs) << "the mode played last is written at once";
  // The quotes make the match a whole JSON string, not part of a longer name.
  EXPECT_NE(prefs.bytes.find("\"BeeColony\""), std::string::npos);
  app = std::make_unique<engine::App>();
  ASSERT_TRUE(app->LoadScene("LoadingScene"));
  Seconds(2.1f);
  EXPECT_EQ(Active(), "BeeColony");
  // Scenes that are no mode leave it as it is.
  engine::KeyValueStore::ResetForTests();
  // Had this been stored, the read below would fall back to WoodCollect, so getting BeeColony
  // shows the write was ignored.
  GameModes::SetLastPlayed("LoadingScene");
  EXPECT_EQ(GameModes::GetLastPlayed(), "BeeColony");
}

TEST_F(Loading, AKeptNameThatIsNoModeGoesToTheTruckGame) {
  for (const char* kept : {"Nope", "LoadingScene", "EngineDemo", ""}) {
    // Written straight to the store, because SetLastPlayed would not keep a name that is no mode.
    engine::KeyValueStore::SetString(GameModes::kLastModeKey, kept);
    EXPECT_EQ(GameModes::GetLastPlayed(), "WoodCollect") << kept;
  }
  engine::KeyValueStore::SetInt(GameModes::kLastModeKey, 3);
  EXPECT_EQ(GameModes::GetLastPlayed(), "WoodCollect") << "a number under the key";
}

}  // namespace
