// The herding scene played whole, headless, by its bot.

#include "engine/assets/AssetStore.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/StateReport.h"
#include "engine/runtime/Time.h"
#include "engine/scene/App.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "game/modes/sheep/AnimalUnitManager.h"
#include "game/modes/sheep/LevelData.h"
#include "scenes/Scenes.h"
#include "scenes/sheep/SheepSceneState.h"
#include "tests/scenes/SceneTest.h"

namespace {

// Plays the herding scene headless and judges it by the "sheep" part of StateReport and by the
// log. Wins and losses are counted in static members of SheepSceneState, which outlive scene loads
// and the app, so they are zeroed before each test. One test lets the bot win levels, one destroys
// the flock to reach the fail screen, and one leaves the scene alone.
class SheepScene : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    islehaul::sheep::SheepSceneState::levelsWon = 0;
    islehaul::sheep::SheepSceneState::levelsLost = 0;
  }
};

TEST_F(SheepScene, BotPassesLevelsThroughTheLoadingSceneWithoutAnError) {
  islehaul::Launch().bot = true;
  engine::LogCapture log;
  ASSERT_TRUE(app->LoadScene("SheepHerding"));
  Run(240.0f);
  const auto report = engine::StateReport::Collect();
  ASSERT_TRUE(report.contains("sheep")) << report.dump();
  EXPECT_GE(report["sheep"]["levelsWon"].get<int>(), 3) << report.dump(2);
  // Levels follow one another through the loading scene (the count wraps past the last).
  for (const char* won : {"Level 2 won", "Level 3 won"}) EXPECT_TRUE(log.Contains(won)) << won;
  for (const auto& line : log.GetLines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
  // At least once, not exactly once, because the level count wraps and the first level can come
  // round again.
  EXPECT_GE(log.Count("Level 1 won with 36 sheep"), 1) << "the first level doubles the flock of 18";
}

// A lost flock brings up the fail screen; the bot taps "Try again" and the same
// level starts over.
TEST_F(SheepScene, BotRestartsTheLevelFromTheFailScreen) {
  islehaul::Launch().bot = true;
  ASSERT_TRUE(app->LoadScene("SheepHerding"));
  // The level is chosen after a first load and the scene is then loaded again, so that it is built
  // for level 2.
  LevelData::Instance()->currentLevel = 2;
  app->LoadScene("SheepHerding");
  const auto state = [] { return engine::StateReport::Collect()["sheep"]; };
  // Gives up after 30 seconds of frames, so a run that never starts fails the assertion below and
  // does not hang.
  float t = 0.0f;
  while (state()["state"] != "running" && t < 30.0f) app->Frame(1.0f / 60.0f), t += 1.0f / 60.0f;
  ASSERT_EQ(state()["state"], "running");
  // A copy of the list, so destroying sheep cannot change what the loop is walking through.
  const auto flock = AnimalUnitManager::Instance()->animalUnits;
  for (const auto& sheep : flock)
    if (sheep) engine::Destroy(sheep->GetSceneObject());
  app->Frame(1.0f / 60.0f);
  app->Frame(1.0f / 60.0f);
  EXPECT_EQ(state()["state"], "fail") << state().dump();
  // Allows the bot up to 240 frames, 4 seconds, to tap. Leaving the loop as soon as the state
  // changes catches "start" before the new run can begin.
  for (int i = 0; i < 60 * 4 && state()["state"] == "fail"; ++i) app->Frame(1.0f / 60.0f);
  EXPECT_EQ(state()["state"], "start") << "the level was loaded again";
  EXPECT_EQ(state()["level"], 2);
  // Every sheep was destroyed above, so 18 alive means a new flock and not survivors.
  EXPECT_EQ(state()["alive"], 18);
  EXPECT_EQ(state()["levelsLost"], 1);
}

TEST_F(SheepScene, FlockIdlesUntilTheRunStartsAndTheDumpSaysSo) {
  ASSERT_TRUE(app->LoadScene("SheepHerding"));
  Run(5.0f);
  const auto sheep = engine::StateReport::Collect()["sheep"];
  EXPECT_EQ(sheep["state"], "start");
  EXPECT_EQ(sheep["alive"], 18) << "the pen's 25 sheep, cut to the level's 18";
  EXPECT_EQ(sheep["fencePieces"], 0);
  EXPECT_EQ(sheep["currencies"]["wood_currency"]["amount"], 90);
  EXPECT_TRUE(sheep["currencies"].contains("coin"));
}

}  // namespace
