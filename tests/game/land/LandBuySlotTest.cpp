// A tile on its own: completing a purchase, the scenery that follows it, the
// not-enough-coins notice, the price label, and the price tag of the adjacency test.
#include "LandScene.h"
#include "engine/runtime/Time.h"

namespace land_test {
namespace {

using TileTest = LandScene;

// Tier 0 marks starting land, which is owned without a purchase; a tile of tier 1 keeps its
// obstacle until it is bought.
TEST_F(TileTest, StartingLandStartsBoughtAndOtherTilesBlockTheWay) {
  Tile& start = AddTile(0);
  Tile& sale = AddTile(1);
  Step();
  EXPECT_TRUE(start.slot->isBought);
  EXPECT_FALSE(start.obstacle->IsActiveSelf());
  EXPECT_FALSE(sale.slot->isBought);
  EXPECT_TRUE(sale.obstacle->IsActiveSelf());
}

TEST_F(TileTest, APurchaseOpensTheLandAndSwitchesTheSceneryOnOneByOne) {
  Tile& t = AddTile(1, 4);
  Step();
  t.priceTag->SetActive(true);
  const double bought = Time::GetTimeAsDouble();
  t.slot->BuyThisLand(true);
  EXPECT_TRUE(t.slot->isBought && t.slot->isUnlocked);
  EXPECT_TRUE(t.land->IsActiveSelf());
  EXPECT_FALSE(t.buyBox->IsActiveSelf() || t.obstacle->IsActiveSelf() || t.priceTag->IsActiveSelf() ||
               t.detector->IsActiveSelf());

  // Frames of 0.05 s fall on every wait's end, so the times are exact.
  std::vector<double> shownAt(t.pieces.size(), -1.0);
  // 40 frames cover 2 s, more than the last piece needs. The first piece appears after 0.5 s and
  // the others 0.25 s apart, so the fourth comes at 0.5 + 3 x 0.25 = 1.25 s. Only the first frame
  // in which a piece is active is noted.
  for (int frame = 0; frame < 40; ++frame) {
    app.Frame(0.05f);
    for (size_t i = 0; i < t.pieces.size(); ++i)
      if (shownAt[i] < 0 && t.pieces[i]->IsActiveSelf()) shownAt[i] = Time::GetTimeAsDouble() - bought;
  }
  const double expected[] = {0.5, 0.75, 1.0, 1.25};
  for (size_t i = 0; i < t.pieces.size(); ++i) EXPECT_NEAR(shownAt[i], expected[i], 1e-3) << "piece " << i;
  // The routine has to end by itself once the last piece is on.
  EXPECT_EQ(t.slot->RunningRoutineCount(), 0u);
}

TEST_F(TileTest, ATileWithoutSceneryWaitsHalfASecondAndEnds) {
  Tile& t = AddTile(1);
  Step();
  t.slot->BuyThisLand(true);
  Step(24);  // 0.48 s
  EXPECT_EQ(t.slot->RunningRoutineCount(), 1u);
  // Two more steps of 0.02 s give 0.52 s, just past the half second.
  Step(2);
  EXPECT_EQ(t.slot->RunningRoutineCount(), 0u);
}

TEST_F(TileTest, TheNoticeStaysTwoSecondsAfterTheLastRequest) {
  Tile& t = AddTile(1);
  Step();
  t.slot->OnClickBuy(false);
  EXPECT_TRUE(t.notice->IsActiveSelf());
  Step(50);  // 1 s
  // The second request restarts the wait. If the first one's timer still ran, it would hide the
  // notice 1 s from here, and the check at 1.9 s would find it gone.
  t.slot->OnClickBuy(false);
  Step(95);  // 1.9 s after the second request
  EXPECT_TRUE(t.notice->IsActiveSelf());
  Step(10);
  EXPECT_FALSE(t.notice->IsActiveSelf());
  EXPECT_FALSE(t.slot->isBought);
  t.slot->OnClickBuy(true);
  EXPECT_TRUE(t.slot->isBought);
}

TEST_F(TileTest, ThePriceLabelShowsTheWholePriceAndRoundsWhatIsLeftHalfToEven) {
  Tile& t = AddTile(1);
  Step();
  t.slot->AssignLandPrice(75);
  EXPECT_EQ(t.label->GetText(), "75");
  // Halves go to the even neighbour: 12.5 shows 12 but 13.5 shows 14. A payment slightly over the
  // price leaves -0.3, which must read "0" and not "-0".
  struct Case {
    float left;
    const char* shown;
  } cases[] = {{74.4f, "74"}, {12.5f, "12"}, {13.5f, "14"}, {0.5f, "0"}, {-0.3f, "0"}};
  for (const Case& c : cases) {
    t.slot->leftPrice = c.left;
    t.slot->UpdatePrice();
    EXPECT_EQ(t.label->GetText(), c.shown) << c.left;
  }
  // The last case left -0.3 to pay; the new price replaces that with the full 80.
  t.slot->AssignLandPrice(80);
  EXPECT_EQ(t.slot->leftPrice, 80.0f) << "a new price starts the payment over";
}

// Owned land next to a tile: a body tagged as owned land inside the detector.
class Adjacency : public LandScene {
 protected:
  SceneObject& Neighbour(const Vec3& at) {
    SceneObject& o = SceneObject::Create("Owned");
    o.SetTag(kOwnedLandTag);
    o.GetTransform().SetPosition(at);
    // Kinematic, so gravity does not pull the body away and it stays where the test puts it.
    o.AddComponent<PhysicsBody>().SetKinematic(true);
    o.AddComponent<BoxCollider>().SetSize(Vec3(0.5f));
    return o;
  }
};

TEST_F(Adjacency, ThePriceTagShowsWhileTheTileIsOnSaleAndOwnedLandTouchesIt) {
  Tile& sale = AddTile(1);
  Tile& closed = AddTile(2);
  StartLands({Cost(10, 1), Cost(20, 1)}, 2);
  SceneObject& a = Neighbour(Vec3(0, 0, 1.2f));
  // This neighbour touches its tile as well, so the hidden tag of the closed tile comes from its
  // tier not being on sale, not from a lack of contact.
  Neighbour(Vec3(4, 0, 1.2f));  // beside the closed tile
  Step();
  EXPECT_TRUE(sale.adjacency->IsConnectedWithLand);
  EXPECT_TRUE(sale.priceTag->IsActiveSelf());
  EXPECT_FALSE(closed.priceTag->IsActiveSelf());
  // Moving the body 10 units up ends the contact, and the tag has to follow without any call to
  // the tile.
  a.GetTransform().SetPosition(Vec3(0, 10, 0));
  Step(2);
  EXPECT_FALSE(sale.adjacency->IsConnectedWithLand);
  EXPECT_FALSE(sale.priceTag->IsActiveSelf());
}

TEST_F(Adjacency, RefreshHidesTheTagForAFrameAndBringsItBackWhileLandStillTouches) {
  Tile& sale = AddTile(1);
  StartLands({Cost(10, 1)}, 1);
  Neighbour(Vec3(0, 0, 1.2f));
  Step();
  ASSERT_TRUE(sale.priceTag->IsActiveSelf());
  // Refresh switches the detector off, and the connection is dropped with it although the
  // neighbour has not moved. The detector is back on within the next steps, finds the same body
  // again and so restores the tag.
  sale.adjacency->Refresh();
  EXPECT_FALSE(sale.detector->IsActiveSelf());
  Step();
  EXPECT_FALSE(sale.priceTag->IsActiveSelf());
  EXPECT_FALSE(sale.adjacency->IsConnectedWithLand);
  Step(3);
  EXPECT_TRUE(sale.detector->IsActiveSelf());
  EXPECT_TRUE(sale.priceTag->IsActiveSelf()) << "switching the detector on reports the neighbour again";
}

}  // namespace
}  // namespace land_test
