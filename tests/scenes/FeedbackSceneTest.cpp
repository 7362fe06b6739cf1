// What the player sees answer their play, in whole scenes played headless: number
// pops, greyed prices and refused taps, celebrations, the breathing shop mark; and
// that none of it changes the game.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/ParticleBurst.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/StateReport.h"
#include "engine/runtime/Time.h"
#include "engine/scene/App.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/land/LandBuySlot.h"
#include "game/modes/sheep/GameUIManager.h"
#include "game/trade/CurrencyCollector.h"
#include "game/truck/FactoryBox.h"
#include "game/truck/Truck.h"
#include "game/wallet/Currency.h"
#include "game/wallet/CurrencyDB.h"
#include "game/wallet/CurrencyIds.h"
#include "scenes/Scenes.h"
#include "scenes/feedback/FeedbackCues.h"
#include "scenes/sheep/SheepSceneState.h"
#include "scenes/truck/TruckParts.h"
#include "scenes/truck/TruckSceneState.h"
#include "tests/scenes/TruckDrive.h"
#include "tests/scenes/TruckSaves.h"

namespace {

namespace fs = std::filesystem;
using engine::Vec2;
using engine::Vec3;
using islehaul::feedback::FeedbackCues;
using nlohmann::json;
namespace truck = islehaul::truck;

using truck_saves::FreshSave;

Currency* Find(const char* id) {
  return CurrencyDB::Instance() ? CurrencyDB::Instance()->GetCurrencyByID(id) : nullptr;
}
int Amount(const char* id) { return Find(id) ? Find(id)->Amount() : -1; }
float Saturation(const engine::Color& c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }

class Feedback : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetPrinting(false);
    dataDir = fs::temp_directory_path() /
              ("islehaul-feedback-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
               "-" + std::to_string(::getpid()));
    Fresh();
  }
  void TearDown() override {
    islehaul::Launch().bot = false;
    app.reset();
    engine::AssetStore::ResetForTests();
    engine::AssetStore::SetRoot({});
    engine::KeyValueStore::ResetForTests();
    engine::DataFolder::SetOverride({});
    std::error_code ec;
    fs::remove_all(dataDir, ec);
  }
  // Everything as on a first start: data folder, assets, scenes, the app.
  void Fresh() {
    app.reset();
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    engine::DataFolder::SetOverride(dataDir);
    engine::KeyValueStore::ResetForTests(dataDir / "prefs.json");
    engine::AssetStore::SetRoot(GAME_ASSETS_DIR);
    engine::AssetStore::ResetForTests();
    engine::SceneLoader::Instance().Clear();
    islehaul::RegisterScenes();
    truck::TruckSceneState::ResetTally();
    islehaul::sheep::SheepSceneState::levelsWon = 0;
    islehaul::sheep::SheepSceneState::levelsLost = 0;
    engine::Random::InitState(0x15e4a01u);  // the game's draws as a new process starts them
    app = std::make_unique<engine::App>();
    app->SetInputSource(&script);
  }

  void StartTruckWith(const json& start) {
    json save = FreshSave();
    save.merge_patch(start);
    std::ofstream(dataDir / "SaveData.json") << save.dump();
    engine::KeyValueStore::SetInt("Save", 1);
    ASSERT_TRUE(app->LoadScene("WoodCollect"));
    Run(1.0);  // the save is read 0.15 s in; the shop mark settles 0.5 s after the coins
  }

  double Now() const { return engine::Time::GetUnscaledTimeAsDouble(); }
  void Run(double seconds, const std::function<void()>& each = {}) {
    const double end = Now() + seconds;
    while (Now() + 1e-9 < end) {
      app->Frame(1.0f / 60.0f);
      if (each) each();
    }
  }
  bool RunUntil(const std::function<bool()>& done, double limit) {
    const double end = Now() + limit;
    while (Now() < end && !done()) app->Frame(1.0f / 60.0f);
    return done();
  }
  engine::SceneObject* Object(const char* path) { return app->GetWorld().GetActiveScene().FindByPath(path); }
  engine::UiRect& RectAt(const char* path) {
    engine::SceneObject* o = Object(path);
    EXPECT_NE(o, nullptr) << path;
    return *o->GetComponent<engine::UiRect>();
  }
  engine::Color DrawColorAt(const char* path) { return Object(path)->GetComponent<engine::Image>()->GetDrawColor(); }
  FeedbackCues& Cues() {
    auto cues = engine::FindComponents<FeedbackCues>();
    EXPECT_EQ(cues.size(), 1u);
    return *cues.front();
  }

  // A finger on the centre of the HUD object at `path`: down one frame, up the next.
  void Tap(const char* path) {
    engine::SceneObject* o = Object(path);
    ASSERT_TRUE(o && o->IsActiveInHierarchy()) << path << " is not on screen";
    const Vec2 at = o->GetComponent<engine::UiRect>()->GetScreenRect().GetCenter();
    for (auto [kind, when] : {std::pair{engine::ScriptEvent::Kind::PointerDown, Now()},
                              std::pair{engine::ScriptEvent::Kind::PointerUp, Now() + 1.0 / 60.0}}) {
      engine::ScriptEvent e;
      e.at = when;
      e.kind = kind;
      e.value = at;
      script.Add(e);
    }
    Run(2.5 / 60.0);
  }
  void Stick(Vec2 axes) {
    engine::ScriptEvent e;
    e.at = Now();
    e.kind = engine::ScriptEvent::Kind::Joystick;
    e.value = axes;
    script.Add(e);
  }
  bool DriveTo(const Vec3& target, float within, double limit) {
    return truck_drive::DriveTo(
        target, within, limit, 0.1, [this](Vec2 axes) { Stick(axes); }, [this](double s) { Run(s); });
  }
  int Level(Truck::TruckAttributeType type) { return Truck::Instance()->GetAttribute(type)->GetLevel(); }
  std::vector<int> Levels() {
    return {Level(Truck::TruckAttributeType::MoveSpeed), Level(Truck::TruckAttributeType::Capacity),
            Level(Truck::TruckAttributeType::Worker), Level(Truck::TruckAttributeType::Tool)};
  }

  fs::path dataDir;
  engine::ScriptedInput script;
  std::unique_ptr<engine::App> app;
};

