// Coins in the colony, played whole and headless: the queen flown with the stick
// onto the shops, which take their price while she stays. What is checked is what
// the player sees and has: the coin panel, the coins and the levels bought.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/input/ScriptedInput.h"
#include "engine/scene/Scene.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/TextLabel.h"
#include "game/modes/bee/colony/PlayerController.h"
#include "game/modes/bee/shops/Shop.h"
#include "game/trade/CurrencyCollector.h"
#include "game/ui/UIManager.h"
#include "game/wallet/Currency.h"
#include "tests/scenes/SceneTest.h"

namespace {
namespace fs = std::filesystem;
using engine::Vec2;
using engine::Vec3;

class BeePay : public SceneTest {
 protected:
  void SetUp() override {
    dataDir = fs::temp_directory_path() / ("islehaul-beepay-" + std::to_string(getpid()));
    fs::create_directories(dataDir);
    engine::DataFolder::SetOverride(dataDir);
    engine::KeyValueStore::ResetForTests(dataDir / "prefs.json");
    SceneTest::SetUp();
    app->SetInputSource(&script);
    ASSERT_TRUE(app->LoadScene("BeeColony"));
    Run(1.0f);
    queen = PlayerController::Instance();
    ASSERT_NE(queen, nullptr);
    wallet = queen->GetCurrencyCollector();
    ASSERT_NE(wallet, nullptr);
    capacity = ShopAt("CapacityShop");
    speed = ShopAt("SpeedShop");
  }
  void TearDown() override {
    SceneTest::TearDown();
    engine::KeyValueStore::ResetForTests();
    engine::DataFolder::SetOverride({});
    std::error_code ec;
    fs::remove_all(dataDir, ec);
  }

  Shop* ShopAt(const char* name) {
    engine::SceneObject* o = app->GetWorld().GetActiveScene().FindByPath(name);
    return o ? o->GetComponent<Shop>() : nullptr;
  }
  double Now() const { return engine::Time::GetUnscaledTimeAsDouble(); }
  void Frame() {
    app->Frame(1.0f / 60.0f);
    if (each) each();
  }
  bool RunUntil(const std::function<bool()>& done, double limit) {
    const double end = Now() + limit;
    while (Now() < end) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  void Stay(double seconds) {
    Stick(Vec2(0.0f));
    const double end = Now() + seconds;
    while (Now() + 1e-9 < end) Frame();
  }
  void Stick(Vec2 axes) {
    engine::ScriptEvent e;
    e.at = Now();
    e.kind = engine::ScriptEvent::Kind::Joystick;
    e.value = axes;
    script.Add(e);
  }
  // The stick pointed at the place (on the ground plane) until the queen is there.
  bool FlyTo(const Vec3& to, float reach = 0.6f, double limit = 20.0) {
    const bool ok = RunUntil(
        [&] {
          const Vec3 at = queen->GetTransform().GetPosition();
          const Vec2 d(to.x - at.x, to.z - at.z);
          if (glm::length(d) <= reach) return true;
          Stick(glm::normalize(d));
          return false;
        },
        limit);
    Stick(Vec2(0.0f));
    Frame();
    return ok;
  }
  Vec3 Where(const Shop* shop) const { return shop->GetTransform().GetPosition(); }
  // West of a shop, clear of its area and of the others'.
  const Vec3 kAside{-7.0f, 0.0f, 0.0f};
  int Coins() const { return wallet->CoinAmount(); }
  int CoinPanel() const { return std::stoi(UIManager::Instance()->_goldPanel->_uiTextTMP->GetText()); }

  fs::path dataDir;
  engine::ScriptedInput script;
  std::function<void()> each;  // run after every frame
  PlayerController* queen = nullptr;
  CurrencyCollector* wallet = nullptr;
  Shop* capacity = nullptr;  // levels at 30, 60, 120
  Shop* speed = nullptr;     // levels at 35, 70, 130
};

// The start's 30 coins and the first capacity level at 30: part-way on the shop,
// off, and back. The panel shows the coins held at every frame.
TEST_F(BeePay, TheCoinPanelShowsTheWalletThroughAPaymentLeftPartWay) {
  ASSERT_EQ(Coins(), 30);
  ASSERT_EQ(capacity->_currentItem->price, 30);
  int frames = 0, off = 0;
  each = [&] {
    ++frames;
    if (CoinPanel() != Coins()) ++off;
  };
  ASSERT_TRUE(FlyTo(Where(capacity)));
  ASSERT_TRUE(RunUntil([&] { return capacity->_currentItem->leftPrice <= 15.0f; }, 5.0));
  ASSERT_TRUE(FlyTo(Where(capacity) + kAside));
  Stay(0.5);
  EXPECT_EQ(capacity->_currentItemIndex, 0) << "not bought";
  EXPECT_EQ(CoinPanel(), Coins()) << "after leaving the shop";
  EXPECT_EQ(off, 0) << "frames of " << frames << " with the panel off the wallet";

  // Back on: the rest is paid and the level bought, from the 30 coins.
  ASSERT_TRUE(FlyTo(Where(capacity)));
  ASSERT_TRUE(RunUntil([&] { return capacity->_currentItemIndex == 1; }, 5.0));
  Stay(0.2);
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(CoinPanel(), 0);
  EXPECT_EQ(off, 0);
}

// 60 coins: part of the capacity level (30) paid, then the speed level (35) bought
// in full elsewhere. The coins left do not cover the rest of the capacity level; a
// coin picked up later does.
TEST_F(BeePay, AShopLevelIsBoughtOnlyWithItsWholePriceInCoinsHeld) {
  wallet->SetCoin(60);
  ASSERT_TRUE(FlyTo(Where(capacity)));
  ASSERT_TRUE(RunUntil([&] { return capacity->_currentItem->leftPrice <= 18.0f; }, 5.0));
  ASSERT_TRUE(FlyTo(Where(capacity) + kAside));
  ASSERT_EQ(capacity->_currentItemIndex, 0);

  // Round the radius shop between the two (40 coins, which the queen may hold).
  ASSERT_TRUE(FlyTo(Where(speed) + kAside));
  ASSERT_TRUE(FlyTo(Where(speed)));
  ASSERT_TRUE(RunUntil([&] { return speed->_currentItemIndex == 1; }, 5.0)) << "coins " << Coins();
  ASSERT_TRUE(FlyTo(Where(speed) + kAside));
  ASSERT_TRUE(FlyTo(Where(capacity) + kAside));

  ASSERT_TRUE(FlyTo(Where(capacity)));
  Stay(4.0);
  const int onCapacity = 60 - 35 - Coins();
  EXPECT_EQ(capacity->_currentItemIndex, 0) << "bought with " << onCapacity << " coins";
  EXPECT_NEAR(onCapacity + capacity->_currentItem->leftPrice, 30.0f, 1.0f) << "paid and still to pay make the price";

  // The coin lying south-east of the shop, and back: now the rest is covered.
  ASSERT_TRUE(FlyTo(Vec3(20.0f, 0.0f, -19.0f)));
  ASSERT_TRUE(FlyTo(Where(capacity)));
  EXPECT_TRUE(RunUntil([&] { return capacity->_currentItemIndex == 1; }, 5.0));
  Stay(0.2);
  EXPECT_EQ(Coins(), 60 - 35 + 10 - 30) << "start, speed level, coin, capacity level";
  EXPECT_EQ(CoinPanel(), Coins());
}

}  // namespace
