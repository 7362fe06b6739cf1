// Tiers on sale, prices rising per purchase, tiers opening one after another,
// the testing key, and the save data of the land.
#include "../../support/ManualInput.h"
#include "LandScene.h"
#include "engine/input/Input.h"
#include "engine/runtime/BuildInfo.h"
#include "engine/runtime/JsonRecord.h"

namespace land_test {
namespace {

using LandData = LandManager::LandTier::LandData;

// Two tiles per tier over three tiers, plus one starting tile.
class ThreeTiers : public LandScene {
 protected:
  // Tiles added before this call come first in creation order, so an extra tier 3 tile added
  // beforehand is OfTier(3)[0]. The cost list begins with tier 1; the tier 0 tile has no entry.
  void Build() {
    AddTile(0);
    for (int tier = 1; tier <= 3; ++tier) {
      AddTile(tier);
      AddTile(tier);
    }
    StartLands({Cost(100, 50), Cost(300, 10), Cost(500, 0)}, 3);
  }
  std::vector<Tile*> OfTier(int tier) {
    std::vector<Tile*> out;
    for (Tile& t : tiles)
      if (t.platform->Tier() == tier) out.push_back(&t);
    return out;
  }
};

// With n tiles of the tier bought, the price is base + increment * max(0, n - 1), so the first
// purchase raises nothing. For base 100 and increment 50, four bought gives 100 + 50 * 3 = 250.
TEST_F(LandScene, PricesRiseWithEachTileBoughtAndTheNextTierStartsAtItsBase) {
  for (int i = 0; i < 5; ++i) AddTile(1);
  AddTile(2);
  AddTile(2);
  LandManager& lm = StartLands({Cost(100, 50), Cost(400, 25)}, 2);
  EXPECT_EQ(PricesOnSale(1), std::vector<int>(5, 100));

  // The k-th tile bought in the tier costs 100, 100, 150, 200, 250.
  const int expected[] = {100, 100, 150, 200, 250};
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k + 1);
    EXPECT_EQ(tiles[static_cast<size_t>(k)].slot->price, expected[k]);
    tiles[static_cast<size_t>(k)].slot->BuyThisLand(false);
  }
  // GetCurrentTier is an index from 0, so 1 means that tier 2 is on sale. Opening it sets the
  // purchase count back to 0, and prices start over from the new base.
  EXPECT_EQ(lm.GetCurrentTier(), 1);
  EXPECT_EQ(lm.GetIncrementCount(), 0);
  EXPECT_EQ(PricesOnSale(2), (std::vector<int>{400, 400}));
  tiles[5].slot->BuyThisLand(false);
  EXPECT_EQ(PricesOnSale(2), std::vector<int>{400}) << "the first two of a tier cost the base";
}

TEST_F(ThreeTiers, OnlyTheTierOnSaleIsBuyableAndFinishingItOpensTheNext) {
  Build();
  LandManager& lm = *lands;
  auto buyable = [&](int tier) {
    std::vector<bool> out;
    for (Tile* t : OfTier(tier)) out.push_back(t->slot->isBuyable);
    return out;
  };
  EXPECT_EQ(buyable(1), (std::vector<bool>{true, true}));
  EXPECT_EQ(buyable(2), (std::vector<bool>{false, false}));
  EXPECT_TRUE(OfTier(0)[0]->slot->isBought) << "starting land is owned from the start";
  EXPECT_TRUE(OfTier(1)[0]->price->IsActiveSelf()) << "the tier on sale shows its price";

  OfTier(1)[0]->slot->BuyThisLand(false);
  EXPECT_EQ(lm.GetCurrentTier(), 0);
  OfTier(1)[1]->slot->BuyThisLand(false);
  EXPECT_EQ(lm.GetCurrentTier(), 1);
  EXPECT_TRUE(lm.allLands[0].IsUnlocked);
  EXPECT_TRUE(lm.allLands[0].IsActive);
  EXPECT_EQ(buyable(2), (std::vector<bool>{true, true}));
  EXPECT_EQ(buyable(3), (std::vector<bool>{false, false}));
  EXPECT_FALSE(lm.allLands[2].IsActive) << "later tiers are hidden when a tier opens";
  // The platform object's name carries a marker by now, hence a search for part of the name rather
  // than a comparison with "P1".
  EXPECT_NE(OfTier(1)[0]->obj->GetName().find("_[Unlocked]"), std::string::npos);
  EXPECT_EQ(lm.UnlockedCount(), 2) << "the starting tile is not counted";
}

