/*
 * Tests the HUD panels that show currencies: plain amount panels, the coin panel's upgrade mark,
 * the truck's load gauge and the out-of-wood mark. Each test wires its panels inside Build, then
 * changes a currency and reads the labels, images and icons that follow. The currencies are shared
 * assets which the panels listen to, so a change reaches a panel without the test calling it.
 * Checks that depend on a delay run the clock to just before and just after it.
 */
#include "HudScene.h"
#include "game/progression/GoldPanelUI.h"
#include "game/progression/UpgradeShopManager.h"
#include "game/truck/WoodCapacityUI.h"
#include "game/truck/WoodCollectorSpawner.h"
#include "game/tuning/DataSettings.h"
#include "game/ui/UIManager.h"
#include "game/wallet/CurrencyIds.h"
#include "game/wallet/WoodPanelUI.h"

using namespace engine;

namespace {

// Adds a load gauge to the HUD scene. The gauge needs both currencies and both icons, as it can
// switch between the two loads.
class Panels : public hud::HudScene {
 protected:
  // The load gauge over wood and rock, wood's icon showing; built inside Build.
  WoodCapacityUI& Gauge() {
    TextLabel& amount = Label("Load", "{0}");
    auto& gauge = amount.GetSceneObject().AddComponent<WoodCapacityUI>();
    gauge._uiTextTMP = &amount;
    gauge._currency = wood;
    gauge._capacityFillBarImage = &ImageAt("Gauge", {0, 0}, {300, 20});
    gauge._woodIcon = &Obj("WoodIcon");
    gauge._rockIcon = &Obj("RockIcon");
    // Only wood's icon is left on, to match the currency the gauge is given here.
    gauge._rockIcon->SetActive(false);
    gauge._woodCurrency = wood;
    gauge._rockCurrency = rock;
    return gauge;
  }
};

}  // namespace

TEST_F(Panels, PanelRedrawsOnEveryChangeAndSpendsAndAddsThroughItsCurrency) {
  BasePanelUI* panel = nullptr;
  Build([&] { panel = &CoinPanel("{0} coins"); });
  coin->SetMax(100);
  // The held amount and the shown text are kept apart because UpdatePanel can make them differ.
  struct Step {
    const char* what;
    std::function<void()> act;
    int amount;
    const char* text;
  };
  // The steps build on each other, so their order matters: 40 - 15 = 25, spending 99 stops at 0,
  // adding 30 gives 30, and adding 500 stops at the maximum of 100. The last step writes the 100
  // that is already held, and the text still goes from 120 back to 100, so a write of an equal
  // amount redraws the panel too.
  const Step steps[] = {
      {"write", [&] { coin->SetAmount(40); }, 40, "40 coins"},
      {"spend", [&] { panel->Spend(15); }, 25, "25 coins"},
      {"spend past zero stops at 0", [&] { panel->Spend(99); }, 0, "0 coins"},
      {"add", [&] { panel->Add(30); }, 30, "30 coins"},
      {"add past the maximum stops there", [&] { panel->Add(500); }, 100, "100 coins"},
      {"a number shown without touching the coins", [&] { panel->UpdatePanel(120); }, 100, "120 coins"},
      {"the next real change rewrites it", [&] { coin->SetAmount(100); }, 100, "100 coins"},
  };
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(coin->Amount(), s.amount) << s.what;
    EXPECT_EQ(panel->_uiTextTMP->GetText(), s.text) << s.what;
  }
  EXPECT_EQ(panel->currencyId(), "coin");
  EXPECT_TRUE(panel->IsSufficient());
  coin->SetAmount(0);
  EXPECT_FALSE(panel->IsSufficient());
}

TEST_F(Panels, ADestroyedPanelLeavesItsCurrencyAlone) {
  BasePanelUI* panel = nullptr;
  Build([&] { panel = &CoinPanel(); });
  // The coin asset may have other listeners, so the test looks for a drop of exactly one rather
  // than for zero.
  const int before = coin->OnCurrencyChange.ListenerCount();
  ASSERT_GE(before, 1);
  Destroy(panel->GetSceneObject());
  Frame();
  EXPECT_EQ(coin->OnCurrencyChange.ListenerCount(), before - 1);
  coin->SetAmount(5);  // must not reach the destroyed panel
}

