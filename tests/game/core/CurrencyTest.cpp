/*
 * Pins the rules of a Currency, first on hand-made objects and then on the currency assets that
 * CurrencyDB loads. The plain tests build a currency with MakeCurrency, attach a Calls counter and
 * only then make the write under test. The asset tests run on CoreTest's fresh folders and drive
 * the database's currencies through CurrencyManager, GoldPanelUI and WoodCollectorSpawner. The
 * database hands out pointers to shared objects, so a write through the manager shows on the
 * pointer the test holds.
 */
#include <gtest/gtest.h>

#include <limits>

#include "CoreFixture.h"
#include "engine/scene/App.h"
#include "engine/scene/SceneObject.h"
#include "game/progression/GoldPanelUI.h"
#include "game/truck/WoodCollectorSpawner.h"
#include "game/wallet/Currency.h"
#include "game/wallet/CurrencyDB.h"
#include "game/wallet/CurrencyIds.h"
#include "game/wallet/CurrencyManager.h"

using namespace core_test;

namespace {
// Counts the three callback lists of a currency.
struct Calls {
  // The last values start at -1, which no clamped write can store, so a list that never fired
  // cannot pass for one that reported 0.
  int changed = 0, change = 0, changeAmount = 0;
  int lastAmount = -1, lastMax = -1, lastAmountOnly = -1;
  void Watch(Currency& c) {
    // The lambdas capture this, so the struct must stay at its address and outlive every later
    // write to the watched currency.
    c.OnCurrencyChanged.Add([this](int a, int m) { ++changed, lastAmount = a, lastMax = m; });
    c.OnCurrencyChange.Add([this] { ++change; });
    c.OnCurrencyChangeAmount.Add([this](int a) { ++changeAmount, lastAmountOnly = a; });
  }
  // The counters are never reset, so this can hold only after the first write since Watch.
  bool AllOnce() const { return changed == 1 && change == 1 && changeAmount == 1; }
};

// Writes the fields directly, so the start amount is not clamped and no callback runs.
Currency MakeCurrency(int amount, int max) {
  Currency c;
  c.id = "test";
  c.amount = amount;
  c.max = max;
  return c;
}
}  // namespace

// With a max of 20, -5 is stored as 0 and 25 as 20. Writing 5 over 5 still fires, and a max of 0
// turns a write of 3 into 0.
TEST(Currency, AmountIsClampedAndEveryWriteFiresAllThreeLists) {
  struct Case {
    int start, max, write, stored;
  } cases[] = {{5, 20, -5, 0}, {5, 20, 25, 20}, {5, 20, 5, 5}, {5, 20, 12, 12}, {0, 0, 3, 0}};
  for (const Case& k : cases) {
    Currency c = MakeCurrency(k.start, k.max);
    Calls calls;
    calls.Watch(c);
    c.SetAmount(k.write);
    EXPECT_EQ(c.Amount(), k.stored) << "write " << k.write;
    EXPECT_EQ(c.GetCurrencyData().amount, k.stored);
    EXPECT_TRUE(calls.AllOnce()) << "write " << k.write << " fires each list once, also without a change";
    EXPECT_EQ(calls.lastAmount, k.stored);
    EXPECT_EQ(calls.lastMax, k.max);
    EXPECT_EQ(calls.lastAmountOnly, k.stored);
  }
}

// Lowering max from 20 to 10 leaves 15 in place. isFull compares for equality, so 15 of 10 is not
// full until the amount is written as exactly 10.
TEST(Currency, LoweringMaxDoesNotClampAndIsFullMeansEqual) {
  Currency c = MakeCurrency(15, 20);
  Calls calls;
  calls.Watch(c);
  c.SetMax(10);
  EXPECT_EQ(c.Amount(), 15);
  EXPECT_EQ(c.Max(), 10);
  EXPECT_FALSE(c.isFull()) << "above max is not full";
  EXPECT_TRUE(calls.AllOnce());
  EXPECT_EQ(calls.lastAmount, 15);
  c.SetAmount(10);
  EXPECT_TRUE(c.isFull());
}

