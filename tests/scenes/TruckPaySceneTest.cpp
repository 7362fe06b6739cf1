// Coins in the truck game, played whole and headless: a save file sets the start
// (coins, a load on the bed, upgrade levels), and the player acts through the stick
// and finger taps on the HUD only. What is checked is what the player sees and has:
// the coin panel, the FULL sign, the shop mark, the coins and the land bought.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/input/ScriptedInput.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/App.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/land/LandBuySlot.h"
#include "game/truck/Truck.h"
#include "game/truck/WoodCollectorSpawner.h"
#include "game/wallet/Currency.h"
#include "game/wallet/CurrencyDB.h"
#include "game/wallet/CurrencyIds.h"
#include "scenes/Scenes.h"
#include "scenes/truck/TruckParts.h"
#include "scenes/truck/TruckSceneState.h"
#include "tests/scenes/TruckDrive.h"
#include "tests/scenes/TruckSaves.h"

namespace {

namespace fs = std::filesystem;
using engine::Vec2;
using engine::Vec3;
using nlohmann::json;
namespace truck = islehaul::truck;

using truck_saves::FreshSave;

int Amount(const char* id) {
  Currency* c = CurrencyDB::Instance() ? CurrencyDB::Instance()->GetCurrencyByID(id) : nullptr;
  return c ? c->Amount() : -1;
}

class TruckPay : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetPrinting(false);
    dataDir = fs::temp_directory_path() /
              ("islehaul-truckpay-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
               "-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    engine::DataFolder::SetOverride(dataDir);
    engine::KeyValueStore::ResetForTests(dataDir / "prefs.json");
    engine::AssetStore::SetRoot(GAME_ASSETS_DIR);
    engine::AssetStore::ResetForTests();
    engine::SceneLoader::Instance().Clear();
    islehaul::RegisterScenes();
    truck::TruckSceneState::ResetTally();
    log = std::make_unique<engine::LogCapture>();
  }
  void TearDown() override {
    app.reset();
    log.reset();
    engine::AssetStore::ResetForTests();
    engine::AssetStore::SetRoot({});
    engine::KeyValueStore::ResetForTests();
    engine::DataFolder::SetOverride({});
    std::error_code ec;
    fs::remove_all(dataDir, ec);
  }

  // The truck game, started on the fresh save with `start` merged into it.
  void StartWith(const json& start) {
    json save = FreshSave();
    save.merge_patch(start);
    std::ofstream(dataDir / "SaveData.json") << save.dump();
    engine::KeyValueStore::SetInt("Save", 1);
    app->SetInputSource(&script);
    ASSERT_TRUE(app->LoadScene("WoodCollect"));
    Run(1.0);  // the save is read 0.15 s in; the shop mark settles 0.5 s after the coins
  }

  double Now() const { return engine::Time::GetUnscaledTimeAsDouble(); }
  void Run(double seconds) {
    const double end = Now() + seconds;
    while (Now() + 1e-9 < end) app->Frame(1.0f / 60.0f);
  }
  // Frames until `done` holds; false after `limit` seconds without. `each` runs after
  // every frame.
  bool RunUntil(const std::function<bool()>& done, double limit, const std::function<void()>& each = {}) {
    const double end = Now() + limit;
    while (Now() < end) {
      if (done()) return true;
      app->Frame(1.0f / 60.0f);
      if (each) each();
    }
    return done();
  }

  engine::SceneObject* Find(const char* path) { return app->GetWorld().GetActiveScene().FindByPath(path); }
  bool Shows(const char* path) {
    engine::SceneObject* o = Find(path);
    return o && o->IsActiveInHierarchy();
  }
  int CoinPanel() {
    engine::SceneObject* o = Find("Canvas/CoinPanel/Amount");
    return o ? std::stoi(o->GetComponent<engine::TextLabel>()->GetText()) : -1;
  }

  // A finger on the centre of the HUD object at `path`: down one frame, up the next.
  void Tap(const char* path) {
    engine::SceneObject* o = Find(path);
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
    Run(0.1);
  }
  void Stick(Vec2 axes) {
    engine::ScriptEvent e;
    e.at = Now();
    e.kind = engine::ScriptEvent::Kind::Joystick;
    e.value = axes;
    script.Add(e);
  }
  Vec3 TruckAt() { return Truck::Instance()->GetTransform().GetPosition(); }
  // The stick pointed at the place and corrected on the way; let go on arrival.
  bool DriveTo(const Vec3& target, float within, double limit) {
    return truck_drive::DriveTo(
        target, within, limit, 0.1, [this](Vec2 axes) { Stick(axes); }, [this](double s) { Run(s); });
  }
  // The first tier's tile north of the start area (30 coins while none is bought).
  static LandBuySlot* NorthTile() {
    const Vec3 centre = truck::CellCentre(truck::kTutorialTileI, truck::kTutorialTileJ);
    for (LandBuySlot* s : engine::FindComponents<LandBuySlot>(true))
      if (glm::length(s->GetTransform().GetPosition() - centre) < 0.5f) return s;
    return nullptr;
  }
  // Just south of that tile's edge, out of its buy area.
  const Vec3 kBeforeTile{0.0f, 0.0f, 11.0f};
  int Level(Truck::TruckAttributeType type) { return Truck::Instance()->GetAttribute(type)->GetLevel(); }