// The load sells for N coins: a "+N" pop rises from the factory and is gone a moment later.
TEST_F(Feedback, ASaleShowsItsCoinsInAPopThatGoesAway) {
  StartTruckWith({{"wood", {{"amount", 8}}}});
  ASSERT_TRUE(Cues().GetPops().empty());
  const int before = Amount(currency_ids::Coin);
  ASSERT_TRUE(DriveTo(truck::kFactoryDock, 1.0f, 20.0));
  ASSERT_TRUE(RunUntil([&] { return Amount(currency_ids::Coin) > before; }, 3.0));
  const int gained = Amount(currency_ids::Coin) - before;
  auto factories = engine::FindComponents<FactoryBox>();
  ASSERT_EQ(factories.size(), 1u);
  ASSERT_EQ(factories[0]->_coinGain, gained);

  auto pops = Cues().GetPops();
  ASSERT_EQ(pops.size(), 1u);
  EXPECT_EQ(pops[0].text, "+" + std::to_string(gained));
  EXPECT_GT(pops[0].alpha, 0.9f);
  const Vec2 screen = engine::Input::GetScreenSize();
  EXPECT_TRUE(pops[0].screen.x > 0 && pops[0].screen.x < screen.x && pops[0].screen.y > 0 &&
              pops[0].screen.y < screen.y)
      << pops[0].screen.x << "," << pops[0].screen.y;
  const float startY = pops[0].screen.y;
  Run(0.5);
  pops = Cues().GetPops();
  ASSERT_EQ(pops.size(), 1u);
  EXPECT_GT(pops[0].screen.y, startY + 20.0f) << "it rises";
  Run(FeedbackCues::kPopTime);
  EXPECT_TRUE(Cues().GetPops().empty());
  EXPECT_EQ(Object("Feedback/Pop"), nullptr) << "gone from the scene, not only hidden";
}

