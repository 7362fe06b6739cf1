// Platforms: the name marks, the locks that freeze a group, the obstacle that
// follows the price display, and the map-wide operations.
#include "LandScene.h"
#include "game/land/MapManager.h"

namespace land_test {
namespace {

using PlatformTest = LandScene;

// Each mark is a suffix of its own, so Hidden can be taken out from in front of Unlocked without
// touching it. ShowAll removes its mark even though the unlock has just locked the groups, and
// ToggleUnlock(0) releases all three locks along with the name mark.
TEST_F(PlatformTest, NameMarksAreAddedOnceAndTakenOutAgain) {
  Tile& t = AddTile(1);
  t.obj->SetName("P3");
  Step();
  t.platform->HideAll();
  t.platform->HideAll();
  EXPECT_EQ(t.obj->GetName(), "P3_[Hidden]");
  t.platform->ToggleUnlock(1);
  EXPECT_EQ(t.obj->GetName(), "P3_[Hidden]_[Unlocked]");
  t.platform->ShowAll();
  EXPECT_EQ(t.obj->GetName(), "P3_[Unlocked]");
  t.platform->ToggleUnlock(0);
  EXPECT_EQ(t.obj->GetName(), "P3");
  EXPECT_FALSE(t.platform->isLock_land || t.platform->isLock_env || t.platform->isLock_price);
}

// The obstacle is checked after every change of the price group, since the two must switch
// together. Land and scenery are checked separately because the price calls turn scenery the
// opposite way and leave land alone.
TEST_F(PlatformTest, ShowAndHideSwitchTheGroupsAndTheObstacleFollowsThePrice) {
  Tile& t = AddTile(1, 2);
  Step();
  t.platform->ShowAll();
  EXPECT_TRUE(t.land->IsActiveSelf());
  EXPECT_TRUE(t.price->IsActiveSelf());
  EXPECT_TRUE(t.pieces[0]->IsActiveSelf() && t.pieces[1]->IsActiveSelf());
  EXPECT_TRUE(t.obstacle->IsActiveSelf()) << "land on sale blocks the way";
  t.platform->HideAll();
  EXPECT_FALSE(t.land->IsActiveSelf() || t.price->IsActiveSelf() || t.pieces[0]->IsActiveSelf());
  EXPECT_FALSE(t.obstacle->IsActiveSelf());
  EXPECT_TRUE(t.obj->IsActiveSelf()) << "hiding leaves the platform's own object on";

  t.platform->ShowPrice(true);
  EXPECT_TRUE(t.price->IsActiveSelf() && t.obstacle->IsActiveSelf());
  EXPECT_FALSE(t.pieces[0]->IsActiveSelf());
  t.platform->HidePrice(true);
  EXPECT_FALSE(t.price->IsActiveSelf() || t.obstacle->IsActiveSelf());
  EXPECT_TRUE(t.pieces[0]->IsActiveSelf()) << "scenery goes the other way";
  EXPECT_FALSE(t.land->IsActiveSelf()) << "price calls leave the land as it was";
}

TEST_F(PlatformTest, LockedGroupsKeepTheirState) {
  Tile& t = AddTile(1, 2);
  Step();
  t.price->SetActive(true);
  // Set directly instead of through ToggleUnlock, so only the price group is locked. Even the
  // Force call must respect it.
  t.platform->isLock_price = true;
  t.platform->ForceHidePrice();
  EXPECT_TRUE(t.price->IsActiveSelf());

  // Scenery children follow the environment group's own state while locked.
  t.platform->isLock_env = true;
  // The group is set to the opposite of what the next call asks for, so the pieces can only have
  // taken their state from the group.
  t.env->SetActive(true);
  t.platform->HideEnvironment();
  EXPECT_TRUE(t.pieces[0]->IsActiveSelf() && t.pieces[1]->IsActiveSelf());
  t.env->SetActive(false);
  t.platform->ShowEnvironment();
  EXPECT_FALSE(t.pieces[0]->IsActiveSelf() || t.pieces[1]->IsActiveSelf());
}

TEST_F(PlatformTest, UnlockFreezesTheGroupsAsTheyStand) {
  Tile& t = AddTile(1, 1);
  Step();
  t.platform->HideAll();
  // Land and price are hidden at this moment, and the locks set here hold them hidden through the
  // later ShowAll calls.
  t.platform->ToggleUnlock(1);
  EXPECT_TRUE(t.slot->isUnlocked);
  EXPECT_TRUE(t.platform->IsUnlocked());
  t.platform->ShowAll();
  EXPECT_FALSE(t.land->IsActiveSelf() || t.price->IsActiveSelf());
  t.env->SetActive(false);
  t.platform->ShowAll();
  EXPECT_FALSE(t.pieces[0]->IsActiveSelf()) << "locked scenery follows its group's own state";
}

// The locks change only when the unlock mark in the name changes, while the tile's own flag is set
// regardless. In the fourth row, 0 meets an unmarked name: the flag goes from true to false but
// the locks stay true.
TEST_F(PlatformTest, ToggleUnlockArguments) {
  Tile& t = AddTile(1);
  Step();
  struct Case {
    const char* what;
    bool slotBefore;
    bool marked;
    bool locksBefore;
    int arg;
    bool slotAfter;
    bool locksAfter;
    const char* nameAfter;
  } cases[] = {
      {"1 on an unlocked, marked platform only sets the tile again", true, true, false, 1, true, false, "P_[Unlocked]"},
      {"2 flips a locked tile", false, false, false, 2, true, true, "P_[Unlocked]"},
      {"2 flips an unlocked tile", true, true, true, 2, false, false, "P"},
      {"0 on an unmarked platform locks the tile, locks untouched", true, false, true, 0, false, true, "P"},
      {"5 locks too", true, true, true, 5, false, false, "P"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All rows reuse one platform, so name, tile flag and locks are reset each time and nothing
    // carries over from the row before.
    t.obj->SetName(c.marked ? "P_[Unlocked]" : "P");
    t.slot->isUnlocked = c.slotBefore;
    t.platform->isLock_land = t.platform->isLock_env = t.platform->isLock_price = c.locksBefore;
    t.platform->ToggleUnlock(c.arg);
    EXPECT_EQ(t.slot->isUnlocked, c.slotAfter);
    EXPECT_EQ(t.platform->isLock_land, c.locksAfter);
    EXPECT_EQ(t.obj->GetName(), c.nameAfter);
  }
}

TEST_F(PlatformTest, GroundAndBridgeVariantsAreExclusive) {
  Tile& t = AddTile(1);
  // AddTile does not wire these two groups. Both start active, so the first call has to switch one
  // off.
  SceneObject& ground = Child(*t.obj, "Ground");
  SceneObject& bridge = Child(*t.obj, "Bridge");
  t.platform->_groundGroup = &ground.GetTransform();
  t.platform->_bridgeGroup = &bridge.GetTransform();
  t.platform->SetToBridge();
  EXPECT_FALSE(ground.IsActiveSelf());
  EXPECT_TRUE(bridge.IsActiveSelf());
  t.platform->SetToGround();
  EXPECT_TRUE(ground.IsActiveSelf());
  EXPECT_FALSE(bridge.IsActiveSelf());
}

TEST_F(PlatformTest, TheMapManagerReachesEveryPlatform) {
  AddTile(1, 1);
  AddTile(2, 1);
  auto& map = SceneObject::Create("Map").AddComponent<Thistlebay::Map::MapManager>();
  map._platformGroup = &group->GetTransform();
  Step();
  EXPECT_EQ(Thistlebay::Map::MapManager::Instance(), &map);
  map.HideAll();
  for (const Tile& t : tiles) EXPECT_NE(t.obj->GetName().find("_[Hidden]"), std::string::npos);
  map.ShowPrice();
  for (const Tile& t : tiles) EXPECT_TRUE(t.price->IsActiveSelf() && !t.pieces[0]->IsActiveSelf());
  map.HidePrice();
  // HideAll had already turned the pieces off before ShowPrice, so this is the step where the
  // scenery has to change, on both tiers.
  for (const Tile& t : tiles) EXPECT_TRUE(!t.price->IsActiveSelf() && t.pieces[0]->IsActiveSelf());
}

}  // namespace
}  // namespace land_test
