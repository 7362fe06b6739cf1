// The wallet paying for land tiles while its trigger volume stays in their buy
// area (engine frames and physics triggers only), and the paced payment the bee
// shops call directly.
#include <cmath>

#include "../../land/LandScene.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/TextLabel.h"
#include "game/core/Tags.h"
#include "game/land/LandBuySlot.h"
#include "game/progression/GoldPanelUI.h"
#include "game/trade/CurrencyCollector.h"
#include "game/ui/UIManager.h"
#include "game/wallet/Currency.h"

namespace land_test {
namespace {

// The parking spot outside the tiles' buy areas. SetUp places the wallet here so that no payment
// runs before a test calls Enter.
const Vec3 kAway(0, 0, -20);

// Fixture that joins the three things a payment touches: the wallet's trigger volume, the currency
// it spends and the HUD label showing that currency. Tests move the wallet with Enter and Leave,
// let Step run the physics, then compare tile, currency and label.
class Wallet : public LandScene {
 protected:
  // A data asset outlives every scene, as the asset store's do.
  static inline Currency coins;
  // Non-owning pointers to objects that SetUp creates in the scene, made anew for each test.
  CurrencyCollector* wallet = nullptr;
  SceneObject* walletObj = nullptr;
  TextLabel* coinLabel = nullptr;

  void SetUp() override {
    LandScene::SetUp();
    // The currency is static and keeps the amount an earlier test left in it, so it is reset here.
    // The totals in the tests count from these 100 coins unless a test sets its own amount.
    coins.id = "coin";
    coins.max = 100000;
    coins.amount = 100;

    SceneObject& hud = SceneObject::Create("HUD");
    hud.SetActive(false);  // wired before the panel's creation step reads its format
    coinLabel = &hud.AddComponent<TextLabel>("{0}");
    auto& panel = hud.AddComponent<GoldPanelUI>();
    panel._uiTextTMP = coinLabel;
    panel._currency = &coins;
    hud.AddComponent<UIManager>()._goldPanel = &panel;
    hud.SetActive(true);

    walletObj = &SceneObject::Create("Wallet");
    walletObj->SetTag(tags::Player);
    walletObj->GetTransform().SetPosition(kAway);
    // Enter and Leave move the wallet by writing its position, so its body is kinematic: neither
    // gravity nor a contact may push it out of a buy area.
    walletObj->AddComponent<PhysicsBody>().SetKinematic(true);
    auto& sphere = walletObj->AddComponent<SphereCollider>();
    sphere.SetRadius(0.4f);
    sphere.SetTrigger(true);
    wallet = &walletObj->AddComponent<CurrencyCollector>();
    // The same currency object as the panel's, which is why Shown() can be compared with
    // coins.Amount() after a step.
    wallet->mainCurrency = &coins;
  }

