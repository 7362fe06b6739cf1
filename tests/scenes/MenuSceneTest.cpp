// The pause menu, played headless through the real scenes with a finger: each tap
// goes down and up at the visible centre of its button, which has to lie on screen
// and be the front-most touch target there.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/runtime/BuildInfo.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameModes.h"
#include "game/core/GameSettings.h"
#include "game/menu/PauseMenu.h"
#include "game/modes/bee/colony/PlayerController.h"
#include "game/truck/Truck.h"
#include "game/wallet/Currency.h"
#include "game/wallet/CurrencyDB.h"
#include "game/wallet/CurrencyIds.h"
#include "scenes/sheep/SheepSceneState.h"
#include "tests/scenes/SceneTest.h"
#include "tests/support/ManualInput.h"

namespace {

using engine::Vec2;
using nlohmann::json;
constexpr float kFrame = 1.0f / 60.0f;

class MenuScene : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    wasDevelopment_ = engine::BuildInfo::IsDevelopment();
    engine::BuildInfo::SetDevelopment(true);  // the truck game's "+1000" button
    engine::Screen::SetSize(Vec2(1280.0f, 720.0f));
    app->SetInputSource(&finger);
  }
  void TearDown() override {
    engine::Screen::SetSize(Vec2(1280.0f, 720.0f));
    engine::BuildInfo::SetDevelopment(wasDevelopment_);
    SceneTest::TearDown();
  }

  // A new run of the program on the same data folder: the assets and the stores are
  // read afresh.
  void Restart() {
    app->Quit();
    app.reset();
    engine::AssetStore::ResetForTests();
    engine::KeyValueStore::ResetForTests();
    GameSettings::ResetForTests();
    app = std::make_unique<engine::App>();
    app->SetInputSource(&finger);
  }
  void Frames(float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60.0f)); ++i) app->Frame(kFrame);
  }
  std::string Active() { return app->GetWorld().GetActiveScene().GetName(); }
  engine::SceneObject* Find(const std::string& path) { return app->GetWorld().GetActiveScene().FindByPath(path); }
  PauseMenu& Menu() { return *Find("Menu")->GetComponent<PauseMenu>(); }

  // Whether `path` could be pressed by a finger now: shown, whole on screen, and the
  // front-most touch target at its centre is on it.
  ::testing::AssertionResult Pressable(const std::string& path) {
    engine::SceneObject* o = Find(path);
    if (!o) return ::testing::AssertionFailure() << "no object at " << path;
    if (!o->IsActiveInHierarchy()) return ::testing::AssertionFailure() << path << " is hidden";
    engine::UiSystem& ui = engine::UiSystem::Current();
    ui.SettleOwedLayout();
    const engine::Rect r = engine::UiRect::Of(*o).GetScreenRect();
    const Vec2 screen = engine::Screen::GetSize();
    if (r.min.x < 0.0f || r.min.y < 0.0f || r.max.x > screen.x || r.max.y > screen.y)
      return ::testing::AssertionFailure() << path << " reaches off the " << screen.x << "x" << screen.y << " screen";
    const engine::Graphic* hit = ui.Raycast(r.GetCenter());
    for (const engine::Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->GetParent())
      if (t == &o->GetTransform()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << path << " is covered by "
                                         << (hit ? hit->GetSceneObject().GetName() : std::string("nothing"));
  }
  // A finger tap on `path`: down at its centre one frame, up the next.
  ::testing::AssertionResult Tap(const std::string& path) {
    ::testing::AssertionResult can = Pressable(path);
    if (!can) return can;
    const Vec2 at = engine::UiRect::Of(*Find(path)).GetScreenRect().GetCenter();
    finger.Down(at);
    app->Frame(kFrame);
    finger.Up(at);
    app->Frame(kFrame);
    return ::testing::AssertionSuccess();
  }
  // Through the menu to the mode played in `scene`, and on past the loading screen.
  void GoTo(const std::string& scene) {
    ASSERT_TRUE(Tap("Menu/MenuButton"));
    ASSERT_TRUE(Tap("Menu/Pause/Modes"));
    ASSERT_TRUE(Tap("Menu/Modes/Cards/" + scene));
    Frames(0.1f);
    ASSERT_EQ(Active(), "LoadingScene");
    Frames(2.1f);
    ASSERT_EQ(Active(), scene);
    Frames(0.5f);
  }

  std::string SaveBytes() {
    const engine::ReadResult r = engine::ReadFile(engine::DataFolder::File("SaveData.json"));
    return r ? r.bytes : std::string();
  }
  static int Coins() {
    const Currency* c = CurrencyDB::Instance() ? CurrencyDB::Instance()->GetCurrencyByID(currency_ids::Coin) : nullptr;
    return c ? c->Amount() : -1;
  }

  // A key pressed and let go within one frame.
  void Press(engine::Key key) {
    finger.next.pressed.push_back(key);
    finger.next.released.push_back(key);
    app->Frame(kFrame);
  }
  std::string Text(const std::string& path) {
    engine::SceneObject* o = Find(path);
    const engine::TextLabel* label = o ? o->GetComponent<engine::TextLabel>() : nullptr;
    return label ? label->GetText() : "<no label at " + path + ">";
  }

  ManualInput finger;
  bool wasDevelopment_ = false;
};

