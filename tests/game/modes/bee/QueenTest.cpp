// The queen's side of gathering: the split, release waves, recall, removal of a
// finished target, targets by tag, and the player's steering and upgrades.
#include "BeeWorld.h"
#include "game/modes/bee/sources/FoodResource.h"

namespace bee_test {
namespace {

// Runs a player's queen in a simulated scene and checks her counts, her bees and her targets after
// stepped time. A scene with a colony is built first, then frames pass so that nearby objects
// enter targetResources, and then a tap or a direct call on the queen starts the action. A tap
// splits the bees in hand over the targets and releases them in waves, so BeesOut and
// currentWorkerCount move in opposite directions until the bees are home. Objects removed on the
// way are watched through a Ref, since a plain reference cannot tell that its object is gone.
class Queen : public BeeWorld {
 protected:
  // A target at the queen's height, so that distances are exact.
  BaseResource& At(const Vec3& p) {
    SceneObject& o = SceneObject::Create("Target");
    o.GetTransform().SetPosition(p);
    return o.AddComponent<FoodResource>();
  }
};

// The expected shares are the bees still in hand times the target's distance over the sum of the
// distances, rounded down, with the remainder going to the last target. For 7 bees and three equal
// distances: 7 / 3 gives 2, the 5 left give 5 / 3 = 1, and the last takes 4. For 8 bees at 3 and
// 1: 8 x 3 / 4 gives 6, and 2 remain.
TEST_F(Queen, TheSplitWeighsTargetsByDistanceAndTheLastTakesTheRest) {
  struct Case {
    int inHand;
    std::vector<float> distances;
    std::vector<int> expected;
  } cases[] = {
      {8, {3, 1}, {6, 2}},
      {8, {1}, {8}},
      {7, {1, 1, 1}, {2, 1, 4}},  // each floor is taken off before the next share
      {0, {3, 1}, {0, 0}},
      {-2, {3, 1}, {0, 0}},  // never more than the bees in hand, never below zero
      {5, {}, {}},
  };
  Colony(8);
  Ready();
  Frame();
  const Vec3 from = queen->GetTransform().GetPosition();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inHand);
    // The list is filled by hand and no frame runs inside the loop, so the seeking sphere gets no
    // chance to add or drop targets between the cases.
    queen->targetResources.clear();
    float side = 1.0f;
    for (float d : c.distances) {
      // Switching sides leaves the distance at d, so the expected share depends on the number in
      // the table and not on the direction.
      queen->targetResources.emplace_back(&At(from + Vec3(side * d, 0, 0)));
      side = -side;
    }
    queen->currentWorkerCount = c.inHand;
    EXPECT_EQ(queen->PlanSplit(), c.expected);
  }
}

TEST_F(Queen, ALiftOfTheFingerSendsOneBeePerTargetPerWave) {
  Colony(4);
  // Both sources lie 2.5 from the queen, so the split is even: 4 x 2.5 / 5 = 2 for the first and 2
  // for the last.
  ResourceObject& east = Source(Vec3(2.5f, 0, 0), 50, "East");
  ResourceObject& west = Source(Vec3(-2.5f, 0, 0), 50, "West");
  Ready();
  Frame(2);
  ASSERT_EQ(queen->targetResources.size(), 2u);
  EXPECT_EQ(Text(queen->_workerUI->_unitAmountTMP), "4") << "the label shows the start values";
  EXPECT_EQ(Text(queen->_workerUI->_resAmountTMP), "0");

  Tap();
  EXPECT_EQ(BeesOut(), 2);
  EXPECT_EQ(queen->currentWorkerCount, 2);
  EXPECT_EQ(Text(queen->_workerUI->_unitAmountTMP), "2");
  // 0.7 s stays below the spawn interval of 0.8 s, and the 0.15 s added afterwards passes it. A
  // changed interval needs both waits changed.
  Run(0.7f);
  EXPECT_EQ(BeesOut(), 2) << "the next wave waits for the spawn interval";
  Run(0.15f);
  EXPECT_EQ(BeesOut(), 4);
  EXPECT_EQ(queen->currentWorkerCount, 0);
  int toEast = 0;
  for (FollowTarget* bee : FindComponents<FollowTarget>()) {
    EXPECT_EQ(bee->GetOwner(), queen);
    // The comparison adds 1 for a bee bound for the east source, so 2 of 4 means that the other
    // two fly west.
    toEast += bee->targetResource.Get() == &east;
  }
  EXPECT_EQ(toEast, 2);

  // A second lift with no bee in hand sends nothing and never takes the count below zero.
  Tap();
  Run(2.0f);
  EXPECT_EQ(BeesOut(), 4);
  EXPECT_GE(queen->currentWorkerCount, 0);
  ASSERT_TRUE(RunUntil([&] { return queen->currentResAmount >= 4; }, 20.0f));
  // The sources began with 50 each. A sum below 100 ties the pieces in the queen's load to a loss
  // at the sources.
  EXPECT_LT(east._hp + west._hp, 100);
}