// After the last purchase the index equals the number of tiers, 3, one past the last entry of
// allLands. IsMaxTier tells that state, in which allLands must not be indexed with the current
// tier.
TEST_F(ThreeTiers, BuyingTheLastTileOfTheLastTierLeavesNothingOnSale) {
  Build();
  LandManager& lm = *lands;
  for (int tier = 1; tier <= 3; ++tier)
    for (Tile* t : OfTier(tier)) t->slot->BuyThisLand(false);
  EXPECT_EQ(lm.GetCurrentTier(), 3);
  EXPECT_TRUE(lm.IsMaxTier());
  EXPECT_TRUE(lm.allLands[2].IsUnlocked);
  for (Tile& t : tiles) EXPECT_TRUE(t.slot->isBought);
  EXPECT_EQ(lm.UnlockedCount(), 6);
  lm.UnlockNextTier();
  EXPECT_EQ(lm.GetCurrentTier(), 3) << "no tier beyond the last";
}

TEST_F(LandScene, ATierWithoutPlatformsCompletesAtTheNextPurchase) {
  AddTile(2);
  Tile& stray = AddTile(2);
  LandManager& lm = StartLands({Cost(10, 1), Cost(20, 1)}, 2);
  EXPECT_TRUE(lm.allLands[0].platforms.empty());
  // BuyThisLand goes through for a tile of tier 2 although tier 1 comes first; the purchase is
  // what moves the index past the empty tier.
  stray.slot->BuyThisLand(false);
  EXPECT_EQ(lm.GetCurrentTier(), 1);
  // One of the two tiles is left, so the stray purchase did take effect. The price is the base of
  // 20 whether the purchase count is 0 or 1.
  EXPECT_EQ(PricesOnSale(2), std::vector<int>{20});
}

TEST_F(LandScene, APurchaseIsReportedAndLoggedWithTheCountOfTilesBought) {
  AddTile(0);
  Tile& a = AddTile(1);
  Tile& b = AddTile(1);
  // A third tile keeps the tier unfinished after two purchases, so the purchase count read at the
  // end is still that of a tier on sale.
  AddTile(1);
  StartLands({Cost(10, 5)}, 1);
  LogCapture log;
  a.slot->BuyThisLand(false);
  b.slot->BuyThisLand(false);
  b.slot->BuyThisLand(false);
  EXPECT_EQ(sent.social, (std::vector<std::pair<std::string, int>>{{"UnlockedTile", 1}, {"UnlockedTile", 2}}));
  EXPECT_EQ(log.Count("Unlocked Tile Count : 1"), 1);
  EXPECT_EQ(log.Count("Unlocked Tile Count : 2"), 1);
  EXPECT_EQ(lands->GetIncrementCount(), 2) << "a second BuyThisLand on a tile does nothing";
}

TEST_F(LandScene, TheTestingKeyOpensTheNextTierInDevelopmentBuildsOnly) {
  AddTile(1);
  AddTile(2);
  LandManager& lm = StartLands({Cost(10, 1), Cost(20, 1)}, 2);
  ManualInput input;
  app.SetInputSource(&input);
  const bool wasDevelopment = BuildInfo::IsDevelopment();
  // If the key also worked outside development builds, the index would end at 2 rather than 1, so
  // one check after the loop covers both rounds.
  for (bool development : {false, true}) {
    BuildInfo::SetDevelopment(development);
    input.next.pressed.push_back(Key::N);
    // Press and release get a frame each, so the second round is a new press and not a key still
    // held.
    Step();
    input.next.released.push_back(Key::N);
    Step();
  }
  // The development flag is global and would carry over into later tests.
  BuildInfo::SetDevelopment(wasDevelopment);
  // The input source is a local object, so the app must drop its pointer before the test returns.
  app.SetInputSource(nullptr);
  EXPECT_EQ(lm.GetCurrentTier(), 1);
  EXPECT_FALSE(tiles[0].slot->isBought) << "the key completes the tier without buying it";
  EXPECT_TRUE(tiles[1].slot->isBuyable);
}

// The argument is a mode, not a bool: 1 sets, 0 clears and 2 inverts, which is why 2 is tried from
// both starting values.
TEST_F(LandScene, TierSwitchesAreThreeWay) {
  AddTile(1);
  LandManager& lm = StartLands({Cost(10, 1)}, 1);
  LandManager::LandTier& tier = lm.allLands[0];
  struct Case {
    int arg;
    bool before, after;
  };
  for (Case c : {Case{0, true, false}, Case{1, false, true}, Case{2, true, false}, Case{2, false, true}}) {
    tier.IsActive = c.before;
    tier.ToggleLands(c.arg);
    EXPECT_EQ(tier.IsActive, c.after) << "ToggleLands(" << c.arg << ")";
    EXPECT_EQ(tiles[0].land->IsActiveSelf(), c.after);
  }
  for (Case c :
       {Case{1, false, true}, Case{2, true, false}, Case{2, false, true}, Case{0, true, false}, Case{3, true, false}}) {
    tier.IsUnlocked = c.before;
    tier.TogggleUnlocked(c.arg);
    EXPECT_EQ(tier.IsUnlocked, c.after) << "TogggleUnlocked(" << c.arg << ")";
  }
}