TEST_F(MenuScene, TapsFromTheTruckGameToEveryModeAndBackKeepTheSave) {
  // A game with some progress in it, played by the bot and closed.
  islehaul::Launch().bot = true;
  ASSERT_TRUE(app->LoadScene("WoodCollect"));
  Run(240.0f);
  islehaul::Launch().bot = false;
  Restart();
  const std::string played = SaveBytes();
  const json before = json::parse(played);
  ASSERT_GT(
      before["coin"]["amount"].get<int>() + before["landIncrementCount"].get<int>() + before["currentTier"].get<int>(),
      10)
      << "the bot made progress to keep: " << played;

  // The next start goes through the loading screen to the truck game, which loads it.
  ASSERT_TRUE(app->LoadScene("LoadingScene"));
  Frames(2.1f);
  ASSERT_EQ(Active(), "WoodCollect");
  Frames(0.5f);
  for (const char* mode : {"BeeColony", "AntColony", "SheepHerding"}) {
    SCOPED_TRACE(mode);
    GoTo(mode);
    ASSERT_TRUE(Tap("Menu/MenuButton"));
    ASSERT_TRUE(Tap("Menu/Pause/Modes"));
    EXPECT_TRUE(Find(std::string("Menu/Modes/Cards/") + mode + "/Here")->IsActiveInHierarchy())
        << "the card of the mode being played is marked";
    EXPECT_FALSE(Find("Menu/Modes/Cards/WoodCollect/Here")->IsActiveInHierarchy());
    ASSERT_TRUE(Tap("Menu/Modes/Back"));
    ASSERT_TRUE(Tap("Menu/Pause/Resume"));
    GoTo("WoodCollect");
    // Opening the menu is the pause step, which saves: the truck game is as it was.
    ASSERT_TRUE(Tap("Menu/MenuButton"));
    EXPECT_EQ(SaveBytes(), played) << "after a visit to " << mode;
    ASSERT_TRUE(Tap("Menu/Pause/Resume"));
  }

  // What play changes is all that changes.
  const int coins = Coins();
  ASSERT_TRUE(Tap("Canvas/AddCoinsButton"));
  EXPECT_EQ(Coins(), coins + 1000);
  ASSERT_TRUE(Tap("Menu/MenuButton"));
  json expected = before;
  expected["coin"]["amount"] = before["coin"]["amount"].get<int>() + 1000;
  EXPECT_EQ(json::parse(SaveBytes()), expected);
}

