// Bees coming home in every case, and the three boxes they carry pieces to: the
// egg box that hatches a worker queen, the net that frees bees, the storage box.
#include "BeeWorld.h"

namespace bee_test {
namespace {

// A plain alias of the shared world, so that these tests run under their own suite name.
class Bees : public BeeWorld {};

TEST_F(Bees, ABeeWhoseSourceVanishesTurnsHomeEmptyAndIsTakenBackIn) {
  Colony(1);
  ResourceObject& flower = Source(Vec3(3, 0, 0), 10);
  Ready();
  Frame(2);
  Tap();
  ASSERT_EQ(BeesOut(), 1);
  // The bee is out and empty-handed here, so the only thing to recover is the bee itself: the
  // worker count goes back to 1 while the load stays at 0.
  Destroy(flower.GetSceneObject());
  ASSERT_TRUE(RunUntil([&] { return BeesOut() == 0; }, 10.0f));
  EXPECT_EQ(queen->currentWorkerCount, 1);
  EXPECT_EQ(queen->currentResAmount, 0);
  EXPECT_TRUE(queen->bees.empty());
}

TEST_F(Bees, ABeeBackWithAPieceAfterItsSourceEmptiedHandsItOverAndIsAbsorbed) {
  Colony(1);
  // One piece is all the source has, so taking it also empties the source. The bee must still
  // deliver on its way in: load 1, worker count 1.
  Source(Vec3(3, 0, 0), 1);
  Ready();
  Frame(2);
  Tap();
  ASSERT_TRUE(RunUntil([&] { return BeesOut() == 0; }, 10.0f));
  EXPECT_EQ(queen->currentResAmount, 1);
  EXPECT_EQ(queen->currentWorkerCount, 1);
}

TEST_F(Bees, BeesWaitAtAFullQueenAndHandOverAsSoonAsThereIsRoom) {
  Colony(3);
  queen->resAmountCapacity = 4;
  Source(Vec3(3, 0, 0), 50);
  Ready();
  Frame(2);
  Tap();
  ASSERT_TRUE(RunUntil([&] { return BeesOut() == 1; }, 2.0f));
  // The load fills up while the first is out (as at a storage box): no room for its piece.
  queen->AddResource(4);
  Run(4.0f);
  EXPECT_EQ(queen->currentResAmount, 4);
  int waiting = 0;
  for (FollowTarget* bee : FindComponents<FollowTarget>()) waiting += bee->IsReturnWithResource() && bee->isHasResource;
  EXPECT_EQ(waiting, 1);
  EXPECT_EQ(BeesOut(), 1) << "none is absorbed while it still holds a piece, and none goes out to a full queen";
  EXPECT_EQ(queen->currentWorkerCount, 2);
  queen->AddResource(-2);
  Run(0.2f);
  EXPECT_GE(queen->currentResAmount, 3);
}

TEST_F(Bees, APieceOnItsWayToABoxThatVanishesIsLostAndTheBeeComesHome) {
  Colony(2);
  EggBox& egg = Egg(Vec3(0, 0, 3.5f), Vec3(10, 0, 10), Vec3(-10, 0, -10));
  Ready();
  Frame(2);
  // A bee leaves for a box only with a piece to carry, so a load of 1 sends out one of the two
  // bees.
  queen->AddResource(1);
  Tap();
  ASSERT_EQ(BeesOut(), 1);
  FollowTarget* bee = FindComponents<FollowTarget>().front();
  EXPECT_TRUE(bee->isHasResource);
  Destroy(egg.GetSceneObject());
  Frame(2);
  EXPECT_FALSE(bee->isHasResource);
  EXPECT_FALSE(bee->_resourcePieceObj->IsActiveSelf());
  ASSERT_TRUE(RunUntil([&] { return BeesOut() == 0; }, 10.0f));
  EXPECT_EQ(queen->currentWorkerCount, 2);
  // The piece left the load when the bee took off and is not paid back: 1 before the tap, 0 after
  // the return, though both bees are home.
  EXPECT_EQ(queen->currentResAmount, 0);
}

// With the default maximum of 20: nineteen pieces delivered hatch nothing, the
// twentieth hatches one worker queen at the box, and the box goes with its label.
TEST_F(Bees, AnEggBoxHatchesOneWorkerQueenAtItsTwentiethPieceAndGoesWithItsLabel) {
  Colony(4);
  EggBox& egg = Egg(Vec3(0, 0, 3.5f), Vec3(10, 0, 10), Vec3(-10, 0, -10));  // its own maximum
  Ready();
  Frame(2);
  ASSERT_EQ(egg.GetMaxStorageCount(), 20);
  auto* eggLabel = LabelOf<Thistlebay::UI::StorageUI>(egg.GetSceneObject());
  ASSERT_TRUE(eggLabel);
  EXPECT_EQ(Text(eggLabel->_resAmountTMP), "0/20");
  Ref<EggBox> eggRef(&egg);
  Ref<Thistlebay::UI::StorageUI> label(eggLabel);
  // The box goes when it hatches: keep what the worker queen must take over.
  const Ref<Transform> gathering = egg._gatheringPoint, storage = egg._storagePoint;
  ASSERT_TRUE(gathering && storage);

  // Nineteen pieces, every one delivered.
  queen->AddResource(19);
  Tap();
  ASSERT_TRUE(RunUntil([&] { return egg.GetStorageCount() >= 2; }, 10.0f));
  EXPECT_EQ(Text(eggLabel->_resAmountTMP), std::to_string(egg.GetStorageCount()) + "/20")
      << "the label follows every piece";
  ASSERT_TRUE(RunUntil([&] { return queen->currentResAmount == 0 && BeesOut() == 0; }, 60.0f));
  ASSERT_TRUE(eggRef) << "nothing hatches at 19";
  EXPECT_EQ(egg.GetStorageCount(), 19);
  EXPECT_TRUE(FindComponents<Worker>().empty());
  EXPECT_EQ(Text(eggLabel->_resAmountTMP), "19/20");

  // The twentieth.
  queen->AddResource(1);
  Tap();
  ASSERT_TRUE(RunUntil([&] { return !FindComponents<Worker>().empty(); }, 20.0f));
  Frame();
  EXPECT_EQ(FindComponents<Worker>().size(), 1u);
  Worker* hatched = FindComponents<Worker>().front();
  EXPECT_EQ(hatched->_gatheringPoint.Get(), gathering.Get());
  EXPECT_EQ(hatched->_storagePoint.Get(), storage.Get());
  EXPECT_TRUE(gathering && storage) << "the points outlive the box";
  EXPECT_FALSE(eggRef);
  EXPECT_FALSE(label);
  ASSERT_TRUE(RunUntil([&] { return BeesOut() == 0; }, 15.0f));
  EXPECT_EQ(queen->currentWorkerCount, 4);
  EXPECT_EQ(queen->currentResAmount, 0) << "the twentieth piece went into the box";
}

TEST_F(Bees, ATouchedNetBecomesATargetAndFreesBeesForThePlayerWhenFilled) {
  Colony(4);
  SpiderNet& net = Net(Vec3(0, 0, 3.5f), 3);
  // This is the number of bees the net gives: 4 in the colony plus 3 freed makes the 7 expected
  // below.
  net._addedMinionAmount = 3;
  Ready();
  Frame(2);
  ASSERT_EQ(queen->targetResources.size(), 1u);
  EXPECT_EQ(net.targetWorker.Get(), queen);
  EXPECT_TRUE(queen->isOnResourceRadius);
  queen->AddResource(6);
  Ref<SpiderNet> netRef(&net);
  Tap();
  bool sawNetStates = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        // The two net states pass while the bees fly, so they are collected on each check of the
        // wait. Looking once after the net is gone could miss them.
        for (FollowTarget* b : FindComponents<FollowTarget>()) sawNetStates |= b->IsToNet() || b->IsReturnFromNet();
        return !netRef;
      },
      20.0f));
  EXPECT_TRUE(sawNetStates);
  EXPECT_EQ(queen->workerCount, 7);
  ASSERT_TRUE(RunUntil([&] { return BeesOut() == 0; }, 15.0f));
  EXPECT_EQ(queen->currentWorkerCount, 7) << "the three freed bees are in hand";
  EXPECT_GE(queen->currentResAmount, 0);
}