// --- save data -------------------------------------------------------------------

// (The tier on sale and the purchase count differ, so one given for the other shows.)
TEST_F(ThreeTiers, SavedRecordsHoldOneFlagPerPlatformAndTheTiersBasePrice) {
  AddTile(3);  // a third tile in tier 3
  Build();
  OfTier(1)[1]->slot->BuyThisLand(false);
  OfTier(1)[0]->slot->BuyThisLand(false);
  for (Tile* t : OfTier(2)) t->slot->BuyThisLand(false);
  // Leaving out the middle tile gives true, false, true: a flag's position is the platform's place
  // in the tier, whatever the order of purchase.
  OfTier(3)[2]->slot->BuyThisLand(false);
  OfTier(3)[0]->slot->BuyThisLand(false);
  const std::vector<LandData> datas = lands->GetLandDatas();
  // The recorded price stays at the base even with tiles bought: tier 1 holds 100, not the 150
  // that two purchases would give by its increment.
  EXPECT_EQ(datas, (std::vector<LandData>{{{true, true}, 100}, {{true, true}, 300}, {{true, false, true}, 500}}));
  EXPECT_EQ(ToJson(datas[2]), R"({"UnlockedLand":[true,false,true],"currentPrice":500})");
  EXPECT_EQ(lands->GetCurrentTier(), 2);
  EXPECT_EQ(lands->GetIncrementCount(), 2);
}

TEST_F(ThreeTiers, ALoadRestoresTheBoughtTilesWithoutReportingThem) {
  AddTile(3);  // a third tile in tier 3
  Build();
  const std::vector<LandData> saved = {{{true, true}, 100}, {{true, true}, 300}, {{false, true, true}, 500}};
  LogCapture log;
  // The arguments are tier index, records and purchase count. Index 2 puts tier 3 on sale, and the
  // count of 2 matches the two true flags in its record.
  lands->SetLandDatas(2, saved, 2);
  EXPECT_EQ(lands->GetCurrentTier(), 2);
  EXPECT_EQ(lands->GetIncrementCount(), 2);
  std::vector<bool> bought;
  for (int tier = 1; tier <= 3; ++tier)
    for (Tile* t : OfTier(tier)) bought.push_back(t->slot->isBought);
  EXPECT_EQ(bought, (std::vector<bool>{true, true, true, true, false, true, true}));
  EXPECT_TRUE(OfTier(3)[1]->land->IsActiveSelf()) << "a restored tile shows its land";
  EXPECT_TRUE(OfTier(3)[0]->slot->IsShowBuyable());
  // A load must stay silent, or old purchases would be reported again each time a game is loaded.
  EXPECT_TRUE(sent.social.empty());
  EXPECT_FALSE(log.Contains("Unlocked Tile Count"));
  EXPECT_EQ(lands->UnlockedCount(), 6);
  EXPECT_EQ(lands->GetLandDatas(), saved);
}

// A load prices the tier on sale as the sitting that saved it had: the k-th tile
// bought costs 100, 100, 150, 200, 250, whether or not the game was restarted.
TEST_F(LandScene, ALoadPricesTheTierOnSaleFromItsTilesAlreadyBought) {
  for (int i = 0; i < 5; ++i) AddTile(1);
  AddTile(2);
  LandManager& lm = StartLands({Cost(100, 50), Cost(400, 25)}, 2);
  // Indexed by the number already bought: k = 3 gives 100 + 50 * (3 - 1) = 200.
  const int nextPrice[] = {100, 100, 150, 200};  // with k tiles bought
  // Loads one after another, each with one more tile bought than the last.
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(std::to_string(k) + " bought");
    std::vector<bool> flags(5, false);
    for (int i = 0; i < k; ++i) flags[static_cast<size_t>(i)] = true;
    LogCapture log;
    // The same manager is loaded again and again, so a load has to replace the count and prices of
    // the one before, not add to them.
    lm.SetLandDatas(0, {{flags, 100}, {{false}, 400}}, k);
    EXPECT_EQ(PricesOnSale(1), std::vector<int>(static_cast<size_t>(5 - k), nextPrice[k]));
    EXPECT_EQ(lm.GetIncrementCount(), k);
    EXPECT_EQ(tiles[4].label->GetText(), std::to_string(nextPrice[k]));
    EXPECT_FALSE(log.Contains("Land save")) << "the count agrees with the tiles";
  }
  // The rise goes on from there with the next purchase: the fifth costs 250.
  tiles[3].slot->BuyThisLand(false);
  // Three tiles came from the last load and a fourth has just been bought, giving 100 + 50 * 3 =
  // 250: loaded and fresh purchases count alike.
  EXPECT_EQ(PricesOnSale(1), std::vector<int>{250});
  EXPECT_EQ(lm.GetIncrementCount(), 4);
}