// Bees sent to a source come back with a piece each; with no room for it they would
// wait at the queen, out of hand, for good. So she sends no more than she has room
// for, and a bee that has handed over goes out again only while there is room.
TEST_F(Queen, NoMoreBeesGoToSourcesThanTheLoadHasRoomFor) {
  Colony(6);
  ResourceObject& flower = Source(Vec3(2.5f, 0, 0), 50);
  Ready();
  Frame(2);
  queen->resAmountCapacity = 5;
  queen->AddResource(3);
  Tap();
  Run(6.0f);
  EXPECT_LE(BeesOut(), 2) << "room for two pieces";
  ASSERT_TRUE(RunUntil([&] { return BeesOut() == 0; }, 30.0f)) << "no bee is left waiting with a piece";
  EXPECT_EQ(queen->currentResAmount, 5);
  EXPECT_EQ(queen->currentWorkerCount, 6) << "every bee is back in hand";
  EXPECT_EQ(flower._hp, 48);
  Tap();
  Run(4.0f);
  EXPECT_EQ(BeesOut(), 0) << "a full queen sends no bee to a source";
}

TEST_F(Queen, ALiftWithNothingInRangeSendsNoBee) {
  Colony(6);
  Ready();
  Frame(2);
  Tap();
  // Six seconds span seven spawn intervals of 0.8 s, so a wave that was merely late would show up
  // as well.
  Run(6.0f);
  EXPECT_EQ(BeesOut(), 0);
  EXPECT_EQ(queen->currentWorkerCount, 6);
}

TEST_F(Queen, ABoxGetsBeesOnlyWhileTheQueenCarriesPiecesOneEach) {
  Colony(8);
  StorageBox& unused = Storage(Vec3(-30, 0, -30));  // no storage target for the player
  (void)unused;
  EggBox& egg = Egg(Vec3(0, 0, 3), Vec3(10, 0, 10), Vec3(-10, 0, -10));
  Ready();
  Frame(2);
  ASSERT_EQ(queen->targetResources.size(), 1u);
  EXPECT_TRUE(queen->isOnHouseRadius);
  Tap();
  Run(3.0f);
  EXPECT_EQ(BeesOut(), 0) << "nothing to carry";

  // Three pieces against eight bees: the load, not the number of bees, must limit the release.
  queen->AddResource(3);
  Tap();
  // With one target a wave is one bee, so the three leave at about 0, 0.8 and 1.6 s. The load is
  // then empty although bees may still be in the air, which is why the box is checked later.
  Run(2.0f);
  EXPECT_EQ(queen->currentResAmount, 0);
  ASSERT_TRUE(RunUntil([&] { return BeesOut() == 0; }, 20.0f));
  EXPECT_EQ(egg.GetStorageCount(), 3) << "each bee took one piece, and the hand-over ran once per bee";
  EXPECT_EQ(queen->currentWorkerCount, 8);
}

TEST_F(Queen, RemovingAFinishedTargetRecallsItsBeesAndDestroysIt) {
  Colony(4);
  queen->resAmountCapacity = 200;  // bees back with a piece never wait
  ResourceObject& flower = Source(Vec3(2.5f, 0, 0), 50, "Tulip");
  Ready();
  Frame(2);
  Tap();
  Run(2.5f);  // four waves, 0.8 s apart
  ASSERT_EQ(BeesOut(), 4);
  LogCapture log;
  Ref<ResourceObject> ref(&flower);
  queen->RemoveResource(&flower);
  // The expected text is the object's name joined to the message with no space between them, and
  // the match depends on that.
  EXPECT_EQ(log.Count("TulipHas been removed"), 1);
  EXPECT_TRUE(queen->targetResources.empty());
  for (FollowTarget* bee : FindComponents<FollowTarget>()) {
    EXPECT_FALSE(bee->targetResource);
    EXPECT_TRUE(bee->isReturning);
  }
  // The removed object is gone after this frame. From here on flower must not be used, and only
  // the Ref may be asked.
  Frame();
  EXPECT_FALSE(ref);
  ASSERT_TRUE(RunUntil([&] { return BeesOut() == 0; }, 15.0f));
  EXPECT_EQ(queen->currentWorkerCount, 4);

  // One that is not a target is still destroyed, without the log line.
  ResourceObject& stray = Source(Vec3(20, 0, 20), 5, "Stray");
  // The stray lies about 28 units from the origin, so it does not get into the target list during
  // this frame.
  Frame();
  Ref<ResourceObject> strayRef(&stray);
  queen->RemoveResource(&stray);
  Frame();
  EXPECT_FALSE(strayRef);
  EXPECT_EQ(log.Count("StrayHas been removed"), 0);
}