// With 45 coins and the capacity row sold out, only the speed row (40) can be paid: the
// other prices are grey, and a tap on one of them, or on the sold-out row, shakes that
// button and changes nothing else.
TEST_F(Feedback, PricesOutOfReachLookGreyAndARefusedTapOnlyShakes) {
  // The capacity at its last level, as buying it gives: the row, the attribute and both loads.
  StartTruckWith({{"coin", {{"amount", 45}}},
                  {"upgradeShopDatas", json::array({{{"level", 1}}, {{"level", 6}}, {{"level", 1}}, {{"level", 1}}})},
                  {"truckData", {{"capacity", {{"_attributeValue", 28}, {"_level", 6}}}}},
                  {"wood", {{"max", 28}}},
                  {"rock", {{"max", 28}}}});
  Tap("Canvas/ShopButton");
  Run(0.1);
  ASSERT_TRUE(Object("Canvas/ShopPanel/CapacityRow/BuyButton/Max")->IsActiveInHierarchy());
  for (const char* row : {"CapacityRow", "WorkersRow", "ToolRow"}) {
    const std::string path = std::string("Canvas/ShopPanel/") + row + "/BuyButton";
    EXPECT_LT(Saturation(DrawColorAt(path.c_str())), 1e-3f) << row;
  }
  EXPECT_LT(Saturation(DrawColorAt("Canvas/ShopPanel/ToolRow/BuyButton/Price/Coin")), 1e-3f) << "its coin too";
  const char* speed = "Canvas/ShopPanel/SpeedRow/BuyButton";
  EXPECT_GT(Saturation(DrawColorAt(speed)), 0.2f) << "40 coins: can be paid";

  for (const char* refused : {"Canvas/ShopPanel/WorkersRow/BuyButton", "Canvas/ShopPanel/CapacityRow/BuyButton"}) {
    SCOPED_TRACE(refused);
    engine::UiRect& button = RectAt(refused);
    const engine::Rect layout = button.GetScreenRect();
    const std::vector<int> levels = Levels();
    Tap(refused);
    float widest = 0.0f;
    Run(FeedbackCues::kShakeTime, [&] {
      widest = std::max(widest, std::fabs(button.GetVisualOffset().x));
      EXPECT_EQ(button.GetVisualOffset().y, 0.0f);
    });
    EXPECT_GT(widest, 5.0f) << "shaken sideways";
    Run(0.1);
    EXPECT_EQ(button.GetVisualOffset(), Vec2(0.0f)) << "and back at rest";
    EXPECT_EQ(button.GetScreenRect(), layout) << "the layout never moved";
    EXPECT_EQ(Amount(currency_ids::Coin), 45);
    EXPECT_EQ(Levels(), levels);
    EXPECT_TRUE(Cues().GetPops().empty());
    EXPECT_EQ(Cues().GetConfettiCount(), 0);
    EXPECT_EQ(RectAt(speed).GetVisualOffset(), Vec2(0.0f));
  }

  // Five more coins and the workers row can be paid: its price shows in colour again.
  Find("coin")->SetAmount(50);
  Run(1.0 / 60.0);
  EXPECT_GT(Saturation(DrawColorAt("Canvas/ShopPanel/WorkersRow/BuyButton")), 0.2f);
  EXPECT_LT(Saturation(DrawColorAt("Canvas/ShopPanel/ToolRow/BuyButton")), 1e-3f);
}

// The ant colony's store buttons take no taps while their price is out of reach; a tap
// on one shakes it, and the colony stays as it was.
TEST_F(Feedback, AnAntStoreButtonOutOfReachShakesWhenTapped) {
  ASSERT_TRUE(app->LoadScene("AntColony"));
  Run(1.0);
  ASSERT_EQ(Amount("ant_food"), 0);
  const auto before = engine::StateReport::Collect()["ant"];
  engine::UiRect& button = RectAt("Canvas/BuyWorker");
  ASSERT_FALSE(button.GetSceneObject().GetComponent<engine::Button>()->IsInteractable());
  EXPECT_LT(Saturation(DrawColorAt("Canvas/BuyWorker")), 1e-3f);
  Tap("Canvas/BuyWorker");
  float widest = 0.0f;
  Run(FeedbackCues::kShakeTime, [&] { widest = std::max(widest, std::fabs(button.GetVisualOffset().x)); });
  EXPECT_GT(widest, 5.0f);
  EXPECT_EQ(engine::StateReport::Collect()["ant"]["workers"], before["workers"]);
  EXPECT_EQ(Amount("ant_food"), 0);
}

