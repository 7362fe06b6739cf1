/*
 * Clicks through an upgrade shop built in a test scene and checks prices, labels, coins and the
 * truck attribute behind each row. MakeShop wires panel, rows and truck; Start then hands the rows
 * a cost table and runs the first frame, which closes the panel; Buy reopens it and clicks a row's
 * button. A purchase takes coins from the shared `coin` currency and raises both the row's level
 * and the bound attribute. Loading saved levels takes another path that changes rows but leaves
 * coins and truck alone.
 */
#include <climits>

#include "HudScene.h"
#include "game/progression/ToolLevelUI.h"
#include "game/progression/UpgradeShopManager.h"
#include "game/progression/UpgradeShopUI.h"
#include "game/truck/Truck.h"
#include "game/tuning/DataSettings.h"

using namespace engine;

namespace {

// Borrowed pointers into one scene. They are stale once that scene is torn down, so a test that
// rebuilds the scene must also empty `rows`.
struct Row {
  UpgradeShopUI* ui = nullptr;
  BaseButton* button = nullptr;
  TextLabel* price = nullptr;
  TextLabel* detail = nullptr;
  TextLabel* maxDetail = nullptr;
};

class UpgradeShop : public hud::HudScene {
 protected:
  // The shop panel with one row per entry of `types`, rows stacked from y = 100,
  // and a bare truck whose attributes the rows raise.
  void MakeShop(std::initializer_list<Truck::TruckAttributeType> types) {
    Build([&] {
      CoinPanel();
      truck = &SceneObject::Create("Truck").AddComponent<Truck>();
      SceneObject& panel = Obj("ShopPanel");
      shop = &SceneObject::Create("UpgradeShop").AddComponent<UpgradeShopManager>();
      shop->_upgradeShopObj = &panel;
      shop->_truck = truck;
      float y = 100;
      for (Truck::TruckAttributeType type : types) {
        Row r;
        SceneObject& rowObj = Obj("Row", &panel.GetTransform());
        r.ui = &rowObj.AddComponent<UpgradeShopUI>();
        r.button = &ButtonAt("Buy", {900, y}, {200, 80}, &rowObj.GetTransform());
        r.price = &Label("Price", "{0}", &rowObj.GetTransform());
        r.detail = &Label("Detail", "{0} > {1}", &rowObj.GetTransform());
        r.maxDetail = &Label("MaxDetail", "{0} MAX", &rowObj.GetTransform());
        r.ui->_button = r.button;
        r.ui->_priceTmp = r.price;
        r.ui->_detailTmp = r.detail;
        r.ui->_maxDetailTmp = r.maxDetail;
        r.ui->_detailObj = &Obj("DetailArea", &rowObj.GetTransform());
        r.ui->_priceObj = &Obj("PriceArea", &rowObj.GetTransform());
        r.ui->_maxDetailObj = &Obj("MaxDetailArea", &rowObj.GetTransform());
        r.ui->_maxPriceObj = &Obj("MaxPriceArea", &rowObj.GetTransform());
        // The order here is the order of the saved levels: entry i of SetShopItemDatas goes to the
        // i-th pushed row.
        shop->_upgradeShopItems.push_back({r.ui, type});
        rows.push_back(r);
        // Buttons are 80 tall and 100 apart, so a click at one row's centre cannot land on its
        // neighbour.
        y += 100;
      }
    });
  }
  // What GameManager does when created, then the first frame (the shop's first-active step).
  void Start(const DataSettings::UpgradeCost& cost) {
    for (Row& r : rows) r.ui->Initialize(cost);
    Frame();
  }
  // The button hangs under the panel, which is closed after Start, so the shop has to be opened
  // before the click.
  void Buy(const Row& r) {
    shop->OpenUpgradeShop();
    Click(CentreOf(*r.button));
  }

  // Top level 5, prices by level, first value 100, step 10. The price at level n is entry n, or
  // the last entry once the list runs out: level 1 costs 50, levels 3 and 4 both cost 300. Levels
  // start at 1, so entry 0 is not charged.
  DataSettings::UpgradeCost cost_{{}, 5, {0, 50, 120, 300}, 100, 10};
  Truck* truck = nullptr;
  UpgradeShopManager* shop = nullptr;
  std::vector<Row> rows;
};

}  // namespace