TEST_F(Panels, CoinPanelMarksAnAffordableUpgradeHalfASecondAfterTheLastChange) {
  GoldPanelUI* gold = nullptr;
  UpgradeShopUI* row = nullptr;
  Build([&] {
    gold = &CoinPanel<GoldPanelUI>();
    gold->exclamationMark = &Obj("Mark");
    UpgradeShopManager& shop = SceneObject::Create("Shop").AddComponent<UpgradeShopManager>();
    row = &Obj("Row").AddComponent<UpgradeShopUI>();
    shop._upgradeShopItems.push_back({row, Truck::TruckAttributeType::Tool});
  });
  // The price that counts for the fresh row is the 50 in this list, which is why 49 and 50 coins
  // are the two amounts tried.
  const DataSettings::UpgradeCost cost{{}, 5, {0, 50, 120}, 1, 1};
  row->Initialize(cost);
  coin->SetAmount(49);
  Frame();
  RunSeconds(0.6f);
  EXPECT_FALSE(gold->exclamationMark->IsActiveSelf()) << "49 coins do not buy a 50-coin upgrade";

  coin->SetAmount(50);
  // The wait is half a second: 0.45 s is still too early, and the further 0.1 s brings it to 0.55
  // s.
  RunSeconds(0.45f);
  EXPECT_FALSE(gold->exclamationMark->IsActiveSelf()) << "not before half a second";
  RunSeconds(0.1f);
  EXPECT_TRUE(gold->exclamationMark->IsActiveSelf());

  // A burst of changes: one check, half a second after the last one.
  coin->SetAmount(10);
  RunSeconds(0.3f);
  coin->SetAmount(60);
  RunSeconds(0.3f);
  coin->SetAmount(20);
  // The changes lie 0.3 s apart, so each one restarts the wait before it can run out. Here only
  // 0.3 s have passed since the last change. The next 0.25 s make it 0.55 s, and the single check
  // finds 20 coins, too few for the price of 50.
  RunSeconds(0.3f);
  EXPECT_TRUE(gold->exclamationMark->IsActiveSelf()) << "no check has run yet";
  RunSeconds(0.25f);
  EXPECT_FALSE(gold->exclamationMark->IsActiveSelf());
}

TEST_F(Panels, CoinPanelMarkStaysAsItIsWithoutAShopOrWithAFreeUpgrade) {
  for (bool withShop : {false, true}) {
    SCOPED_TRACE(withShop);
    // Ends the scene that is already up and starts a new one, so that the shop of one pass can't
    // reach the other. The test framework's own TearDown then closes the last scene.
    TearDown();
    SetUp();
    GoldPanelUI* gold = nullptr;
    UpgradeShopUI* row = nullptr;
    Build([&] {
      gold = &CoinPanel<GoldPanelUI>();
      gold->exclamationMark = &Obj("Mark");
      if (withShop) {
        UpgradeShopManager& shop = SceneObject::Create("Shop").AddComponent<UpgradeShopManager>();
        row = &Obj("Row").AddComponent<UpgradeShopUI>();
        shop._upgradeShopItems.push_back({row, Truck::TruckAttributeType::Tool});
      }
    });
    // With a next price of 0 even 500 coins must not touch the mark, which starts visible because
    // nothing switched it off.
    const DataSettings::UpgradeCost freeCost{{}, 5, {0, 0}, 1, 1};
    // The pass without a shop has no row to set up.
    if (row) row->Initialize(freeCost);
    Frame();
    coin->SetAmount(500);
    RunSeconds(0.6f);
    EXPECT_TRUE(gold->exclamationMark->IsActiveSelf()) << "left as laid out";
  }
}