TEST_F(MenuScene, TheOpenMenuHoldsTheGameAndTakesEveryTouch) {
  ASSERT_TRUE(app->LoadScene("WoodCollect"));
  Frames(1.0f);
  engine::Time::SetTimeScale(2.0f);  // the testing key's faster game
  auto* stick = engine::FindComponent<engine::Joystick>();
  ASSERT_NE(stick, nullptr);
  const engine::Vec3 truckAt = Truck::Instance()->GetTransform().GetPosition();

  ASSERT_TRUE(Tap("Menu/MenuButton"));
  EXPECT_EQ(Menu().GetPage(), PauseMenu::Page::Pause);
  EXPECT_EQ(engine::Time::GetTimeScale(), 0.0f);
  EXPECT_FALSE(SaveBytes().empty()) << "the pause step saved the truck game";
  // A drag across the dimmed game moves nothing.
  finger.Down(Vec2(200.0f, 200.0f));
  app->Frame(kFrame);
  for (int i = 1; i <= 20; ++i) {
    finger.Move(Vec2(200.0f + 15.0f * i, 200.0f + 5.0f * i));
    app->Frame(kFrame);
    EXPECT_FALSE(stick->IsDragging());
  }
  finger.Up(Vec2(500.0f, 300.0f));
  app->Frame(kFrame);
  EXPECT_EQ(Truck::Instance()->GetTransform().GetPosition(), truckAt);
  EXPECT_FALSE(Pressable("Canvas/ShopButton")) << "the HUD lies under the menu";

  // Esc: a page back, then closed, then open again.
  ASSERT_TRUE(Tap("Menu/Pause/Settings"));
  Press(engine::Key::Escape);
  EXPECT_EQ(Menu().GetPage(), PauseMenu::Page::Pause);
  Press(engine::Key::Escape);
  EXPECT_EQ(Menu().GetPage(), PauseMenu::Page::Closed);
  EXPECT_EQ(engine::Time::GetTimeScale(), 2.0f) << "the game runs on as fast as before";
  Press(engine::Key::Back);  // a phone's back key
  EXPECT_EQ(Menu().GetPage(), PauseMenu::Page::Pause);
  ASSERT_TRUE(Tap("Menu/Pause/Resume"));
  EXPECT_EQ(engine::Time::GetTimeScale(), 2.0f);
  EXPECT_TRUE(Pressable("Canvas/ShopButton"));

  // The card of the mode being played just goes back to it.
  ASSERT_TRUE(Tap("Menu/MenuButton"));
  ASSERT_TRUE(Tap("Menu/Pause/Modes"));
  ASSERT_TRUE(Tap("Menu/Modes/Cards/WoodCollect"));
  EXPECT_EQ(Menu().GetPage(), PauseMenu::Page::Closed);
  Frames(0.1f);
  EXPECT_EQ(Active(), "WoodCollect");

  // Quit asks the front end to end the program, which runs the quit step.
  ASSERT_TRUE(Tap("Menu/MenuButton"));
  ASSERT_TRUE(Tap("Menu/Pause/Quit"));
  EXPECT_TRUE(app->IsQuitRequested());
}

