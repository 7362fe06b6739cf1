// What the queen's wallet does as it flies over things: pickups and coins, stalls
// that buy a whole count, and the upgrade shops paid over 2.5 seconds.
#include "BeeWorld.h"
#include "game/core/Tags.h"
#include "game/modes/bee/shops/CapacityShopEvent.h"
#include "game/modes/bee/shops/RadiusShopEvent.h"
#include "game/modes/bee/shops/Shop.h"
#include "game/modes/bee/shops/SpeedShopEvent.h"
#include "game/trade/StallBox.h"

namespace bee_test {
namespace {

// A sprite with nothing but a name, which is enough because the tests compare a label's icon by
// name.
Sprite Named(const char* name) {
  Sprite s;
  s.name = name;
  return s;
}

// Fixture that places the things a queen can fly into. They are trigger volumes, so collecting,
// trading and paying start from contact during a flight and not from a direct call.
class Pickups : public BeeWorld {
 protected:
  SceneObject& Coin(const Vec3& at) {
    SceneObject& c = SceneObject::Create("Coin");
    // A coin carries no DropItem; the tag is what tells it apart.
    c.SetTag(tags::Coin);
    c.GetTransform().SetPosition(at);
    auto& sphere = c.AddComponent<SphereCollider>();
    sphere.SetRadius(0.5f);
    sphere.SetTrigger(true);
    return c;
  }
  SceneObject& Drop(const char* path, const Vec3& at) {
    // The loaded template is dereferenced unchecked, so `path` has to name an existing one. The
    // copy is activated explicitly and does not depend on the template being active.
    SceneObject& d = Clone(*AssetStore::LoadTemplate(path), at, Quat(1, 0, 0, 0));
    d.SetActive(true);
    return d;
  }
  StallBox& Stall(const Vec3& at, ResourceDropItem item) {
    SceneObject& o = SceneObject::Create("Stall");
    o.SetTag(tags::Stall);
    o.GetTransform().SetPosition(at);
    auto& area = o.AddComponent<BoxCollider>();
    area.SetSize(Vec3(2.0f, 3.0f, 2.0f));
    area.SetTrigger(true);
    auto& stall = o.AddComponent<StallBox>();
    stall._itemType = item;
    // Five different names, so that a stall picking the wrong sprite is noticed. The one for
    // minions is called "worker", which is what the test looks for on the minion stall's label.
    stall._seedSpr = Named("seed");
    stall._pollenSpr = Named("pollen");
    stall._minionSpr = Named("worker");
    stall._rockSpr = Named("rock");
    stall._metalSpr = Named("metal");
    return stall;
  }
  // Builds a shop with one ShopItem child per price, in the order in which the levels are sold.
  // The upgrade component goes on the same object as the Shop and is returned so that a test can
  // fill in its rates; GetShop() leads from it to the shop.
  template <class Upgrade>
  Upgrade& ShopAt(const Vec3& at, std::vector<int> prices, const char* label) {
    SceneObject& o = SceneObject::Create(std::string(label) + "Shop");
    o.GetTransform().SetPosition(at);
    auto& area = o.AddComponent<SphereCollider>();
    area.SetRadius(1.6f);
    area.SetTrigger(true);
    auto& shop = o.AddComponent<Shop>();
    shop.mainLabelText = label;
    shop.onBoughtLabelText = "Bought!";
    shop.onMaxLabelText = "Max";
    for (size_t i = 0; i < prices.size(); ++i) {
      auto& item = Child(o, "Level").AddComponent<ShopItem>();
      // Levels count from 1 while the list counts from 0, so _currentItemIndex 1 means that level
      // 2 is next.
      item.level = static_cast<int>(i) + 1;
      item.price = prices[i];
      // Payment drains leftPrice and leaves price as it is, so both start at the full amount.
      item.leftPrice = static_cast<float>(prices[i]);
      shop._shopItems.emplace_back(&item);
    }
    return o.AddComponent<Upgrade>();
  }
  ShopUI* LabelOfShop(const Shop& shop) { return LabelOf<ShopUI>(shop.GetSceneObject()); }
};

TEST_F(Pickups, CoinsAndDropsAreCollectedByFlyingOverThem) {
  Colony(2);
  // A start other than 0 shows that coins are added and not set: 5 + 2 * 10 = 25.
  coins.SetAmount(5);
  Coin(Vec3(0, 0, 4));
  Coin(Vec3(0, 0, 6));
  // The two seeds lie half a unit apart, so one stop between them at 8.2 collects both.
  Drop(kSeedTemplate, Vec3(3, 0, 8));
  Drop(kSeedTemplate, Vec3(3, 0, 8.5f));
  Drop(kPollenTemplate, Vec3(-3, 0, 8));
  Ready();
  Frame();
  EXPECT_FALSE(seedPanel->GetSceneObject().IsActiveSelf()) << "a count of 0 is not shown";
  ASSERT_TRUE(FlyTo(Vec3(0, 0, 7)));
  EXPECT_EQ(coins.Amount(), 25);
  EXPECT_EQ(coinText->GetText(), "25");
  EXPECT_TRUE(FindAllWithTag(tags::Coin).empty());
  ASSERT_TRUE(FlyTo(Vec3(3, 0, 8.2f)));
  ASSERT_TRUE(FlyTo(Vec3(-3, 0, 8)));
  EXPECT_EQ(wallet->SeedAmount(), 2);
  EXPECT_EQ(wallet->PollenAmount(), 1);
  EXPECT_TRUE(seedPanel->GetSceneObject().IsActiveSelf());
  EXPECT_EQ(Text(seedPanel->_currencyTMP), "2");
  EXPECT_EQ(Text(pollenPanel->_currencyTMP), "1");
  EXPECT_FALSE(rockPanel->GetSceneObject().IsActiveSelf());
  EXPECT_TRUE(FindComponents<DropItem>().empty());
  // A minion drop lies where it is.
  SceneObject& minion = Drop(kSeedTemplate, Vec3(0, 0, 0));
  // The copy comes from the seed template and is made at the origin, away from the queen. Its type
  // is changed before it is put in her way, otherwise she could collect it as a seed.
  minion.GetComponent<DropItem>()->_dropItemType = ResourceDropItem::Minion;
  minion.GetTransform().SetPosition(queen->GetTransform().GetPosition() + Vec3(0, 0, 4));
  ASSERT_TRUE(FlyTo(minion.GetTransform().GetPosition()));
  // Extra frames give a wrong pickup time to happen before the check.
  Frame(3);
  EXPECT_FALSE(minion.IsDestroyQueued());
}

TEST_F(Pickups, AStallBuysTheWholeCountOfItsItem) {
  Colony(2);
  coins.SetAmount(0);
  StallBox& seeds = Stall(Vec3(0, 0, 6), ResourceDropItem::Seed);
  StallBox& minions = Stall(Vec3(6, 0, 6), ResourceDropItem::Minion);
  Ready();
  Frame();
  auto* label = LabelOf<Thistlebay::UI::StallUI>(seeds.GetSceneObject());
  ASSERT_TRUE(label);
  EXPECT_EQ(Text(label->_labelTMP), "Trade Seed for coins");
  EXPECT_EQ(label->_icon->GetSprite(), "seed");
  EXPECT_EQ(LabelOf<Thistlebay::UI::StallUI>(minions.GetSceneObject())->_icon->GetSprite(), "worker");
  // Set while the queen is outside both stalls, so the trade happens on her entry. Seven seeds at
  // 10 coins each give 70.
  wallet->SetSeed(7);
  wallet->SetPollenAmount(4);
  LogCapture log;
  ASSERT_TRUE(FlyTo(Vec3(0, 0, 6)));
  EXPECT_EQ(coins.Amount(), 70);
  EXPECT_EQ(wallet->SeedAmount(), 0);
  EXPECT_EQ(wallet->PollenAmount(), 4) << "a seed stall buys seeds only";
  EXPECT_FALSE(seedPanel->GetSceneObject().IsActiveSelf());
  EXPECT_EQ(coinText->GetText(), "70");
  EXPECT_EQ(log.Count("Seed has been traded!!!"), 1);
  // Nothing to sell still trades: 0 coins, the effect and the line.
  ASSERT_TRUE(FlyTo(Vec3(0, 0, 0)));
  // She has to leave and come back, because a trade belongs to entering the area; staying inside
  // would not repeat it.
  ASSERT_TRUE(FlyTo(Vec3(0, 0, 6)));
  EXPECT_EQ(coins.Amount(), 70);
  EXPECT_EQ(log.Count("Seed has been traded!!!"), 2);
  ASSERT_TRUE(FlyTo(Vec3(6, 0, 6)));
  EXPECT_EQ(coins.Amount(), 70);
  EXPECT_EQ(log.Count("Minion has been traded!!!"), 1);
}

// Follows one shop from its first level to its maximum. A purchase completes while the queen is
// inside, but the next level is offered only after she has left, so a single visit never buys two.
TEST_F(Pickups, AShopSellsOneLevelPerVisitOverTwoAndAHalfSeconds) {
  Colony(2);
  coins.SetAmount(100);
  CapacityShopEvent& cap = ShopAt<CapacityShopEvent>(Vec3(0, 0, 8), {50, 30}, "Capacity");
  // Level n uses entry n - 1: the first purchase gives 40 and the second 60. With two levels for
  // sale the 80 is not reached.
  cap.capRate = {40, 60, 80};
  Shop& shop = *cap.GetShop();
  Ready();
  Frame();
  ShopUI* label = LabelOfShop(shop);
  ASSERT_TRUE(label);
  EXPECT_EQ(Text(label->_labelTMP), "Capacity Lv. 1");
  EXPECT_EQ(Text(label->_priceTMP), "50");
  LogCapture log;
  // Creep in until the wallet touches the shop, then stay.
  input.next.scriptedAxes = Vec2(0.0f, 0.3f);
  // A slow approach stops close to the moment of contact, so `arrived` is a good zero point for
  // timing the payment.
  ASSERT_TRUE(RunUntil([&] { return shop.GetPlayerController() == queen; }, 10.0f));
  input.next.scriptedAxes = Vec2(0.0f);
  const double arrived = Time::GetTimeAsDouble();
  // Half of the 2.5 s, so about 25 of the 50 coins should have gone. The tolerance covers the
  // rounding of the label and the frame in which contact began.
  Run(1.25f);
  EXPECT_NEAR(std::stof(Text(label->_priceTMP)), 25.0f, 1.5f) << "half the price after half the time";
  EXPECT_NEAR(shop._currentItem->paidCoins, 25, 1.5);
  // No tolerance here: at any moment the wallet must be short by exactly the whole coins that the
  // item counts as paid.
  EXPECT_EQ(coins.Amount(), 100 - shop._currentItem->paidCoins) << "the coins go as the price drains";
  EXPECT_EQ(Text(coinText), std::to_string(coins.Amount()));
  // The index moves on as soon as the level is bought, while the label keeps saying "Bought!"
  // until she leaves.
  ASSERT_TRUE(RunUntil([&] { return shop._currentItemIndex == 1; }, 5.0f));
  EXPECT_NEAR(Time::GetTimeAsDouble() - arrived, 2.5, 0.1) << "the price drains over 2.5 s";
  EXPECT_EQ(coins.Amount(), 50);
  EXPECT_EQ(queen->resAmountCapacity, 40);
  EXPECT_EQ(Text(queen->_workerUI->_resAmountTMP), "0");
  EXPECT_EQ(Text(label->_labelTMP), "Bought!");
  EXPECT_FALSE(label->_priceTagObject->IsActiveSelf());
  EXPECT_EQ(log.Count("Soemething got upgrade!!!"), 1);
  EXPECT_EQ(log.Count("Capacity got upgrade to level 1!!!"), 1);
  // Staying on buys nothing more.
  Run(4.0f);
  // The 50 coins left would cover the second level at 30, and 4 s would be long enough to pay it.
  // It is therefore the visit rule that stops the purchase and not a lack of coins.
  EXPECT_EQ(coins.Amount(), 50);
  EXPECT_EQ(shop._currentItemIndex, 1);
  // Leaving shows the next level; coming back buys it; after it the shop is at its maximum.
  ASSERT_TRUE(FlyTo(Vec3(0, 0, 2)));
  // Leaving is what turns "Bought!" into the next offer and brings the price tag back.
  EXPECT_EQ(Text(label->_labelTMP), "Capacity Lv. 2");
  EXPECT_EQ(Text(label->_priceTMP), "30");
  EXPECT_TRUE(label->_priceTagObject->IsActiveSelf());
  ASSERT_TRUE(FlyTo(Vec3(0, 0, 8), 0.3f));
  Run(3.0f);
  // 50 - 30 = 20.
  EXPECT_EQ(coins.Amount(), 20);
  EXPECT_EQ(queen->resAmountCapacity, 60) << "level 2 takes the second rate";
  ASSERT_TRUE(FlyTo(Vec3(0, 0, 2)));
  // With both levels sold, leaving finds nothing more to offer: the label says "Max" and the price
  // tag stays hidden.
  EXPECT_TRUE(shop.IsMax());
  EXPECT_EQ(Text(label->_labelTMP), "Max");
  EXPECT_FALSE(label->_priceTagObject->IsActiveSelf());
  ASSERT_TRUE(FlyTo(Vec3(0, 0, 8), 0.3f));
  EXPECT_FALSE(shop.GetPlayerController()) << "a shop at its maximum no longer registers the queen";
}

TEST_F(Pickups, AShopPaymentTheCoinsCannotCoverDoesNotStart) {
  Colony(2);
  coins.SetAmount(20);
  RadiusShopEvent& radius = ShopAt<RadiusShopEvent>(Vec3(0, 0, 8), {40}, "Radius");
  radius.radiusRate = {6.0f};
  Ready();
  Frame();
  ASSERT_TRUE(FlyTo(Vec3(0, 0, 8), 0.3f));
  // Longer than a full payment of 2.5 s, so the untouched 40 on the label means that it never
  // began and not that it was slow.
  Run(3.0f);
  EXPECT_EQ(coins.Amount(), 20);
  EXPECT_EQ(Text(LabelOfShop(*radius.GetShop())->_priceTMP), "40");
  // The queen is still in the shop when the money arrives. The payment begins without a new entry,
  // so the coins are compared with the price throughout the contact and not just on arrival.
  coins.SetAmount(40);
  LogCapture log;
  Run(3.0f);
  EXPECT_EQ(coins.Amount(), 0);
  // The radius lives in two places, the queen's own value and her trigger sphere. Both have to
  // change, or she would seek at a distance other than the one she reports.
  EXPECT_FLOAT_EQ(queen->GetSeekingRadius(), 6.0f);
  EXPECT_FLOAT_EQ(queen->GetComponent<SphereCollider>()->GetRadius(), 6.0f);
  EXPECT_EQ(log.Count("Radius got upgrade to level 1!!!"), 1);
}

TEST_F(Pickups, TheSpeedShopSetsTheReleaseIntervalAndShopLabelsRoundHalvesToEven) {
  Colony(2);
  // Plenty for both levels, so the interval of 0.5 after 3 s shows again that one visit buys one
  // level.
  coins.SetAmount(500);
  SpeedShopEvent& speed = ShopAt<SpeedShopEvent>(Vec3(0, 0, 8), {10, 10}, "Speed");
  speed.spawnSpeedRate = {0.5f, 0.25f};
  Ready();
  Frame();
  LogCapture log;
  ASSERT_TRUE(FlyTo(Vec3(0, 0, 8), 0.3f));
  Run(3.0f);
  EXPECT_FLOAT_EQ(queen->GetSpawnSpeed(), 0.5f);
  EXPECT_EQ(log.Count("Spawning Speed got upgrade to level 1!!!"), 1);
  ShopUI* label = LabelOfShop(*speed.GetShop());
  // 12.5 and 13.5 are exact in a float, so they are true halves. Rounding halves up would turn
  // 12.5 into 13, and cutting off the fraction would turn 13.5 into 13; only rounding to the even
  // neighbour gives 12 and 14.
  for (auto [price, shown] : std::vector<std::pair<float, const char*>>{{12.5f, "12"}, {13.5f, "14"}, {12.4f, "12"}}) {
    // The label is written directly and read back with no frame in between, so the shop cannot
    // replace the text first.
    label->SetShopLabel("x", price);
    EXPECT_EQ(Text(label->_priceTMP), shown) << price;
  }
}

}  // namespace
}  // namespace bee_test