TEST_F(Panels, LoadGaugeShowsTheLoadItsShareAndItsCoins) {
  WoodCapacityUI* gauge = nullptr;
  WoodCollectorSpawner* spawner = nullptr;
  Build([&] {
    gauge = &Gauge();
    gauge->_estimatedCoinTMP = &Label("Estimate", "+{0}");
    spawner = &SceneObject::Create("Cargo").AddComponent<WoodCollectorSpawner>();
    spawner->_currencyWood = wood;
    spawner->_currencyRock = rock;
  });
  wood->SetMax(20);
  rock->SetMax(20);
  Frame();
  // The cargo's currency is set before the amount, because the amount change is what redraws the
  // gauge's texts.
  spawner->SetCurrentCurrencyId(wood->ID());
  wood->SetAmount(12);
  // Read from the tuning data, so the test still holds when the price is retuned.
  const int perWood = DataSettings::InstanceOrSafe().coinPerWood;
  // 12 of 20 is 0.6.
  EXPECT_FLOAT_EQ(gauge->_capacityFillBarImage->GetFillAmount(), 0.6f);
  EXPECT_EQ(gauge->_estimatedCoinTMP->GetText(), "+" + std::to_string(12 * perWood));
  EXPECT_EQ(gauge->_uiTextTMP->GetText(), "12");

  // Changing to rock switches icon and currency; the texts follow at the next change.
  gauge->ChangeCurrency(rock->ID());
  EXPECT_FALSE(gauge->_woodIcon->IsActiveSelf());
  EXPECT_TRUE(gauge->_rockIcon->IsActiveSelf());
  EXPECT_EQ(gauge->_uiTextTMP->GetText(), "12");
  spawner->SetCurrentCurrencyId(rock->ID());
  rock->SetAmount(5);
  EXPECT_EQ(gauge->_uiTextTMP->GetText(), "5");
  // 5 of 20 is 0.25, now measured against rock's own maximum.
  EXPECT_FLOAT_EQ(gauge->_capacityFillBarImage->GetFillAmount(), 0.25f);
  EXPECT_EQ(gauge->_estimatedCoinTMP->GetText(), "+" + std::to_string(5 * DataSettings::InstanceOrSafe().coinPerRock));

  gauge->ChangeCurrency(currency_ids::Coin);
  EXPECT_EQ(gauge->_currency, rock) << "an id of neither load keeps the choice";
  EXPECT_TRUE(gauge->_rockIcon->IsActiveSelf());

  rock->SetMax(0);
  // Refresh draws the gauge at once with the new maximum. A plain division by that 0 would give no
  // usable share, so the gauge has to handle the case itself.
  gauge->Refresh();
  EXPECT_FLOAT_EQ(gauge->_capacityFillBarImage->GetFillAmount(), 0.0f) << "a capacity of 0 shows an empty gauge";
}

TEST_F(Panels, LoadGaugeStartsOnRockWhenRockIsLoaded) {
  WoodCapacityUI* gauge = nullptr;
  Build([&] { gauge = &Gauge(); });
  rock->SetMax(10);
  // Rock is loaded before the first frame, so the gauge, wired for wood, has to find the loaded
  // currency when it starts.
  rock->SetAmount(4);
  Frame();
  EXPECT_EQ(gauge->_currency, rock);
  EXPECT_FLOAT_EQ(gauge->_capacityFillBarImage->GetFillAmount(), 0.4f);
  EXPECT_TRUE(gauge->_rockIcon->IsActiveSelf()) << "rock's icon with rock's numbers";
  EXPECT_FALSE(gauge->_woodIcon->IsActiveSelf());
  gauge->ChangeCurrency("");  // the load sold: the choice stays
  EXPECT_TRUE(gauge->_rockIcon->IsActiveSelf());
  EXPECT_FALSE(gauge->_woodIcon->IsActiveSelf()) << "one icon at a time";
}

TEST_F(Panels, OutOfWoodMarkFollowsTheAmountFromTheFirstChangeOn) {
  WoodPanelUI* panel = nullptr;
  Build([&] {
    TextLabel& text = Label("Wood", "{0}");
    panel = &text.GetSceneObject().AddComponent<WoodPanelUI>();
    panel->_uiTextTMP = &text;
    panel->_currency = wood;
    panel->exclamationMark = &Obj("Mark");
    panel->exclamationMark->SetActive(false);
  });
  wood->SetMax(50);
  Frame();
  EXPECT_FALSE(panel->exclamationMark->IsActiveSelf()) << "not set at start, even at 0";
  // The first pair writes 0 over an amount of 0 and the mark must still appear, so it depends on
  // the notification and not on a difference in value. The later pairs switch it off and on again.
  for (const auto& [amount, mark] : {std::pair{0, true}, {3, false}, {0, true}, {7, false}}) {
    wood->SetAmount(amount);
    EXPECT_EQ(panel->exclamationMark->IsActiveSelf(), mark) << amount;
  }
}

TEST_F(Panels, CoinDisplayOfTheHudManagerLeavesTheCoinsAlone) {
  UIManager* hudManager = nullptr;
  GoldPanelUI* gold = nullptr;
  Build([&] {
    gold = &CoinPanel<GoldPanelUI>();
    hudManager = &SceneObject::Create("UIManager").AddComponent<UIManager>();
    hudManager->_goldPanel = gold;
  });
  Frame();
  EXPECT_EQ(UIManager::Instance(), hudManager);
  coin->SetAmount(300);
  // Writes only the shown number: the label reads 120 while the currency keeps its 300.
  UIManager::Instance()->SetCoinTMP(120);
  EXPECT_EQ(gold->_uiTextTMP->GetText(), "120");
  EXPECT_EQ(coin->Amount(), 300);
}