TEST_F(MenuScene, SettingsSetInThePanelAreInTheFileAndBackAtTheNextStart) {
  ASSERT_TRUE(app->LoadScene("AntColony"));
  Frames(0.5f);
  ASSERT_TRUE(Tap("Menu/MenuButton"));
  ASSERT_TRUE(Tap("Menu/Pause/Settings"));
  EXPECT_EQ(Text("Menu/Settings/Effects/Bar/Value"), "80%");
  EXPECT_EQ(Text("Menu/Settings/Music/Switch/Caption"), "On");
  ASSERT_TRUE(Tap("Menu/Settings/Effects/Lower"));
  ASSERT_TRUE(Tap("Menu/Settings/Music/Switch"));
  ASSERT_TRUE(Tap("Menu/Settings/Vibration/Switch"));
  // A finger put down three quarters along the music bar and lifted there.
  ASSERT_TRUE(Pressable("Menu/Settings/Music/Bar"));
  const engine::Rect bar = engine::UiRect::Of(*Find("Menu/Settings/Music/Bar")).GetScreenRect();
  const Vec2 at(bar.min.x + 0.75f * bar.GetWidth(), bar.GetCenter().y);
  finger.Down(at);
  app->Frame(kFrame);
  finger.Up(at);
  app->Frame(kFrame);
  EXPECT_EQ(Text("Menu/Settings/Effects/Bar/Value"), "70%");
  EXPECT_EQ(Text("Menu/Settings/Music/Bar/Value"), "75%");
  EXPECT_EQ(Text("Menu/Settings/Music/Switch/Caption"), "Off");
  EXPECT_EQ(Text("Menu/Settings/Vibration/Switch/Caption"), "Off");
  EXPECT_EQ(Text("Menu/Settings/Quality/Switch/Caption"), "High");
  ASSERT_TRUE(Tap("Menu/Settings/Quality/Switch"));
  EXPECT_EQ(Text("Menu/Settings/Quality/Switch/Caption"), "Low");
  EXPECT_EQ(GameSettings::Instance().Get().quality, GameSettings::Quality::Low);
  // Leaving the page writes the file.
  ASSERT_TRUE(Tap("Menu/Settings/Back"));
  const engine::ReadResult file = engine::ReadFile(engine::DataFolder::File("settings.json"));
  ASSERT_TRUE(file);
  const json kept = json::parse(file.bytes);
  EXPECT_NEAR(kept["effectsVolume"].get<double>(), 0.7, 1e-5);
  EXPECT_NEAR(kept["musicVolume"].get<double>(), 0.75, 0.01);
  EXPECT_EQ(kept["musicMuted"], true);
  EXPECT_EQ(kept["effectsMuted"], false);
  EXPECT_EQ(kept["vibration"], false);
  EXPECT_EQ(kept["quality"], "low");

  Restart();
  ASSERT_TRUE(app->LoadScene("SheepHerding"));
  Frames(0.5f);
  ASSERT_TRUE(Tap("Menu/MenuButton"));
  ASSERT_TRUE(Tap("Menu/Pause/Settings"));
  EXPECT_EQ(Text("Menu/Settings/Effects/Bar/Value"), "70%");
  EXPECT_EQ(Text("Menu/Settings/Music/Bar/Value"), "75%");
  EXPECT_EQ(Text("Menu/Settings/Music/Switch/Caption"), "Off");
  EXPECT_EQ(Text("Menu/Settings/Vibration/Switch/Caption"), "Off");
  EXPECT_EQ(Text("Menu/Settings/Fullscreen/Switch/Caption"), "Off");
  EXPECT_EQ(Text("Menu/Settings/Quality/Switch/Caption"), "Low");
  // Everything back as it came, and in the file once the menu closes.
  ASSERT_TRUE(Tap("Menu/Settings/Restore"));
  EXPECT_EQ(Text("Menu/Settings/Effects/Bar/Value"), "80%");
  EXPECT_EQ(Text("Menu/Settings/Music/Switch/Caption"), "On");
  ASSERT_TRUE(Tap("Menu/Settings/Back"));
  ASSERT_TRUE(Tap("Menu/Pause/Resume"));
  GameSettings::ResetForTests();
  EXPECT_TRUE(GameSettings::Instance().Get() == GameSettings::Values{});
}

