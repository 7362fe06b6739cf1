// Progress that has to survive the player: land bought before a quit costs the same
// after the restart, and a finished new-truck task stays finished when its panel is
// opened again. Played headless through the real truck scene, with the stick and
// finger taps, quitting and starting again on a data folder of the test's own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/input/ScriptedInput.h"
#include "engine/runtime/BuildInfo.h"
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
#include "game/land/LandManager.h"
#include "game/land/Platform.h"
#include "game/progression/UnlockTruck.h"
#include "game/progression/UnlockTruckItem.h"
#include "game/truck/Truck.h"
#include "game/wallet/Currency.h"
#include "game/wallet/CurrencyDB.h"
#include "game/wallet/CurrencyIds.h"
#include "scenes/Scenes.h"
#include "scenes/truck/TruckParts.h"
#include "tests/scenes/TruckDrive.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using nlohmann::json;
namespace fs = std::filesystem;
namespace truck = islehaul::truck;

int Coins() {
  Currency* c = CurrencyDB::Instance() ? CurrencyDB::Instance()->GetCurrencyByID(currency_ids::Coin) : nullptr;
  return c ? c->Amount() : -1;
}

class TruckProgress : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetPrinting(false);
    wasDevelopment_ = engine::BuildInfo::IsDevelopment();
    engine::BuildInfo::SetDevelopment(true);  // the "+1000" button
    dataDir = fs::temp_directory_path() /
              ("islehaul-progress-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
               "-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    engine::DataFolder::SetOverride(dataDir);
    engine::KeyValueStore::ResetForTests();
    engine::AssetStore::SetRoot(GAME_ASSETS_DIR);
    engine::AssetStore::ResetForTests();
    engine::SceneLoader::Instance().Clear();
    islehaul::RegisterScenes();
  }
  void TearDown() override {
    app.reset();
    engine::AssetStore::ResetForTests();
    engine::AssetStore::SetRoot({});
    engine::KeyValueStore::ResetForTests();
    engine::DataFolder::SetOverride({});
    engine::BuildInfo::SetDevelopment(wasDevelopment_);
    fs::remove_all(dataDir);
  }

  // A new run of the program on the same data folder: data assets and the key-value
  // store are read afresh, and the truck game starts and loads the save.
  void Start() {
    engine::AssetStore::ResetForTests();
    engine::KeyValueStore::ResetForTests();
    script = std::make_unique<engine::ScriptedInput>();
    app = std::make_unique<engine::App>();
    app->SetInputSource(script.get());
    ASSERT_TRUE(app->LoadScene("WoodCollect"));
    Run(1.0);
  }
  // Closing the game: the quit step saves.
  void Quit() {
    app->Quit();
    app.reset();
  }

  double Now() const { return engine::Time::GetUnscaledTimeAsDouble(); }
  void Run(double seconds) {
    const double end = Now() + seconds;
    while (Now() + 1e-9 < end) app->Frame(1.0f / 60.0f);
  }
  bool RunUntil(const std::function<bool()>& done, double limit) {
    const double end = Now() + limit;
    while (Now() < end) {
      if (done()) return true;
      app->Frame(1.0f / 60.0f);
    }
    return done();
  }

  engine::SceneObject* Find(const std::string& path) { return app->GetWorld().GetActiveScene().FindByPath(path); }
  bool Shown(const std::string& path) {
    engine::SceneObject* o = Find(path);
    return o && o->IsActiveInHierarchy();
  }
  // A finger on the button at `path`: pressed at its centre, lifted three frames on.
  bool Tap(const std::string& path) {
    engine::SceneObject* o = Find(path);
    if (!o || !o->IsActiveInHierarchy()) return false;
    const engine::UiRect* rect = o->GetComponent<engine::UiRect>();
    if (!rect) return false;
    const Vec2 at = rect->GetScreenRect().GetCenter();
    engine::ScriptEvent down;
    down.at = Now();
    down.kind = engine::ScriptEvent::Kind::PointerDown;
    down.value = at;
    engine::ScriptEvent up = down;
    up.at = Now() + 3.0 / 60.0;
    up.kind = engine::ScriptEvent::Kind::PointerUp;
    script->Add(down);
    script->Add(up);
    Run(0.2);
    return true;
  }

  void Stick(Vec2 axes) {
    engine::ScriptEvent e;
    e.at = Now();
    e.kind = engine::ScriptEvent::Kind::Joystick;
    e.value = axes;
    script->Add(e);
  }
  Vec3 TruckAt() { return Truck::Instance()->GetTransform().GetPosition(); }
  // Points the stick at the place and corrects it as the truck goes.
  bool DriveTo(const Vec3& target, float within, double limit) {
    return truck_drive::DriveTo(
        target, within, limit, 0.25, [this](Vec2 axes) { Stick(axes); }, [this](double s) { Run(s); });
  }
  // Drives up to `from`, then pushes the stick along `push` into the tile until it
  // is bought; the coins it took.
  int BuyByStandingIn(LandBuySlot& tile, const Vec3& from, Vec2 push) {
    EXPECT_TRUE(DriveTo(from, 1.0f, 30.0)) << "truck at " << TruckAt().x << ", " << TruckAt().z;
    const int before = Coins();
    Stick(push);
    EXPECT_TRUE(RunUntil([&] { return tile.isBought; }, 20.0)) << "left to pay " << tile.leftPrice;
    Stick(Vec2(0.0f));
    Run(0.5);
    return before - Coins();
  }

  static LandBuySlot* TileAt(int i, int j) {
    const Vec3 centre = truck::CellCentre(i, j);
    for (LandBuySlot* s : engine::FindComponents<LandBuySlot>(true))
      if (glm::length(s->GetTransform().GetPosition() - centre) < 0.5f) return s;
    return nullptr;
  }

  fs::path SaveFile() const { return dataDir / "SaveData.json"; }
  json ReadSave() const {
    std::ifstream in(SaveFile());
    return json::parse(in, nullptr, false);
  }
  void WriteSave(const json& j) const { std::ofstream(SaveFile(), std::ios::trunc) << j.dump(); }

  fs::path dataDir;
  std::unique_ptr<engine::ScriptedInput> script;
  std::unique_ptr<engine::App> app;

 private:
  bool wasDevelopment_ = true;
};