// A level bought: the row punches, confetti flies from its button, and "-40" pops up.
TEST_F(Feedback, ABoughtUpgradeCelebratesAndShowsWhatItCost) {
  StartTruckWith({{"coin", {{"amount", 100}}}});
  Tap("Canvas/ShopButton");
  Tap("Canvas/ShopPanel/SpeedRow/BuyButton");
  ASSERT_EQ(Level(Truck::TruckAttributeType::MoveSpeed), 2);
  ASSERT_EQ(Amount(currency_ids::Coin), 60);
  auto pops = Cues().GetPops();
  ASSERT_EQ(pops.size(), 1u);
  EXPECT_EQ(pops[0].text, "-40") << "the price paid, not the next one";
  EXPECT_GT(Cues().GetConfettiCount(), 10);
  engine::UiRect& row = RectAt("Canvas/ShopPanel/SpeedRow");
  EXPECT_NE(row.GetVisualScale(), 1.0f) << "punched";
  Run(1.5);
  EXPECT_TRUE(Cues().GetPops().empty());
  EXPECT_EQ(Cues().GetConfettiCount(), 0);
  EXPECT_EQ(row.GetVisualScale(), 1.0f);
}

// The coin panel's mark breathes while the coins would buy a level, and holds still
// (at its own size) while they would not.
TEST_F(Feedback, TheShopMarkPulsesOnlyWhileSomethingIsAffordable) {
  StartTruckWith({{"coin", {{"amount", 10}}}});
  engine::SceneObject* mark = Object("Canvas/CoinPanel/ShopMark");
  ASSERT_NE(mark, nullptr);
  engine::UiRect& rect = *mark->GetComponent<engine::UiRect>();
  auto sample = [&](float& lo, float& hi) {
    lo = 10.0f, hi = 0.0f;
    Run(1.0, [&] {
      lo = std::min(lo, rect.GetVisualScale());
      hi = std::max(hi, rect.GetVisualScale());
    });
  };
  float lo = 0, hi = 0;
  sample(lo, hi);
  EXPECT_FALSE(mark->IsActiveInHierarchy());
  EXPECT_EQ(lo, 1.0f);
  EXPECT_EQ(hi, 1.0f);

  Find("coin")->SetAmount(200);
  Run(0.6);
  ASSERT_TRUE(mark->IsActiveInHierarchy());
  sample(lo, hi);
  EXPECT_GE(lo, 1.0f);
  EXPECT_GT(hi - lo, 0.1f) << "it breathes";

  Find("coin")->SetAmount(10);
  Run(0.6);
  EXPECT_FALSE(mark->IsActiveInHierarchy());
  sample(lo, hi);
  EXPECT_EQ(lo, 1.0f);
  EXPECT_EQ(hi, 1.0f);
}

// The first tile paid off: confetti over it, a glow that swells and fades, and "-30".
TEST_F(Feedback, ATileBoughtCelebratesOverTheTile) {
  StartTruckWith({{"coin", {{"amount", 30}}}});
  LandBuySlot* tile = nullptr;
  const Vec3 centre = truck::CellCentre(truck::kTutorialTileI, truck::kTutorialTileJ);
  for (LandBuySlot* s : engine::FindComponents<LandBuySlot>(true))
    if (glm::length(s->GetTransform().GetPosition() - centre) < 0.5f) tile = s;
  ASSERT_NE(tile, nullptr);
  ASSERT_TRUE(DriveTo(Vec3(0.0f, 0.0f, 11.0f), 1.0f, 20.0));
  Stick(Vec2(0.0f, 1.0f));
  ASSERT_TRUE(RunUntil([&] { return tile->isBought; }, 10.0));
  Stick(Vec2(0.0f));
  auto pops = Cues().GetPops();
  ASSERT_EQ(pops.size(), 1u);
  EXPECT_EQ(pops[0].text, "-30");
  int bursts = 0;
  for (engine::ParticleBurst* b : engine::FindComponents<engine::ParticleBurst>())
    if (b->GetSceneObject().GetName() == "Confetti" && b->IsPlaying()) {
      ++bursts;
      EXPECT_LT(glm::length(b->GetTransform().GetPosition() - centre), 1.0f);
    }
  EXPECT_EQ(bursts, 3);
  EXPECT_NE(Object("Glow"), nullptr);
  Run(2.0);
  EXPECT_EQ(Object("Glow"), nullptr);
  EXPECT_EQ(Object("Confetti"), nullptr);
  EXPECT_TRUE(Cues().GetPops().empty());
}