TEST_F(UpgradeShop, PricesAndValuesRiseByLevelUpToTheMaximum) {
  MakeShop({Truck::TruckAttributeType::Tool});
  coin->SetAmount(10000);
  Start(cost_);
  const Row& r = rows[0];
  EXPECT_FALSE(shop->_upgradeShopObj->IsActiveSelf()) << "closed when the shop starts";

  struct Step {
    int level;
    const char* price;
    const char* detail;
    int coinsSpent;
  };
  // The value shown at level n is 100 + (n - 1) * 10, so level 3 reads 120 > 130. `coinsSpent` is
  // a running total: 50, then +120 = 170, +300 = 470, +300 = 770.
  const Step steps[] = {
      {1, "50", "100 > 110", 0},    {2, "120", "110 > 120", 50},  {3, "300", "120 > 130", 170},
      {4, "300", "130 > 140", 470}, {5, "300", "140 > 150", 770},
  };
  engine::LogCapture log;
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    // The first pass checks the untouched shop; the other four each follow one purchase.
    if (i > 0) Buy(r);
    EXPECT_EQ(r.ui->_level, steps[i].level);
    EXPECT_EQ(r.price->GetText(), steps[i].price);
    EXPECT_EQ(r.detail->GetText(), steps[i].detail);
    EXPECT_EQ(coin->Amount(), 10000 - steps[i].coinsSpent);
    EXPECT_EQ(truck->GetAttribute(Truck::TruckAttributeType::Tool)->GetLevel(), steps[i].level)
        << "each purchase raises the bound truck attribute by one level";
  }
  EXPECT_EQ(truck->GetAttribute(Truck::TruckAttributeType::Tool)->GetValue(),
            DataSettings::InstanceOrSafe().tool.baseValue + 4 * 10)
      << "the attribute's value grows by the row's step";
  EXPECT_TRUE(log.Contains("Tool Level increase to5"));

  EXPECT_TRUE(r.ui->IsAtMaxLevel());
  // 100 + 4 * 10. The ordinary detail label still holds 140 > 150, which is why its area has to be
  // hidden at the top level.
  EXPECT_EQ(r.maxDetail->GetText(), "140 MAX");
  EXPECT_FALSE(r.ui->_detailObj->IsActiveSelf());
  EXPECT_FALSE(r.ui->_priceObj->IsActiveSelf());
  EXPECT_TRUE(r.ui->_maxDetailObj->IsActiveSelf());
  EXPECT_TRUE(r.ui->_maxPriceObj->IsActiveSelf());

  // 9230 coins are left, far more than 300, so it is the level and not the purse that refuses this
  // press.
  Buy(r);
  EXPECT_EQ(r.ui->_level, 5) << "a press at the maximum does nothing";
  EXPECT_EQ(coin->Amount(), 10000 - 770);
}

TEST_F(UpgradeShop, PaysThroughTheGoldPanelOnlyWhenTheCoinsSuffice) {
  struct Case {
    int coins;
    int levelAfter;
    int coinsAfter;
  };
  // One coin below the first price of 50, exactly the price, and one above: an exact amount is
  // enough.
  const Case cases[] = {{49, 1, 49}, {50, 2, 0}, {51, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    // Each case gets a fresh scene by running the fixture's steps by hand. `rows` is cleared
    // before MakeShop, or rows[0] would still point into the scene just torn down.
    TearDown();
    SetUp();
    rows.clear();
    MakeShop({Truck::TruckAttributeType::Tool});
    Start(cost_);
    int panelRedraws = 0;
    coin->OnCurrencyChange.Add([&] { ++panelRedraws; });
    coin->SetAmount(c.coins);
    // Funding the purse counts as a change too, so the counter restarts here and sees the purchase
    // alone.
    panelRedraws = 0;
    Buy(rows[0]);
    EXPECT_EQ(rows[0].ui->_level, c.levelAfter);
    EXPECT_EQ(coin->Amount(), c.coinsAfter);
    EXPECT_EQ(panelRedraws, c.levelAfter == 2 ? 1 : 0) << "a refused purchase writes nothing";
    EXPECT_EQ(CurrencyManager::Instance()->_goldPanel->_uiTextTMP->GetText(), std::to_string(c.coinsAfter));
  }
}

TEST_F(UpgradeShop, SavedLevelRestoresPriceAndValueWithoutBuying) {
  MakeShop({Truck::TruckAttributeType::Tool, Truck::TruckAttributeType::Tool});
  Start(cost_);
  // Level 3 gives entry 3 of the prices, 300, and the value 100 + 2 * 10 = 120. Level 5 is the
  // top, so the second row must switch to its maximum areas straight from the load.
  shop->SetShopItemDatas({{3}, {5}});
  EXPECT_EQ(rows[0].price->GetText(), "300");
  EXPECT_EQ(rows[0].detail->GetText(), "120 > 130");
  EXPECT_TRUE(rows[0].ui->_detailObj->IsActiveSelf());
  EXPECT_FALSE(rows[0].ui->_maxDetailObj->IsActiveSelf());
  EXPECT_TRUE(rows[1].ui->IsAtMaxLevel());
  EXPECT_TRUE(rows[1].ui->_maxPriceObj->IsActiveSelf());
  EXPECT_FALSE(rows[1].ui->_priceObj->IsActiveSelf());
  EXPECT_EQ(truck->GetAttribute(Truck::TruckAttributeType::Tool)->GetLevel(), 1)
      << "the truck restores its attributes itself; the shop does not buy at load";

  const auto saved = shop->GetShopItemDatas();
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0].level, 3);
  EXPECT_EQ(saved[1].level, 5);
  // Pins the saved form; renaming the field would change the key that saves are written with.
  EXPECT_EQ(engine::ToJson(saved[0]), R"({"level":3})");
}

