// The herding scene played whole, headless, by its bot.

#include "bots/BotPlayer.h"
#include "engine/assets/AssetStore.h"
#include "engine/input/ScriptedInput.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/StateReport.h"
#include "engine/runtime/Time.h"
#include "engine/scene/App.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/modes/sheep/AnimalUnitManager.h"
#include "game/modes/sheep/DrawFenceTutorial.h"
#include "game/modes/sheep/LevelData.h"
#include "scenes/Scenes.h"
#include "tests/scenes/SceneTest.h"

namespace {

// Drives the herding scene frame by frame and judges it by the "sheep" part of the state report,
// the captured log and the screen rectangles of the UI. Where the bots play, they are attached
// before the scene loads and do the tapping; the tutorial tests script their own taps, and the
// last test sends no input at all. The report is a snapshot, so it is collected again whenever a
// newer state is wanted.
class SheepScene : public SceneTest {
 protected:
  void TearDown() override {
    SceneTest::TearDown();
    // The size is set through a static call and would outlast the test: after the portrait run,
    // the next test in this process would start at 720 by 1280.
    engine::Input::SetScreenSize({1280.0f, 720.0f});
  }

  // The fence tutorial as a player meets it in a window of `size`: Start tapped,
  // then the screen that comes up when the first sheep reaches the spot. Its card
  // lies wholly on screen, its button takes a finger's tap, and neither tap lays
  // fence or spends wood.
  void PlayTheFenceTutorial(engine::Vec2 size) {
    engine::Input::SetScreenSize(size);
    engine::ScriptedInput script;
    engine::UiSystem::ConnectTaps(script);
    app->SetInputSource(&script);
    ASSERT_TRUE(app->LoadScene("SheepHerding"));
    Run(1.0f);
    // Unscaled time goes on while the tutorial holds the time scale at 0, so events stamped with
    // it still come due.
    const auto now = [] { return engine::Time::GetUnscaledTimeAsDouble(); };
    // This event names its button by path and leaves the position at zero; the pointer events
    // further down carry a real position and no path.
    script.Add({now(), engine::ScriptEvent::Kind::Tap, engine::Key::None, engine::Vec2(0.0f),
                "Canvas/StartScreen/StartButton"});
    using Fenceway::GameTutorial::DrawFenceTutorial;
    DrawFenceTutorial* tutorial = nullptr;
    // At most 1800 frames, 30 seconds at 60 a second. The search follows each frame, so play stops
    // on the frame the screen comes up.
    for (int i = 0; i < 60 * 30 && !tutorial; ++i) {
      app->Frame(1.0f / 60.0f);
      for (DrawFenceTutorial* t : engine::FindComponents<DrawFenceTutorial>())
        if (t->_tutorialObj && t->_tutorialObj->IsActiveInHierarchy()) tutorial = t;
    }
    ASSERT_NE(tutorial, nullptr) << "the first sheep reached the spot";
    EXPECT_EQ(engine::Time::GetTimeScale(), 0.0f);
    // Run takes a point on the clock, not a length of time, so half a second more is the current
    // time plus 0.5.
    Run(static_cast<float>(now()) + 0.5f);  // the player reads it

    const engine::Rect screen{engine::Vec2(0.0f), size};
    // Half a pixel of slack on each side allows for rounding: in a 720 wide window a right edge at
    // 720.5 passes and one at 721 fails.
    const auto inside = [&](const engine::Rect& r) {
      return r.min.x >= screen.min.x - 0.5f && r.min.y >= screen.min.y - 0.5f && r.max.x <= screen.max.x + 0.5f &&
             r.max.y <= screen.max.y + 0.5f;
    };
    const engine::Rect shade = tutorial->_tutorialObj->GetComponent<engine::UiRect>()->GetScreenRect();
    EXPECT_EQ(shade, screen) << "the shade covers the whole screen";
    // The card is reached as the button's parent, so moving the button under another object
    // changes what is measured here.
    const engine::Transform& card = *tutorial->_drawButton->GetTransform().GetParent();
    EXPECT_TRUE(inside(card.GetSceneObject().GetComponent<engine::UiRect>()->GetScreenRect())) << "the card";
    EXPECT_TRUE(inside(tutorial->_tutorialTMP->GetRect().GetScreenRect())) << "its text";
    EXPECT_TRUE(inside(tutorial->_drawButton->GetComponent<engine::UiRect>()->GetScreenRect())) << "its button";

    // "Tap to draw", pressed and released where a finger would.
    const std::optional<engine::Vec2> at = engine::UiSystem::Current().AimTap(*tutorial->_drawButton);
    // Aiming may yield no point; stopping here keeps the dereferences below valid.
    ASSERT_TRUE(at.has_value());
    script.Add({now(), engine::ScriptEvent::Kind::PointerDown, engine::Key::None, *at, ""});
    script.Add({now() + 1.0 / 60.0, engine::ScriptEvent::Kind::PointerUp, engine::Key::None, *at, ""});
    Run(static_cast<float>(now()) + 1.0f);
    EXPECT_EQ(engine::Time::GetTimeScale(), 1.0f) << "the run goes on";
    const auto sheep = engine::StateReport::Collect()["sheep"];
    EXPECT_EQ(sheep["state"], "running");
    EXPECT_EQ(sheep["fencePieces"], 0) << "no tap laid a fence";
    // The same 90 that an untouched level reports, so neither tap cost wood.
    EXPECT_EQ(sheep["currencies"]["wood_currency"]["amount"], 90);
  }
};

TEST_F(SheepScene, BotPassesLevelsThroughTheLoadingSceneWithoutAnError) {
  islehaul::AttachBots(*app);
  // Capturing starts before the load, so errors logged while the scene comes up count too.
  engine::LogCapture log;
  ASSERT_TRUE(app->LoadScene("SheepHerding"));
  Run(240.0f);
  const auto report = engine::StateReport::Collect();
  ASSERT_TRUE(report.contains("sheep")) << report.dump();
  EXPECT_GE(report["sheep"]["levelsWon"].get<int>(), 3) << report.dump(2);
  // Levels follow one another through the loading scene (the count wraps past the last).
  for (const char* won : {"Level 2 won", "Level 3 won"}) EXPECT_TRUE(log.Contains(won)) << won;
  for (const auto& line : log.GetLines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
  EXPECT_GE(log.Count("Level 1 won with 36 sheep"), 1) << "the first level doubles the flock of 18";
}

// A lost flock brings up the fail screen; the bot taps "Try again" and the same
// level starts over.
TEST_F(SheepScene, BotRestartsTheLevelFromTheFailScreen) {
  islehaul::AttachBots(*app);
  ASSERT_TRUE(app->LoadScene("SheepHerding"));
  LevelData::Instance()->currentLevel = 2;
  // The second load builds the scene for the level number just set.
  app->LoadScene("SheepHerding");
  const auto state = [] { return engine::StateReport::Collect()["sheep"]; };
  float t = 0.0f;
  while (state()["state"] != "running" && t < 30.0f) app->Frame(1.0f / 60.0f), t += 1.0f / 60.0f;
  ASSERT_EQ(state()["state"], "running");
  // A copy, so the loop does not depend on what destroying a sheep does to the manager's own list.
  const auto flock = AnimalUnitManager::Instance()->animalUnits;
  for (const auto& sheep : flock)
    if (sheep) engine::Destroy(sheep->GetSceneObject());
  app->Frame(1.0f / 60.0f);
  app->Frame(1.0f / 60.0f);
  EXPECT_EQ(state()["state"], "fail") << state().dump();
  // The bot gets up to 240 frames, four seconds, to tap its way out.
  for (int i = 0; i < 60 * 4 && state()["state"] == "fail"; ++i) app->Frame(1.0f / 60.0f);
  EXPECT_EQ(state()["state"], "start") << "the level was loaded again";
  EXPECT_EQ(state()["level"], 2);
  EXPECT_EQ(state()["alive"], 18);
  // The count of losses has to outlast the reload, while the flock is back to its full 18.
  EXPECT_EQ(state()["levelsLost"], 1);
}

TEST_F(SheepScene, TheFenceTutorialIsOnScreenAndTappableInALandscapeWindow) { PlayTheFenceTutorial({1280.0f, 720.0f}); }
TEST_F(SheepScene, TheFenceTutorialIsOnScreenAndTappableInAPortraitWindow) { PlayTheFenceTutorial({720.0f, 1280.0f}); }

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