// The amount goes in while max is still 20, so 30 is cut to 20, and only then does max become 40.
// Taking the max first would have kept 30.
TEST(Currency, SetDataClampsAgainstTheOldMaxThenTakesTheNewMax) {
  Currency c = MakeCurrency(0, 20);
  Calls calls;
  calls.Watch(c);
  c.SetData({30, 40});
  EXPECT_EQ(c.Amount(), 20);
  EXPECT_EQ(c.Max(), 40);
  EXPECT_EQ(calls.change, 2) << "both writes fire";
  EXPECT_EQ(c.GetCurrencyData(), (Currency::CurrencyData{20, 40}));
}

// The argument comes from the currency itself, so the first write must not disturb the max that is
// still to be taken from it.
TEST(Currency, SetDataWithItsOwnRecordKeepsTheValues) {
  Currency c = MakeCurrency(7, 20);
  c.SetData(c.GetCurrencyData());
  EXPECT_EQ(c.Amount(), 7);
  EXPECT_EQ(c.Max(), 20);
}

TEST(Currency, ResetRestoresInitAmountWithoutClampOrCallbacks) {
  Currency c = MakeCurrency(3, 5);
  // The initial 9 lies above the max of 5, so ending at 9 shows that Reset skips the clamp.
  c.initAmount = 9;
  Calls calls;
  calls.Watch(c);
  c.Reset();
  EXPECT_EQ(c.Amount(), 9);
  EXPECT_EQ(calls.change, 0);
  EXPECT_EQ(c.GetCurrencyData().amount, 9) << "the record is refreshed when asked for";
}

class CurrencyAssets : public CoreTest {};

TEST_F(CurrencyAssets, TheGameListsCoinWoodAndRock) {
  // The capture opens before the first call to Instance, so that warnings raised while loading are
  // caught.
  engine::LogCapture log;
  CurrencyDB* db = CurrencyDB::Instance();
  ASSERT_NE(db, nullptr);
  ASSERT_EQ(db->_currencys.size(), 3u);
  for (const char* id : {"coin", "wood_currency", "rock_currency"}) {
    Currency* c = db->GetCurrencyByID(id);
    ASSERT_NE(c, nullptr) << id;
    EXPECT_EQ(c->ID(), id);
    EXPECT_TRUE(c->GetIcon().IsValid()) << id;
  }
  EXPECT_TRUE(log.GetLines().empty()) << log.GetLines().front().text;
}

TEST_F(CurrencyAssets, UnknownIdWarnsAndTheManagerChangesNothing) {
  engine::App app;
  auto& cm = engine::SceneObject::Create("cm").AddComponent<CurrencyManager>();
  Currency* wood = CurrencyDB::Instance()->GetCurrencyByID(currency_ids::Wood);
  wood->SetMax(10);
  wood->SetAmount(4);
  engine::LogCapture log;
  cm.CollectCurrency("Wood_currency", 3);  // letter case differs
  cm.SpendCurrency("nope", 3);
  // Even a need of 0 is refused for an unknown id. This check also logs, which with the spend
  // above makes the two lines for "nope".
  EXPECT_FALSE(cm.CheckCurrencyEnough("nope", 0));
  EXPECT_EQ(wood->Amount(), 4);
  EXPECT_EQ(log.Count("No scriptable ID : Wood_currency"), 1);
  EXPECT_EQ(log.Count("No scriptable ID : nope"), 2);
}

// From 0 the amount goes to 4, then a spend of 9 ends at 0. At 10 of 10 it counts as full and
// covers a need of 10 but not of 11.
TEST_F(CurrencyAssets, ManagerOperationsById) {
  engine::App app;
  auto& cm = engine::SceneObject::Create("cm").AddComponent<CurrencyManager>();
  Currency* rock = CurrencyDB::Instance()->GetCurrencyByID(currency_ids::Rock);
  rock->SetMax(10);
  rock->SetAmount(0);
  cm.CollectCurrency(currency_ids::Rock, 4);
  EXPECT_EQ(cm.GetCurrecyAmount(currency_ids::Rock), 4);
  cm.SpendCurrency(currency_ids::Rock, 9);
  EXPECT_EQ(rock->Amount(), 0) << "spending more than is held ends at 0";
  cm.SetCurrecyAmount(currency_ids::Rock, 10);
  EXPECT_TRUE(cm.CheckCurrencyFull(currency_ids::Rock));
  EXPECT_TRUE(cm.CheckCurrencyEnough(currency_ids::Rock, 10));
  EXPECT_FALSE(cm.CheckCurrencyEnough(currency_ids::Rock, 11));
}