TEST_F(UpgradeShop, SaveCheckWantsOneLevelPerRowWithinItsRange) {
  MakeShop({Truck::TruckAttributeType::Tool, Truck::TruckAttributeType::Capacity});
  Start(cost_);
  struct Case {
    std::vector<UpgradeShopUI::UpgradeShopData> data;
    bool valid;
    const char* why;
  };
  // Levels 1 and 5 are the accepted ends of the range, 0 and 6 the nearest refused values. `why`
  // is a fragment that the message must contain, not the whole message.
  const Case cases[] = {
      {{{1}, {5}}, true, ""},
      {{{1}}, false, "1 entries, the shop has 2 rows"},
      {{{1}, {1}, {1}}, false, "3 entries"},
      {{{0}, {1}}, false, "upgradeShopDatas[0].level is 0"},
      {{{1}, {6}}, false, "upgradeShopDatas[1].level is 6, outside 1 to 5"},
      {{{-3}, {2}}, false, "level is -3"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(shop->IsValidShopItemDatas(c.data, why), c.valid) << c.why;
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
}

TEST_F(UpgradeShop, CheapestPriceLeavesOutRowsAtTheirMaximum) {
  MakeShop({Truck::TruckAttributeType::Tool, Truck::TruckAttributeType::Capacity});
  // Sells at 20 and 40 and tops out at level 3. Were a finished row still counted, its 40 would
  // beat the other row's 50 below.
  const DataSettings::UpgradeCost cheap{{}, 3, {0, 20, 40}, 1, 1};  // its last price is below the other row's
  rows[0].ui->Initialize(cheap);
  rows[1].ui->Initialize(cost_);
  Frame();
  EXPECT_EQ(shop->GetCheapestPrice(), 20);
  shop->SetShopItemDatas({{3}, {1}});
  EXPECT_EQ(shop->GetCheapestPrice(), 50) << "a row at its maximum sells nothing";
  // Row 0 at level 2 asks 40 and row 1 at level 3 asks 300, so the lower one wins.
  shop->SetShopItemDatas({{2}, {3}});
  EXPECT_EQ(shop->GetCheapestPrice(), 40);
  shop->SetShopItemDatas({{3}, {5}});
  EXPECT_EQ(shop->GetCheapestPrice(), INT_MAX) << "nothing left to buy";

  // A shop without rows answers like a sold-out one.
  shop->_upgradeShopItems.clear();
  EXPECT_EQ(shop->GetCheapestPrice(), INT_MAX);
}

TEST_F(UpgradeShop, ToolLabelShowsTheToolLevelAlsoAfterALoad) {
  MakeShop({Truck::TruckAttributeType::Tool});
  TextLabel* label = nullptr;
  Build([&] {
    label = &Label("ToolLevel", "Lv {0}");
    ToolLevelUI& tool = label->GetSceneObject().AddComponent<ToolLevelUI>();
    tool._displayTMP = label;
  });
  coin->SetAmount(1000);
  Start(cost_);
  EXPECT_EQ(label->GetText(), "Lv 1") << "the level, not the value";
  Buy(rows[0]);
  EXPECT_EQ(label->GetText(), "Lv 2");

  Truck::TruckData saved = truck->GetTruckData();
  // Works on a copy of the truck's data, so nothing changes until SetTruckData. As no listener is
  // told, the label has to find the new level itself in the next frame.
  saved.tool.SetLevel(3);
  truck->SetTruckData(saved);  // sets the level without telling the listeners
  Frame();
  EXPECT_EQ(label->GetText(), "Lv 3");
}

TEST_F(UpgradeShop, OpenAndCloseButtonsSwitchThePanel) {
  BaseButton* open = nullptr;
  BaseButton* close = nullptr;
  MakeShop({Truck::TruckAttributeType::Tool});
  // The buttons are assigned before Start, whose frame runs the shop's first-active step.
  Build([&] {
    open = &ButtonAt("Open", {20, 600}, {100, 80});
    close = &ButtonAt("Close", {200, 600}, {100, 80});
    shop->_openButton = open;
    shop->_closeButton = close;
  });
  Start(cost_);
  EXPECT_FALSE(shop->_upgradeShopObj->IsActiveSelf());
  Click(CentreOf(*open));
  EXPECT_TRUE(shop->_upgradeShopObj->IsActiveSelf());
  Click(CentreOf(*close));
  EXPECT_FALSE(shop->_upgradeShopObj->IsActiveSelf());
}