// The flags decide: two bought tiles give a count of 2 and a price of 100 + 50 * 1 = 150, whatever
// number was saved. A mismatch is logged and the load still goes ahead.
TEST_F(LandScene, ASavedCountThatDisagreesWithTheTilesGivesWayToThem) {
  for (int i = 0; i < 4; ++i) AddTile(1);
  LandManager& lm = StartLands({Cost(100, 50)}, 1);
  struct Case {
    int saved;  // landIncrementCount in the file; two tiles are bought
    bool warned;
  };
  // 4 is as many as there are tiles, so it passes the range check and gets as far as this
  // comparison; a larger number would be refused outright.
  for (Case c : {Case{0, true}, Case{4, true}, Case{2, false}}) {
    SCOPED_TRACE(c.saved);
    LogCapture log;
    lm.SetLandDatas(0, {{{true, true, false, false}, 100}}, c.saved);
    EXPECT_EQ(lm.GetIncrementCount(), 2);
    EXPECT_EQ(PricesOnSale(1), (std::vector<int>{150, 150}));
    EXPECT_EQ(log.Contains("landIncrementCount is " + std::to_string(c.saved) + ", but 2 tiles of tier 1 are bought"),
              c.warned);
  }
  tiles[2].slot->BuyThisLand(false);
  EXPECT_EQ(PricesOnSale(1), std::vector<int>{200});
}

TEST_F(ThreeTiers, ASaveWithEveryTierCompleteLoadsEveryTile) {
  Build();
  // Index 3 equals the number of tiers and stands for a finished island. No tier is on sale then,
  // so the count is 0.
  lands->SetLandDatas(3, {{{true, true}, 100}, {{true, true}, 300}, {{true, true}, 500}}, 0);
  EXPECT_TRUE(lands->IsMaxTier());
  EXPECT_EQ(lands->UnlockedCount(), 6);
  for (const Tile& t : tiles) EXPECT_FALSE(t.slot->IsShowBuyable());
}

TEST_F(ThreeTiers, SaveDataThatDoesNotFitTheIslandIsRefusedAndNothingChanges) {
  Build();
  // One purchase makes the state differ from a fresh island, so a reset by a refused load would
  // show as well as a partial one.
  OfTier(1)[0]->slot->BuyThisLand(false);
  const std::vector<LandData> good = {{{true, false}, 100}, {{false, false}, 300}, {{false, false}, 500}};
  struct Case {
    const char* what;
    int tier;
    std::vector<LandData> datas;
    int increment;
    const char* reason;
  } cases[] = {
      {"tier below 0", -1, good, 0, "currentTier -1"},
      {"tier beyond the last", 4, good, 0, "currentTier 4"},
      {"a tier missing", 0, {good[0], good[1]}, 0, "landDatas has 2 entries"},
      {"a tier too many", 0, {good[0], good[1], good[2], good[2]}, 0, "landDatas has 4 entries"},
      {"more flags than tiles", 0, {{{true, true, true}, 100}, good[1], good[2]}, 0, "landDatas[0].UnlockedLand has 3"},
      {"fewer flags than tiles", 1, {good[0], {{true}, 300}, good[2]}, 0, "landDatas[1].UnlockedLand has 1"},
      {"negative count", 0, good, -1, "landIncrementCount -1"},
      {"count beyond the tiles", 0, good, 7, "landIncrementCount 7"},
      {"a tile bought in a tier not open yet",
       0,
       {good[0], {{true, false}, 300}, good[2]},
       1,
       "landDatas[1] has tiles bought, but the tier on sale is tier 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string why;
    // The check is called by itself to get the reason; SetLandDatas must then turn down the same
    // data on its own.
    EXPECT_FALSE(lands->CheckLandDatas(c.tier, c.datas, c.increment, &why));
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    LogCapture log;
    lands->SetLandDatas(c.tier, c.datas, c.increment);
    EXPECT_TRUE(log.Contains("Land save data not applied"));
    EXPECT_EQ(lands->GetCurrentTier(), 0);
    EXPECT_EQ(lands->GetIncrementCount(), 1);
    EXPECT_EQ(lands->UnlockedCount(), 1);
    EXPECT_EQ(PricesOnSale(1), std::vector<int>{100});
  }
  // Tier 3, one past the last index, and 6, the buyable tiles of all tiers together, are accepted,
  // while 4 and 7 are refused above. The pointer for the reason may be null.
  EXPECT_TRUE(lands->CheckLandDatas(3, good, 6, nullptr)) << "the limits themselves are accepted";
}

}  // namespace
}  // namespace land_test