TEST_F(Bees, ABeeBackFromABoxWithNothingMoreToCarryIsCountedInOnce) {
  // It comes into the queen's volume: the enter and the stay reports of that step
  // both see it back from the box, and the queen has no piece to send it out with.
  Colony(2);
  StorageBox& store = Storage(Vec3(20, 0, -20));
  Ready();
  Frame(2);
  SceneObject* tmpl = AssetStore::LoadTemplate(kBeeTemplate);
  for (auto state : {FollowTarget::UnitState::ReturnFromStorage, FollowTarget::UnitState::ReturnFromNet}) {
    const int inHand = queen->currentWorkerCount;
    queen->SetWorkerCountTMP(-1);  // as when it was sent
    const Vec3 home = queen->GetTransform().GetPosition();
    FollowTarget& bee = Clone(*tmpl->GetComponent<FollowTarget>(), home + Vec3(8, 0, 0), Quat(1, 0, 0, 0));
    bee.SetOwner(queen);
    bee.targetResource = &store;
    bee.GetSceneObject().SetActive(true);
    Frame();
    bee.SetState(state);
    bee._agent->Warp(home);  // into the volume within one step
    Frame(3);
    EXPECT_EQ(queen->currentWorkerCount, inHand) << static_cast<int>(state);
    EXPECT_EQ(BeesOut(), 0);
  }
}