  fs::path dataDir;
  std::unique_ptr<engine::LogCapture> log;
  engine::ScriptedInput script;
  std::unique_ptr<engine::App> app = std::make_unique<engine::App>();
};

// The speed row's first level costs 40: the player's last coins go on it while a
// full load of wood stands on the bed.
TEST_F(TruckPay, AFullLoadStillSellsAfterTheLastCoinIsSpent) {
  StartWith({{"coin", {{"amount", 40}}}, {"wood", {{"amount", 8}}}});
  const WoodCollectorSpawner* spawner = WoodCollectorSpawner::Instance();
  ASSERT_EQ(spawner->CurrentCurrencyId(), "wood_currency");
  ASSERT_TRUE(Shows("Canvas/FullSign"));

  Tap("Canvas/ShopButton");
  Tap("Canvas/ShopPanel/SpeedRow/BuyButton");
  Tap("Canvas/ShopPanel/CloseButton");
  ASSERT_EQ(Level(Truck::TruckAttributeType::MoveSpeed), 2);
  ASSERT_EQ(Amount(currency_ids::Coin), 0);
  EXPECT_EQ(spawner->CurrentCurrencyId(), "wood_currency") << "the coins running out leave the load's kind alone";
  EXPECT_EQ(Shows("Canvas/FullSign"), !spawner->CurrentCurrencyId().empty()) << "FULL only with a load kind";

  ASSERT_TRUE(DriveTo(truck::kFactoryDock, 1.0f, 20.0));
  EXPECT_TRUE(RunUntil([] { return Amount(currency_ids::Wood) == 0; }, 3.0)) << "the factory buys the load";
  EXPECT_EQ(Amount(currency_ids::Coin), 8 * 5) << "coinPerWood for each piece";
  EXPECT_FALSE(Shows("Canvas/FullSign"));
  EXPECT_EQ(spawner->CurrentCurrencyId(), "");
  for (const auto& line : log->GetLines())
    EXPECT_EQ(line.text.find("No scriptable ID"), std::string::npos) << line.text;
}

// Part of a 30-coin tile paid, then 40 spent on an upgrade: what is left of the
// coins does not cover the rest of the tile, so it must not complete. A sale later
// brings the coins it still needs.
TEST_F(TruckPay, ATileIsBoughtOnlyWithItsWholePriceInCoinsHeld) {
  StartWith({{"coin", {{"amount", 65}}}, {"wood", {{"amount", 8}}}});
  LandBuySlot* tile = NorthTile();
  ASSERT_NE(tile, nullptr);
  ASSERT_EQ(tile->price, 30);

  // Onto its edge until about 12 coins have flowed, then back off.
  ASSERT_TRUE(DriveTo(kBeforeTile, 1.0f, 20.0));
  Stick(Vec2(0.0f, 1.0f));
  ASSERT_TRUE(RunUntil([&] { return tile->leftPrice <= 18.0f; }, 10.0));
  ASSERT_TRUE(DriveTo(kBeforeTile, 1.0f, 10.0));
  ASSERT_FALSE(tile->isBought);
  ASSERT_GT(tile->leftPrice, 5.0f) << "part of the price flowed, not all of it";

  Tap("Canvas/ShopButton");
  Tap("Canvas/ShopPanel/SpeedRow/BuyButton");
  Tap("Canvas/ShopPanel/CloseButton");
  ASSERT_EQ(Level(Truck::TruckAttributeType::MoveSpeed), 2) << "coins " << Amount(currency_ids::Coin);

  // Back onto the tile, and stay well past the 1.5 s a whole tile takes.
  Stick(Vec2(0.0f, 1.0f));
  Run(3.0);
  ASSERT_TRUE(DriveTo(kBeforeTile, 1.0f, 10.0));
  const int onTile = 65 - 40 - Amount(currency_ids::Coin);  // what went into the tile
  EXPECT_FALSE(tile->isBought) << "bought with " << onTile << " coins";
  EXPECT_NEAR(onTile + tile->leftPrice, 30.0f, 1.0f) << "paid and still to pay make the price";
  EXPECT_EQ(CoinPanel(), Amount(currency_ids::Coin));

  // Sell the load (40 coins) and come back: the rest is paid and the tile is bought.
  ASSERT_TRUE(DriveTo(truck::kFactoryDock, 1.0f, 20.0));
  ASSERT_TRUE(RunUntil([] { return Amount(currency_ids::Wood) == 0; }, 3.0));
  ASSERT_TRUE(DriveTo(kBeforeTile, 1.0f, 20.0));
  Stick(Vec2(0.0f, 1.0f));
  EXPECT_TRUE(RunUntil([&] { return tile->isBought; }, 10.0));
  Stick(Vec2(0.0f));
  Run(0.5);
  EXPECT_EQ(Amount(currency_ids::Coin), 65 + 40 - 40 - 30) << "start, sale, upgrade, tile";
  EXPECT_EQ(CoinPanel(), Amount(currency_ids::Coin));
}

