/*
 * Tests buttons that sell something for coins. The wood store is pressed through real pointer
 * input, so its button, the payment and the wood panel are tried together, while the plain store
 * button is called directly for its return value. Coins are set after the scene is built, and each
 * purchase is judged by what is left.
 */
#include "HudScene.h"
#include "game/progression/WoodStoreUI.h"
#include "game/wallet/StoreUIButton.h"

using namespace engine;

namespace {

class StoreButtons : public hud::HudScene {
 protected:
  // Builds a store beside a coin panel and a wood panel. CoinPanel is needed even where its label
  // isn't read, as it also creates the manager that pays.
  void MakeWoodStore(int cost, int amount, int limit) {
    Build([&] {
      CoinPanel();
      TextLabel& woodText = Label("Wood", "{0}");
      woodPanel = &woodText.GetSceneObject().AddComponent<BasePanelUI>();
      woodPanel->_currency = wood;
      woodPanel->_uiTextTMP = &woodText;
      BaseButton& button = ButtonAt("WoodStore", {500, 300}, {200, 100});
      store = &button.GetSceneObject().AddComponent<WoodStoreUI>();
      store->_mainCurrency = coin;
      store->_cost = cost;
      store->_displayText = "{0} coins";
      store->_cost_TMP = &Label("Price", "", &button.GetTransform());
      store->_incretion_TMP = &Label("Amount", "+{0} wood", &button.GetTransform());
      store->_incretionAmount = amount;
      store->_buyLimit = limit;
      store->_woodPanel = woodPanel;
    });
    // Leaves room for the wood sold, since a currency stops at its maximum.
    wood->SetMax(100);
    Frame();
  }
  void Press() { Click(CentreOf(*store)); }

  WoodStoreUI* store = nullptr;
  BasePanelUI* woodPanel = nullptr;
};

}  // namespace

TEST_F(StoreButtons, WoodStoreSellsWoodAtARisingPriceUntilItsLimit) {
  MakeWoodStore(15, 5, 2);
  coin->SetAmount(100);
  EXPECT_EQ(store->_cost_TMP->GetText(), "15 coins");
  EXPECT_EQ(store->_incretion_TMP->GetText(), "+5 wood");

  Press();
  EXPECT_EQ(coin->Amount(), 85);
  EXPECT_EQ(wood->Amount(), 5);
  EXPECT_EQ(woodPanel->_uiTextTMP->GetText(), "5");
  EXPECT_EQ(store->_cost_TMP->GetText(), "22 coins") << "15 + 7 (half, fraction dropped)";
  EXPECT_TRUE(store->GetSceneObject().IsActiveSelf());

  Press();
  // The second purchase costs the raised price: 85 - 22 = 63.
  EXPECT_EQ(coin->Amount(), 63);
  EXPECT_EQ(wood->Amount(), 10);
  EXPECT_FALSE(store->GetSceneObject().IsActiveSelf()) << "gone after its limit";
  // The 63 coins would still cover another purchase at 22 + 11 = 33, so it is the hidden button
  // that stops this press, not a lack of money.
  Press();
  EXPECT_EQ(coin->Amount(), 63);
}

TEST_F(StoreButtons, APurchaseWithoutEnoughChangesNothing) {
  MakeWoodStore(15, 5, 2);
  coin->SetAmount(14);
  Press();
  EXPECT_EQ(coin->Amount(), 14);
  EXPECT_EQ(wood->Amount(), 0);
  EXPECT_EQ(store->_cost_TMP->GetText(), "15 coins");
  EXPECT_EQ(store->_buyAmount, 0);
}

TEST_F(StoreButtons, BaseButtonPaysItsCostAndSaysWhetherItDid) {
  StoreUIButton* button = nullptr;
  Build([&] {
    CoinPanel();
    button = &ButtonAt("Store", {100, 100}, {100, 100}).GetSceneObject().AddComponent<StoreUIButton>();
    button->_mainCurrency = coin;
    button->_cost = 30;
  });
  Frame();
  struct Case {
    int coins;
    bool bought;
    int left;
  };
  // One coin short, the exact price, and more than the price. A refused purchase leaves the coins
  // as they were.
  for (const Case& c : {Case{29, false, 29}, Case{30, true, 0}, Case{45, true, 15}}) {
    coin->SetAmount(c.coins);
    EXPECT_EQ(button->OnClicked(), c.bought) << c.coins;
    EXPECT_EQ(coin->Amount(), c.left) << c.coins;
  }
}

TEST_F(StoreButtons, AStoreButtonWithoutAButtonSaysSo) {
  LogCapture log;
  StoreUIButton* button = nullptr;
  // Obj makes a bare rect without a BaseButton. The missing button is logged, and a direct click
  // then reports that nothing was bought.
  Build([&] { button = &Obj("Bare").AddComponent<StoreUIButton>(); });
  Frame();
  EXPECT_TRUE(log.Contains("has no Button"));
  EXPECT_FALSE(button->OnClicked());
}