// Three tiles of tier 1 bought in one sitting leave the fourth at 50 (30, 30, 40,
// then 50); quitting and starting again must not bring it back to the base 30.
TEST_F(TruckProgress, LandBoughtBeforeAQuitCostsTheSameAfterTheRestart) {
  Start();
  ASSERT_TRUE(Tap("Canvas/AddCoinsButton"));
  ASSERT_TRUE(RunUntil([] { return Coins() >= 1000; }, 5.0)) << "coins " << Coins();

  LandBuySlot* west = TileAt(-1, 2);
  LandBuySlot* north = TileAt(0, 2);
  LandBuySlot* northEast = TileAt(1, 2);
  ASSERT_TRUE(west && north && northEast && TileAt(2, 1));
  EXPECT_EQ(BuyByStandingIn(*north, Vec3(0.0f, 0.0f, 12.0f), Vec2(0.0f, 1.0f)), 30);
  EXPECT_EQ(BuyByStandingIn(*northEast, Vec3(11.0f, 0.0f, 15.0f), Vec2(0.0f, 1.0f)), 30);
  EXPECT_EQ(BuyByStandingIn(*west, Vec3(-8.0f, 0.0f, 15.0f), Vec2(0.0f, 1.0f)), 40);
  ASSERT_EQ(LandManager::Instance()->GetCurrentTier(), 0);
  EXPECT_EQ(TileAt(2, 1)->price, 50) << "in this sitting";
  Quit();

  Start();
  LandBuySlot* east = TileAt(2, 1);
  ASSERT_NE(east, nullptr);
  ASSERT_TRUE(TileAt(0, 2)->isBought) << "the save was loaded";
  EXPECT_EQ(east->price, 50) << "after the restart";
  EXPECT_EQ(east->leftPrice, 50.0f);
  EXPECT_EQ(east->_priceTMP->GetText(), "50");
  EXPECT_EQ(LandManager::Instance()->GetIncrementCount(), 3);
  EXPECT_EQ(BuyByStandingIn(*east, Vec3(14.5f, 0.0f, 15.5f), Vec2(1.0f, 0.0f)), 50);
  EXPECT_EQ(LandManager::Instance()->GetCurrentTier(), 1) << "the fourth tile completes tier 1";
}

// Saves of later tiers, as the game writes them, each loaded into a new run: the
// tiles still on sale cost what they cost when the save was made.
TEST_F(TruckProgress, EachTierOnSaleIsPricedFromItsTilesAlreadyBought) {
  Start();
  Quit();
  const json fresh = ReadSave();
  ASSERT_FALSE(fresh.is_discarded());
  ASSERT_EQ(fresh["landDatas"].size(), 5u);
  struct Case {
    int tier;    // 1 to 5, on sale
    int bought;  // its tiles bought, from the first
    int price;   // of each tile left
  };
  // Tier 3 costs 300 + 60 a rise, tier 5 1500 + 250.
  const Case cases[] = {{3, 0, 300}, {3, 1, 300}, {3, 2, 360}, {3, 3, 420}, {5, 4, 2250}};
  for (const Case& c : cases) {
    SCOPED_TRACE("tier " + std::to_string(c.tier) + ", " + std::to_string(c.bought) + " bought");
    json save = fresh;
    for (int t = 0; t < c.tier; ++t) {
      json& flags = save["landDatas"][t]["UnlockedLand"];
      for (size_t k = 0; k < flags.size(); ++k) flags[k] = t < c.tier - 1 || static_cast<int>(k) < c.bought;
    }
    save["currentTier"] = c.tier - 1;
    save["landIncrementCount"] = c.bought;
    save["coin"]["amount"] = 5000;
    WriteSave(save);
    Start();
    LandManager* lands = LandManager::Instance();
    ASSERT_EQ(lands->GetCurrentTier(), c.tier - 1) << "the save was loaded";
    int left = 0;
    for (const auto& platform : lands->allLands[static_cast<size_t>(c.tier - 1)].platforms) {
      const LandBuySlot* slot = platform->GetComponent<LandBuySlot>();
      if (slot->isBought) continue;
      ++left;
      EXPECT_EQ(slot->price, c.price);
      EXPECT_EQ(slot->_priceTMP->GetText(), std::to_string(c.price));
      EXPECT_TRUE(slot->IsShowBuyable());
    }
    EXPECT_EQ(left, static_cast<int>(fresh["landDatas"][c.tier - 1]["UnlockedLand"].size()) - c.bought);
    Quit();
  }
}