// The save file has no place for a partial payment and the next start prices every
// tile in full again: coins paid into a tile left part-way come back with the save.
TEST_F(TruckPay, CoinsPaidIntoATileLeftPartWayAreNotLostByARestart) {
  StartWith({{"coin", {{"amount", 65}}}});
  LandBuySlot* tile = NorthTile();
  ASSERT_NE(tile, nullptr);
  ASSERT_TRUE(DriveTo(kBeforeTile, 1.0f, 20.0));
  Stick(Vec2(0.0f, 1.0f));
  ASSERT_TRUE(RunUntil([&] { return tile->leftPrice <= 18.0f; }, 10.0));
  ASSERT_TRUE(DriveTo(kBeforeTile, 1.0f, 10.0));
  ASSERT_FALSE(tile->isBought);

  app->Quit();  // saves
  app.reset();
  engine::AssetStore::ResetForTests();
  app = std::make_unique<engine::App>();
  app->SetInputSource(&script);
  ASSERT_TRUE(app->LoadScene("WoodCollect"));
  Run(1.0);
  EXPECT_EQ(Amount(currency_ids::Coin), 65);
  EXPECT_EQ(CoinPanel(), 65);
  ASSERT_NE(NorthTile(), nullptr);
  EXPECT_FALSE(NorthTile()->isBought);
  EXPECT_EQ(NorthTile()->leftPrice, 30.0f) << "the tile starts over at its full price";
}

// While a tile takes its coins, the coin panel falls with its price tag.
TEST_F(TruckPay, TheCoinPanelCountsDownAsCoinsFlowIntoATile) {
  StartWith({{"coin", {{"amount", 65}}}});
  LandBuySlot* tile = NorthTile();
  ASSERT_NE(tile, nullptr);
  ASSERT_TRUE(DriveTo(kBeforeTile, 1.0f, 20.0));
  ASSERT_EQ(CoinPanel(), 65);

  std::set<int> shown;
  int worst = 0;  // the largest gap between the panel and 35 coins plus what the tag still asks
  Stick(Vec2(0.0f, 1.0f));
  ASSERT_TRUE(RunUntil([&] { return tile->isBought; }, 10.0,
                       [&] {
                         if (tile->isBought || tile->leftPrice >= 30.0f) return;
                         shown.insert(CoinPanel());
                         EXPECT_EQ(CoinPanel(), Amount(currency_ids::Coin)) << "the panel shows the wallet";
                         worst = std::max(
                             worst, static_cast<int>(std::lround(std::abs(CoinPanel() - tile->leftPrice - 35.0f))));
                       }));
  Stick(Vec2(0.0f));
  Run(0.1);
  EXPECT_GE(shown.size(), 20u) << "a figure for each few coins, not one jump";
  EXPECT_LE(worst, 1) << "panel and price tag go down together";
  EXPECT_EQ(CoinPanel(), 35);
  EXPECT_EQ(Amount(currency_ids::Coin), 35);
}

// Every row at its maximum but the tool's, whose last level costs 300: the mark is on
// while that level is affordable, and off once it is bought and nothing is left to buy.
TEST_F(TruckPay, TheShopMarkGoesOffWhenEveryRowIsAtItsMaximum) {
  StartWith({{"coin", {{"amount", 1000}}},
             {"wood", {{"max", 28}}},
             {"rock", {{"max", 28}}},
             {"upgradeShopDatas", json::array({{{"level", 5}}, {{"level", 6}}, {{"level", 5}}, {{"level", 2}}})},
             {"truckData",
              {{"moveSpeed", {{"_attributeValue", 160}, {"_level", 5}}},
               {"capacity", {{"_attributeValue", 28}, {"_level", 6}}},
               {"workerAmount", {{"_attributeValue", 5}, {"_level", 5}}},
               {"tool", {{"_attributeValue", 2}, {"_level", 2}}}}}});
  ASSERT_EQ(Level(Truck::TruckAttributeType::Tool), 2);
  EXPECT_TRUE(Shows("Canvas/CoinPanel/ShopMark")) << "the tool's last level is affordable";

  Tap("Canvas/ShopButton");
  Tap("Canvas/ShopPanel/ToolRow/BuyButton");
  Tap("Canvas/ShopPanel/CloseButton");
  ASSERT_EQ(Level(Truck::TruckAttributeType::Tool), 3);
  ASSERT_EQ(Amount(currency_ids::Coin), 700);
  Run(1.0);
  EXPECT_FALSE(Shows("Canvas/CoinPanel/ShopMark")) << "700 coins and nothing left to buy";
}

}  // namespace