// Every button of every page, on the screens a player has: a laptop, a 4:3 tablet
// and a long phone, each either way up.
TEST_F(MenuScene, EveryMenuButtonLiesOnScreenInFrontAtEveryShape) {
  std::vector<std::string> pause = {"Resume", "Modes", "Settings", "Quit"};
  std::vector<std::string> settings = {"Back",           "Effects/Lower",    "Effects/Bar",       "Effects/Raise",
                                       "Effects/Switch", "Music/Lower",      "Music/Bar",         "Music/Raise",
                                       "Music/Switch",   "Vibration/Switch", "Fullscreen/Switch", "Quality/Switch",
                                       "Restore"};
  std::vector<std::string> modes = {"Back"};
  for (const GameModes::Mode& m : GameModes::All()) modes.push_back("Cards/" + m.scene);
  for (const char* scene : {"WoodCollect", "BeeColony", "AntColony", "SheepHerding"}) {
    ASSERT_TRUE(app->LoadScene(scene));
    Frames(0.3f);
    for (Vec2 size :
         {Vec2(1280, 720), Vec2(720, 1280), Vec2(1024, 768), Vec2(768, 1024), Vec2(2340, 1080), Vec2(1080, 2340)}) {
      SCOPED_TRACE(std::string(scene) + " at " + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
      engine::Screen::SetSize(size);
      Frames(2.0f * kFrame);
      EXPECT_TRUE(Pressable("Menu/MenuButton"));
      Menu().Open();
      for (const std::string& b : pause) EXPECT_TRUE(Pressable("Menu/Pause/" + b));
      Menu().ShowModes();
      Frames(2.0f * kFrame);
      for (const std::string& b : modes) EXPECT_TRUE(Pressable("Menu/Modes/" + b));
      Menu().ShowSettings();
      Frames(2.0f * kFrame);
      for (const std::string& b : settings) EXPECT_TRUE(Pressable("Menu/Settings/" + b));
      Menu().Resume();
    }
    engine::Screen::SetSize(Vec2(1280.0f, 720.0f));
  }
}

// A finger drawn across the meadow, a quarter of the way up the screen.
class MenuSheep : public MenuScene {
 protected:
  void Stroke() {
    const Vec2 screen = engine::Screen::GetSize();
    finger.Down(Vec2(screen.x * 0.3f, screen.y * 0.25f));
    app->Frame(kFrame);
    for (int i = 1; i <= 30; ++i) {
      finger.Move(Vec2(screen.x * (0.3f + 0.013f * i), screen.y * 0.25f));
      app->Frame(kFrame);
    }
    finger.Up(Vec2(screen.x * 0.7f, screen.y * 0.25f));
    app->Frame(kFrame);
  }
};

TEST_F(MenuSheep, NoFenceIsDrawnThroughTheMenu) {
  ASSERT_TRUE(app->LoadScene("SheepHerding"));
  Frames(1.0f);
  ASSERT_TRUE(Tap("Canvas/StartScreen/StartButton"));
  Frames(0.5f);
  const Currency* woodCurrency = CurrencyDB::Instance()->GetCurrencyByID(currency_ids::Wood);
  ASSERT_NE(woodCurrency, nullptr);
  const int wood = woodCurrency->Amount();
  ASSERT_TRUE(Tap("Menu/MenuButton"));
  Stroke();  // across the grass below the open menu
  EXPECT_EQ(islehaul::sheep::SheepSceneState::FencePieces(), 0);
  EXPECT_EQ(woodCurrency->Amount(), wood);

  // The same stroke with the menu closed draws a fence.
  ASSERT_TRUE(Tap("Menu/Pause/Resume"));
  Stroke();
  EXPECT_GT(islehaul::sheep::SheepSceneState::FencePieces(), 0);
}

}  // namespace

namespace {

TEST_F(MenuScene, TheMenuButtonSendsNoBees) {
  ASSERT_TRUE(app->LoadScene("BeeColony"));
  Frames(1.0f);
  PlayerController* queen = PlayerController::Instance();
  ASSERT_NE(queen, nullptr);
  ASSERT_FALSE(queen->isRelease);
  ASSERT_TRUE(Tap("Menu/MenuButton"));
  ASSERT_TRUE(Tap("Menu/Pause/Resume"));
  EXPECT_FALSE(queen->isRelease) << "a lift of the finger over a button is no release";
  // The same tap on the meadow releases them.
  const Vec2 meadow = engine::Screen::GetSize() * 0.5f + Vec2(0.0f, -150.0f);
  finger.Down(meadow);
  app->Frame(kFrame);
  finger.Up(meadow);
  app->Frame(kFrame);
  EXPECT_TRUE(queen->isRelease);
}

}  // namespace