// Two requirements done and wood enough for the third, as a save would hold them.
json NearlyDone(json save) {
  save["unlockCostItems"]["unlockCostItems"] = json::array({true, true, false});
  save["unlockTruckState"] = 1;
  save["truckData"]["capacity"]["_attributeValue"] = 28;
  save["truckData"]["capacity"]["_level"] = 6;
  save["upgradeShopDatas"][1]["level"] = 6;
  save["wood"] = json{{"amount", 24}, {"max", 28}};
  save["rock"]["max"] = 28;  // both loads hold what the truck's capacity holds
  return save;
}

TEST_F(TruckProgress, ACompletedTruckTaskStaysCompleteWhenItsPanelIsOpenedAgain) {
  Start();
  Quit();
  WriteSave(NearlyDone(ReadSave()));
  Start();
  UnlockTruck* task = UnlockTruck::Instance();
  ASSERT_EQ(task->unlockTruckState, 1) << "the save was loaded";
  EXPECT_TRUE(Shown("Canvas/TaskWidget"));

  // By the broken truck: open the task and deliver the last requirement.
  ASSERT_TRUE(DriveTo(truck::kBrokenTruck + Vec3(4.5f, 0.0f, -3.0f), 1.0f, 20.0));
  ASSERT_TRUE(RunUntil([&] { return Shown("Canvas/FixTruckButton"); }, 2.0));
  ASSERT_TRUE(Tap("Canvas/FixTruckButton"));
  ASSERT_TRUE(Shown("Canvas/TaskPanel"));
  ASSERT_TRUE(Tap("Canvas/TaskPanel/Row2/DeliverButton"));
  ASSERT_TRUE(task->_unlockCostItems[2]->isCompleted);
  EXPECT_EQ(task->unlockTruckState, 2);
  EXPECT_FALSE(Shown("Canvas/TaskWidget"));
  ASSERT_TRUE(Tap("Canvas/TaskPanel/CloseButton"));
  EXPECT_FALSE(Shown("Canvas/TaskPanel"));

  // The panel opens again to show the ticks; the task stays complete.
  ASSERT_TRUE(Tap("Canvas/FixTruckButton"));
  EXPECT_TRUE(Shown("Canvas/TaskPanel"));
  EXPECT_EQ(task->unlockTruckState, 2);
  EXPECT_FALSE(Shown("Canvas/TaskWidget"));
  EXPECT_EQ(task->_taskProgressText->GetText(), "100% done");
  ASSERT_TRUE(Tap("Canvas/TaskPanel/CloseButton"));
  Quit();
  EXPECT_EQ(ReadSave()["unlockTruckState"], 2);

  // And after a restart, also when opened once more.
  Start();
  task = UnlockTruck::Instance();
  EXPECT_EQ(task->unlockTruckState, 2);
  EXPECT_FALSE(Shown("Canvas/TaskWidget"));
  ASSERT_TRUE(DriveTo(truck::kBrokenTruck + Vec3(4.5f, 0.0f, -3.0f), 1.0f, 20.0));
  ASSERT_TRUE(RunUntil([&] { return Shown("Canvas/FixTruckButton"); }, 2.0));
  ASSERT_TRUE(Tap("Canvas/FixTruckButton"));
  EXPECT_EQ(task->unlockTruckState, 2);
  EXPECT_FALSE(Shown("Canvas/TaskWidget"));
  Quit();

  // A save written by an earlier build after such an opening says "running" over
  // three ticks: it loads as complete.
  json earlier = ReadSave();
  earlier["unlockTruckState"] = 1;
  WriteSave(earlier);
  Start();
  EXPECT_EQ(UnlockTruck::Instance()->unlockTruckState, 2);
  EXPECT_FALSE(Shown("Canvas/TaskWidget"));
}

}  // namespace