// The flock home: the win panel springs into place as confetti flies.
TEST_F(Feedback, ALevelWonPopsTheWinPanelInWithConfetti) {
  islehaul::Launch().bot = true;
  ASSERT_TRUE(app->LoadScene("SheepHerding"));
  auto shown = [] {
    GameUIManager* ui = GameUIManager::Instance();
    return ui && ui->_endScreenUI && ui->_endScreenUI->IsActiveInHierarchy();
  };
  ASSERT_TRUE(RunUntil(shown, 120.0));
  engine::UiRect& panel = *GameUIManager::Instance()->_endScreenUI->GetComponent<engine::UiRect>();
  EXPECT_LT(panel.GetVisualScale(), 0.9f) << "popping in";
  EXPECT_GT(Cues().GetConfettiCount(), 30);
  Run(0.5);
  EXPECT_EQ(panel.GetVisualScale(), 1.0f);
}

// The bee colony's stalls buy the queen's load for coins: each trade pops up the coins
// it brought, and the shops and tiles the wallet pays off pop up their price.
TEST_F(Feedback, BeeTradesAndPurchasesPopUpWhatTheyBroughtAndCost) {
  islehaul::Launch().bot = true;
  ASSERT_TRUE(app->LoadScene("BeeColony"));
  CurrencyCollector* wallet = CurrencyCollector::Instance();
  ASSERT_NE(wallet, nullptr);
  int coins = wallet->CoinAmount(), trades = 0, spends = 0;
  size_t shown = 0;
  const double end = Now() + 600.0;
  while (Now() < end && (trades < 2 || spends < 2)) {
    app->Frame(1.0f / 60.0f);
    const auto pops = Cues().GetPops();
    const int now = wallet->CoinAmount();
    // A pop new this frame, for what the wallet did in it.
    if (pops.size() > shown && pops.back().alpha > 0.99f) {
      const std::string& text = pops.back().text;
      if (text[0] == '+') {
        EXPECT_EQ(text, "+" + std::to_string(now - coins));
        ++trades;
      } else {
        EXPECT_EQ(text[0], '-') << text;
        EXPECT_GT(std::stoi(text.substr(1)), 0) << text;
        ++spends;
      }
    }
    shown = pops.size();
    coins = now;
  }
  EXPECT_GE(trades, 2);
  EXPECT_GE(spends, 2);
}

// Each mode's bot plays ten minutes twice: with the feedback, and with it taken out of
// every scene as the scene starts. Everything the game reports comes out the same. Each
// run is a child process of its own, so both start from exactly the same state.
TEST_F(Feedback, EveryModePlaysTheSameWithAndWithoutIt) {
  auto play = [&](const char* scene, bool withFeedback) -> std::string {
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    const pid_t pid = fork();
    if (pid < 0) return "no fork";
    if (pid == 0) {
      close(fds[0]);
      Fresh();
      islehaul::Launch().bot = true;
      std::string out = "no scene";
      if (app->LoadScene(scene)) {
        const double end = Now() + 600.0;
        while (Now() + 1e-9 < end) {
          if (engine::SceneObject* cues = Object("Feedback"); cues && !withFeedback) engine::Destroy(*cues);
          app->Frame(1.0f / 60.0f);
        }
        out = engine::StateReport::Collect().dump();
      }
      for (size_t done = 0; done < out.size();) {
        const ssize_t n = write(fds[1], out.data() + done, out.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
      }
      close(fds[1]);
      _exit(0);
    }
    close(fds[1]);
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return out;
  };
  struct Case {
    const char* scene;
    const char* section;  // what shows the mode made progress
    const char* count;
  };
  const Case cases[] = {{"WoodCollect", "play", "sales"},
                        {"BeeColony", "bee", "workerQueens"},
                        {"AntColony", "ant", "workers"},
                        {"SheepHerding", "sheep", "levelsWon"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    const std::string with = play(c.scene, true);
    const std::string without = play(c.scene, false);
    const json report = json::parse(with, nullptr, false);
    ASSERT_TRUE(report.is_object() && report.contains(c.section)) << with;
    EXPECT_GT(report[c.section][c.count].get<int>(), 1) << "the run has something to show";
    EXPECT_EQ(with, without);
  }
}

}  // namespace