TEST_F(Queen, TargetsComeAndGoWithTheSeekingSphere) {
  Colony(4);
  ResourceObject& flower = Source(Vec3(3, 0, 0), 50);
  Storage(Vec3(-3, 0, 0));
  Ready();
  Frame(2);
  ASSERT_EQ(queen->targetResources.size(), 1u) << "the player's queen does not target storage";
  // The link has two sides: the queen lists the source, and the source names the queen as its
  // worker. Leaving must clear both, as checked after the flight.
  EXPECT_EQ(flower.targetWorker.Get(), queen);
  EXPECT_TRUE(queen->isOnResourceRadius);
  Tap();
  // A short wait keeps the released bee in the air while the queen flies off, so that the recall
  // of a bee under way is covered too.
  Run(0.1f);
  // From here the flower is about 12.4 units away, the root of 3 x 3 + 12 x 12, which is outside
  // the seeking sphere.
  ASSERT_TRUE(FlyTo(Vec3(0, 0, -12)));
  EXPECT_TRUE(queen->targetResources.empty());
  EXPECT_FALSE(queen->isOnResourceRadius);
  EXPECT_FALSE(flower.targetWorker);
  for (FollowTarget* bee : FindComponents<FollowTarget>()) EXPECT_FALSE(bee->targetResource);
  ASSERT_TRUE(RunUntil([&] { return BeesOut() == 0; }, 20.0f));
  EXPECT_EQ(queen->currentWorkerCount, 4);
}

TEST_F(Queen, TheStickMovesTheQueenOnWorldAxesAndTheRingShowsWhileMoving) {
  Colony(4);
  // The source starts 9 units ahead. After a second of movement about 2 remain, which brings it
  // into range for the colour check on the ring.
  Source(Vec3(0, 0, 9), 50);
  Run(0.5f);  // settled on the ground: a fall is a move too
  const Vec3 start = queen->GetTransform().GetPosition();
  EXPECT_FALSE(queen->_radiusRingObj->GetSceneObject().IsActiveSelf());
  input.next.scriptedAxes = Vec2(0.0f, 1.0f);
  Run(1.0f);
  const Vec3 moved = queen->GetTransform().GetPosition() - start;
  EXPECT_NEAR(moved.z, 7.0f, 0.5f);
  EXPECT_NEAR(moved.x, 0.0f, 0.05f);
  EXPECT_TRUE(queen->isMoving);
  EXPECT_TRUE(queen->_radiusRingObj->GetSceneObject().IsActiveSelf());
  EXPECT_EQ(queen->_radiusRingObj->GetColor(), engine::Color(0.2f, 0.9f, 0.3f, 1.0f)) << "a source in range";
  // Forward points opposite to the input direction.
  const Vec3 forward = queen->GetTransform().GetForward();
  EXPECT_NEAR(forward.z, -1.0f, 1e-3f);
  input.next.scriptedAxes = Vec2(0.0f);
  Run(0.2f);
  EXPECT_FALSE(queen->isMoving);
  EXPECT_FALSE(queen->_radiusRingObj->GetSceneObject().IsActiveSelf());
}

TEST_F(Queen, UpgradesAndMinionsApplyAtOnce) {
  Colony(5);
  Ready();
  Frame();
  queen->SetRadius(6.0f);
  // The ring's scale is a third of the radius: 6 / 3 = 2 on both ground axes.
  EXPECT_FLOAT_EQ(queen->_radiusRingObj->GetTransform().GetLocalScale().x, 2.0f);
  EXPECT_FLOAT_EQ(queen->_radiusRingObj->GetTransform().GetLocalScale().z, 2.0f);
  EXPECT_FLOAT_EQ(queen->GetComponent<SphereCollider>()->GetRadius(), 6.0f);
  EXPECT_FLOAT_EQ(queen->GetSeekingRadius(), 6.0f);
  queen->AddResource(25);
  queen->SetCapacity(40);
  // 40 of capacity less the 25 carried leaves 15.
  EXPECT_EQ(queen->LeftCapacity(), 15);
  queen->TakeMinions(3);
  EXPECT_EQ(queen->workerCount, 8);
  EXPECT_EQ(queen->currentWorkerCount, 8);
  EXPECT_EQ(Text(queen->_workerUI->_unitAmountTMP), "8");
  queen->SetSpawningSpeed(0.3f);
  EXPECT_FLOAT_EQ(queen->GetSpawnSpeed(), 0.3f);
}

TEST_F(Queen, TouchingAStorageBoxTakesWhatFitsInTheLoad) {
  Colony(4);
  StorageBox& box = Storage(Vec3(0, 0, 8), 40);
  Ready();
  Frame();
  box.AddToStorage(12);
  queen->AddResource(25);
  // With 25 carried, 5 more fill the load to 30, so 5 of the 12 stored pieces move and 7 stay in
  // the box.
  ASSERT_TRUE(FlyTo(Vec3(0, 0, 8), 0.8f));
  EXPECT_EQ(queen->currentResAmount, 30);
  EXPECT_EQ(box.GetStorageCount(), 7);
  // Full: touching again takes nothing.
  ASSERT_TRUE(FlyTo(Vec3(0, 0, -8)));
  ASSERT_TRUE(FlyTo(Vec3(0, 0, 8), 0.8f));
  EXPECT_EQ(box.GetStorageCount(), 7);
  EXPECT_EQ(queen->currentResAmount, 30);
}

}  // namespace
}  // namespace bee_test