TEST_F(CurrencyAssets, MainCurrencyGoesThroughTheGoldPanel) {
  engine::App app;
  Currency* coin = CurrencyDB::Instance()->GetCurrencyByID(currency_ids::Coin);
  auto& panelObj = engine::SceneObject::Create("gold");
  auto& panel = panelObj.AddComponent<GoldPanelUI>();
  panel._currency = coin;
  auto& cm = engine::SceneObject::Create("cm").AddComponent<CurrencyManager>();
  // Main-currency calls work on the panel's currency, so both links must be set before the first
  // one.
  cm._goldPanel = &panel;
  coin->SetAmount(0);
  Calls calls;
  calls.Watch(*coin);
  EXPECT_TRUE(cm.SpendMainCurrency(0)) << "a price of 0 is always paid";
  // The free purchase still writes the unchanged amount, so each list fires once. The count
  // staying at 1 below proves that the refusal makes no write.
  EXPECT_EQ(calls.change, 1);
  EXPECT_FALSE(cm.SpendMainCurrency(1));
  EXPECT_EQ(calls.change, 1) << "a refused purchase changes nothing";
  cm.AddMainCurrency(50);
  EXPECT_TRUE(cm.SpendMainCurrency(50));
  EXPECT_EQ(coin->Amount(), 0);
}

// A purse near the top of the 32-bit range stays full rather than wrapping to 0.
TEST_F(CurrencyAssets, AddsAndSpendsPastThe32BitRangeEndAtItsEdges) {
  engine::App app;
  Currency* coin = CurrencyDB::Instance()->GetCurrencyByID(currency_ids::Coin);
  auto& panel = engine::SceneObject::Create("gold").AddComponent<GoldPanelUI>();
  panel._currency = coin;
  auto& cm = engine::SceneObject::Create("cm").AddComponent<CurrencyManager>();
  cm._goldPanel = &panel;
  const int top = std::numeric_limits<int>::max();
  coin->SetMax(top);
  // There is room for 5 more, so adding 1000 passes the int range by 995 and must stop at top.
  coin->SetAmount(top - 5);
  cm.AddMainCurrency(1000);
  EXPECT_EQ(coin->Amount(), top);
  cm.CollectCurrency(currency_ids::Coin, top);
  EXPECT_EQ(coin->Amount(), top);
  cm.SpendCurrency(currency_ids::Coin, std::numeric_limits<int>::min());  // a negative spend adds
  EXPECT_EQ(coin->Amount(), top);
  coin->SetAmount(3);
  cm.SpendCurrency(currency_ids::Coin, top);
  EXPECT_EQ(coin->Amount(), 0);
  // Taking away -2147483648 from 0 gives 2147483648, one more than an int holds, so it ends at
  // top.
  panel.Spend(std::numeric_limits<int>::min());
  EXPECT_EQ(coin->Amount(), top);
}

// The spawner forgets its load kind when that very currency reaches 0. With wood loaded, emptying
// coin or rock leaves the kind alone.
TEST_F(CurrencyAssets, OnlyTheLoadsOwnCurrencyReachingZeroClearsTheLoadKind) {
  engine::App app;
  auto& spawner = engine::SceneObject::Create("spawner").AddComponent<WoodCollectorSpawner>();
  CurrencyDB* db = CurrencyDB::Instance();
  struct Case {
    const char* emptied;
    const char* kindAfter;
  } cases[] = {{"coin", "wood_currency"}, {"rock_currency", "wood_currency"}, {"wood_currency", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.emptied);
    Currency* emptied = db->GetCurrencyByID(c.emptied);
    // Max is set first so that the 1 cannot be clamped away, and the load kind is set last so that
    // only the drop from 1 to 0 can clear it.
    emptied->SetMax(10);
    emptied->SetAmount(1);
    spawner.SetCurrentCurrencyId(currency_ids::Wood);
    emptied->SetAmount(emptied->Amount() - 1);
    EXPECT_EQ(spawner.CurrentCurrencyId(), c.kindAfter);
  }
}