  // A fresh island: one tile on sale at `price`, a second one beside it.
  Tile& TileFor(int price) {
    AddTile(1);
    AddTile(1);
    StartLands({Cost(price, 10)}, 1);
    return tiles[0];
  }
  // Moving the wallet does nothing by itself; the overlap is found in the next physics step. That
  // same step already drains: with a price of 75, the first Step() after Enter takes the first
  // coin.
  void Enter(const Tile& t) { walletObj->GetTransform().SetPosition(t.obj->GetTransform().GetPosition()); }
  void Leave() { walletObj->GetTransform().SetPosition(kAway); }
  // Parses the whole label, which works because the format is a bare "{0}". A prefix in the format
  // would make std::stoi throw.
  int Shown() const { return std::stoi(coinLabel->GetText()); }
};

// A tile drains its full price over 1.5 s, which is 75 steps of 0.02 s, so a price of 75 gives
// exactly one coin per step.
TEST_F(Wallet, ALandTileDrainsOneCoinPerStepAndIsBoughtOnThe75thStep) {
  Tile& t = TileFor(75);
  LogCapture log;
  Enter(t);
  std::vector<std::string> labels;
  // Stops one step short of the purchase, so that the last unpaid state can be checked: 74 paid,
  // label at 1, not bought.
  for (int step = 1; step <= 74; ++step) {
    Step();
    labels.push_back(t.label->GetText());
    ASSERT_EQ(coins.Amount(), 100 - step) << "a coin leaves the wallet with each coin drained";
    ASSERT_EQ(Shown(), coins.Amount());
  }
  EXPECT_FALSE(t.slot->isBought);
  EXPECT_EQ(t.slot->paidCoins, 74);
  EXPECT_EQ(labels.front(), "74");
  EXPECT_EQ(labels[1], "73");
  EXPECT_EQ(labels.back(), "1");
  Step();
  EXPECT_TRUE(t.slot->isBought);
  EXPECT_EQ(coins.Amount(), 25);
  EXPECT_EQ(Shown(), 25);
  // The whole list is compared, so a second or a different event would fail as well as a lost one.
  EXPECT_EQ(sent.social, (std::vector<std::pair<std::string, int>>{{"UnlockedTile", 1}}));
  EXPECT_EQ(log.Count("Unlocked Tile Count : 1"), 1);
  EXPECT_EQ(lands->GetIncrementCount(), 1);
  // Its buy area open again (the scene may leave one on): an owned tile takes nothing.
  coins.SetAmount(200);
  t.buyBox->SetActive(true);
  // 100 steps are more than the 75 a full payment takes, so a second purchase would have finished
  // by now.
  Step(100);
  EXPECT_EQ(coins.Amount(), 200);
  EXPECT_EQ(lands->GetIncrementCount(), 1);
}

TEST_F(Wallet, NoPaymentStartsUnlessTheCoinsCoverAllThatIsLeft) {
  // The two sides of the limit: 74 coins are one short of 75 and none is taken, while 75 are just
  // enough and leave 0.
  struct Case {
    int held;
    bool bought;
    int coinsAfter;
  } cases[] = {{74, false, 74}, {75, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    coins.amount = c.held;
    Tile& t = AddTile(1);
    t.slot->AssignLandPrice(75);
    Step();
    Enter(t);
    Step(80);
    EXPECT_EQ(t.slot->isBought, c.bought);
    EXPECT_EQ(coins.Amount(), c.coinsAfter);
    if (!c.bought) {
      // An exact float comparison is right here, because the price was assigned as 75 and nothing
      // may have been subtracted from it.
      EXPECT_EQ(t.slot->leftPrice, 75.0f) << "nothing drained";
    }
    Leave();
    // Lets the physics notice that the wallet has left before the next case enters its own tile.
    Step(2);
  }
}

// 90 coins over 75 steps is 1.2 per step, but only whole coins leave the wallet. The first step
// therefore shows 99, and a later step takes one coin or two.
TEST_F(Wallet, TheShownCountFallsFromTheCoinsHeldToWhatRemains) {
  Tile& t = TileFor(90);
  Enter(t);
  std::vector<int> shown;
  for (int step = 0; step < 80 && !t.slot->isBought; ++step) {
    Step();
    shown.push_back(Shown());
    ASSERT_EQ(shown.back(), coins.Amount()) << "the panel shows the wallet, step " << step;
  }
  ASSERT_TRUE(t.slot->isBought);
  EXPECT_NEAR(static_cast<double>(shown.size()), 75.0, 1.0) << "about 1.5 s of contact";
  EXPECT_EQ(shown.front(), 99);
  // Read backwards the counts must be ascending, so the display never rises during the payment;
  // equal neighbours are allowed.
  EXPECT_TRUE(std::is_sorted(shown.rbegin(), shown.rend()));
  EXPECT_EQ(shown.back(), 10);
  EXPECT_EQ(coins.Amount(), 10);
}

TEST_F(Wallet, WhatWasPaidStaysPaidAndTheRestNeedsCoinsStillHeld) {
  Tile& t = TileFor(90);
  Enter(t);
  Step(25);  // 0.5 s
  Leave();
  Step(3);
  // 25 steps at 1.2 coins make 30, so 60 of the 90 are left and 70 of the 100 coins remain.
  EXPECT_NEAR(t.slot->leftPrice, 60.0f, 0.01f);
  EXPECT_EQ(t.slot->paidCoins, 30);
  EXPECT_EQ(coins.Amount(), 70) << "the coins that flowed are gone from the wallet";
  EXPECT_EQ(Shown(), 70);
  EXPECT_EQ(LandBuySlot::CoinsHeldByUnboughtTiles(), 30) << "what a save gives back";

  // Spent elsewhere down to 50: 60 are still owed, so nothing flows and nothing clamps.
  coins.SetAmount(50);
  Enter(t);
  Step(100);
  EXPECT_FALSE(t.slot->isBought);
  EXPECT_NEAR(t.slot->leftPrice, 60.0f, 0.01f);
  EXPECT_EQ(coins.Amount(), 50);
  Leave();
  Step(3);

  // A price rise while partly paid moves the rest, not what was paid.
  t.slot->AssignLandPrice(100);
  // The new rest is 100 - 30 = 70. The 30 coins paid under the old price still count in full.
  EXPECT_NEAR(t.slot->leftPrice, 70.0f, 0.01f);
  EXPECT_EQ(t.label->GetText(), "70");

  // Exactly what is still owed, the smallest sum with which the payment may start again.
  coins.SetAmount(70);
  Enter(t);
  Step();
  // One step drains 1.33, but a single whole coin leaves the wallet. decayingCoin has to match
  // that whole balance of 69 and not 68.67.
  EXPECT_NEAR(wallet->decayingCoin, static_cast<float>(coins.Amount()), 0.01f);
  int steps = 1;
  // The pace follows the full price and not the rest: 100 / 75 = 1.33 per step, and 70 / 1.33 =
  // 52.5, so 53 steps. The limit of 120 keeps a stalled payment from looping forever.
  while (!t.slot->isBought && steps < 120) {
    Step();
    ++steps;
  }
  EXPECT_NEAR(steps, 53, 1) << "the remaining 70 of 100 at 100 per 1.5 s";
  EXPECT_EQ(coins.Amount(), 0) << "30 earlier and 70 now: the whole price, from coins held";
  EXPECT_EQ(t.slot->paidCoins, 100);
  EXPECT_EQ(LandBuySlot::CoinsHeldByUnboughtTiles(), 0);
}

// A bee shop's level: paid by calling SpendingCoin each physics step.
class ShopCaller : public ComponentOf<ShopCaller> {
 public:
  CurrencyCollector* wallet = nullptr;
  ShopItem* item = nullptr;
  int steps = 0;
  void OnPhysicsStep() override {
    // Stops calling once the level is paid, so `steps` counts paying steps and not all the physics
    // steps run.
    if (item->leftPrice <= 0.0f) return;
    wallet->SpendingCoin(*item, 2.5f);
    ++steps;
  }
};

TEST_F(Wallet, AShopLevelIsPaidOverItsOwnTimeAndChargedOnce) {
  SceneObject& shop = SceneObject::Create("Shop");
  auto& item = shop.AddComponent<ShopItem>();
  item.price = 50;
  item.leftPrice = 50.0f;
  auto& caller = shop.AddComponent<ShopCaller>();
  caller.wallet = wallet;
  caller.item = &item;
  wallet->SetDecayCoinAmount();
  // 2.8 s, a little more than the 2.5 s payment. 50 coins over 125 steps is 0.4 per step, and the
  // extra steps would reveal a charge beyond the price.
  Step(140);
  EXPECT_NEAR(caller.steps, 125, 1) << "2.5 s";
  EXPECT_EQ(coins.Amount(), 50);
  EXPECT_EQ(Shown(), 50);
}

TEST_F(Wallet, CoinWritesAreClampedByTheCurrencyAndTheLatestWalletIsTheInstance) {
  EXPECT_EQ(CurrencyCollector::Instance(), wallet);
  // The limits are 0 and the `max` of 100000 from SetUp: -5 becomes 0 and 200000 becomes 100000.
  wallet->SetCoin(-5);
  EXPECT_EQ(wallet->CoinAmount(), 0);
  wallet->SetCoinAmount(200000);
  EXPECT_EQ(coins.Amount(), 100000);
  auto& later = SceneObject::Create("Later").AddComponent<CurrencyCollector>();
  EXPECT_EQ(CurrencyCollector::Instance(), &later);
}

}  // namespace
}  // namespace land_test