TEST_F(Bees, BoxesRefusePiecesWhenFull) {
  Colony(1);
  Ready();
  Frame();
  // A full egg box or net sends the bee home with its piece; a storage box keeps it.
  EggBox& egg = Egg(Vec3(20, 0, 20), Vec3(0.0f), Vec3(0.0f), 1);
  SpiderNet& net = Net(Vec3(-20, 0, 20), 1);
  StorageBox& store = Storage(Vec3(20, 0, -20), 1);
  Frame();
  SceneObject* tmpl = AssetStore::LoadTemplate(kBeeTemplate);
  for (BaseDeliveredBox* box : std::vector<BaseDeliveredBox*>{&egg, &net, &store}) {
    SCOPED_TRACE(box->GetSceneObject().GetName());
    // With a maximum of 0 an empty box already counts as full, so no piece has to be delivered
    // first and the stored count must stay 0.
    box->SetMaxStorageCount(0);
    // The clone gets its owner, target and piece before it is activated, so its first active frame
    // already sees a bee on delivery.
    FollowTarget& bee = Clone(*tmpl->GetComponent<FollowTarget>(), box->GetTransform().GetPosition(), Quat(1, 0, 0, 0));
    bee.SetOwner(queen);
    bee.targetResource = box;
    bee.isHasResource = true;
    bee.GetSceneObject().SetActive(true);
    Frame(3);  // inside the box's volume: the hand-over is tried
    const bool keeps = box == &store;
    EXPECT_EQ(bee.isReturning, !keeps);
    EXPECT_TRUE(bee.isHasResource);
    if (!keeps) {
      EXPECT_TRUE(bee.IsReturnWithResource());
    }
    EXPECT_EQ(box->GetStorageCount(), 0);
    // Each box is tried with its own bee; the old one is gone before the next is made.
    Destroy(bee.GetSceneObject());
    Frame();
  }
}

// Facing is a turn about +Y alone; targets all round the queen, straight behind
// included, where a half-angle turn is easiest to get wrong.
TEST_F(Bees, ABeeOnItsWayFacesItsTarget) {
  Colony(1);
  Ready();
  for (const Vec3& at :
       {Vec3(3, 0, 0), Vec3(-3, 0, 0.4f), Vec3(0, 0, 3), Vec3(0, 0, -3), Vec3(-0.2f, 0, -3), Vec3(2, 0, -2.5f)}) {
    SCOPED_TRACE(testing::Message() << "source at " << at.x << "," << at.z);
    ResourceObject& flower = Source(at, 10);
    Frame(2);
    Tap();
    ASSERT_EQ(queen->bees.size(), 1u);
    FollowTarget& bee = *queen->bees[0];
    // At speed 1 the whole turn is expected within the single frame that follows, so the facing
    // can be compared at once.
    bee._lookAtSpeed = 1.0f;
    Frame();
    ASSERT_TRUE(bee._target);
    const Vec3 own = bee.GetTransform().GetPosition(), target = bee._target->GetPosition();
    // Height is left out, so a target above or below the bee must not tilt it. For a bee at x 0
    // and a target at x 3 on the same z, this is (1, 0, 0).
    const Vec3 want = glm::normalize(Vec3(target.x - own.x, 0.0f, target.z - own.z));
    const Vec3 facing = bee.GetTransform().GetForward();
    EXPECT_NEAR(facing.y, 0.0f, 1e-4f);
    // A dot product of 0.9999 allows an error of about 0.8 degrees.
    EXPECT_GT(glm::dot(facing, want), 0.9999f);
    EXPECT_NEAR(glm::length(bee.GetTransform().GetRotation()), 1.0f, 1e-5f);
    // The source goes and the only bee comes home before the next round, so that round has one
    // target and a bee to release.
    Destroy(flower.GetSceneObject());
    ASSERT_TRUE(RunUntil([&] { return BeesOut() == 0; }, 10.0f));
  }
}

}  // namespace
}  // namespace bee_test
