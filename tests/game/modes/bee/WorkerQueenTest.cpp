// Worker queens: to the gathering point, roaming and gathering there, to the
// storage point when full, unloading while the box has room, and back.
#include "BeeWorld.h"

namespace bee_test {
namespace {

// Follows a worker queen through her round: walk to the gathering point, release bees there, carry
// a full load to the storage point, unload and walk back. The tests read her state through the
// Is... calls and wait for a change with RunUntil, because walking times are not fixed. The
// player's colony stands at a distance so that its queen stays out of the round. Bees deliver
// after they leave the queen, so her load can be empty before the box has received the last piece.
class WorkerQueen : public BeeWorld {
 protected:
  SceneObject& Point(const Vec3& at) {
    SceneObject& p = SceneObject::Create("Point");
    p.GetTransform().SetPosition(at);
    return p;
  }
  // Both points are set before the clone is activated, so they are known when the worker starts to
  // act.
  Worker& Hatch(const Vec3& at, const Vec3& gathering, const Vec3& storage) {
    SceneObject* tmpl = AssetStore::LoadTemplate(std::string("Workers/") + kQueenName);
    Worker& w = Clone(*tmpl->GetComponent<Worker>(), at, Quat(1, 0, 0, 0));
    w.SetGatheringPoint(&Point(gathering).GetTransform());
    w.SetStoragePoint(&Point(storage).GetTransform());
    w.GetSceneObject().SetActive(true);
    return w;
  }
  // Measures on the ground plane, so the height of the queen above a point does not count.
  static float Flat(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }
};

TEST_F(WorkerQueen, ItReleasesOnlyAtItsGatheringPointAndRoamsNearIt) {
  Colony(1, Vec3(-30, 0, -30));
  // About 2.2 units from where the worker hatches, so it is a target at once and would attract
  // bees if she released on the way.
  ResourceObject& passed = Source(Vec3(2, 0, 1), 50, "OnTheWay");
  // About 1.4 units from the gathering point. Even at the far edge of the roaming circle, 1.6 +
  // 1.4 = 3.0 stays inside the seeking radius of 4.
  ResourceObject& field = Source(Vec3(14, 0, 1), 200, "Field");
  Ready();
  Frame();
  Worker& w = Hatch(Vec3(0, 0, 0), Vec3(13, 0, 0), Vec3(-10, 0, 0));
  w.resAmountCapacity = 1000;  // keeps gathering
  Frame(3);
  EXPECT_TRUE(w.IsToGatheringPoint());
  ASSERT_FALSE(w.targetResources.empty()) << "the source at the egg box is in range";
  Run(0.5f);
  EXPECT_TRUE(w.bees.empty()) << "no release on the way";
  ASSERT_TRUE(RunUntil([&] { return w.IsGathering(); }, 10.0f));
  EXPECT_LT(Flat(w.GetTransform().GetPosition(), Vec3(13, 0, 0)), 1.0f);
  Frame(2);
  EXPECT_FALSE(w.bees.empty()) << "released on arrival";
  for (const auto& bee : w.bees) EXPECT_EQ(bee->targetResource.Get(), &field);
  // Roaming: a new spot every 2 s within 0.4 x its seeking radius (4) of the point.
  std::vector<Vec3> spots;
  // The loop stops early if she leaves the gathering state. The size check below then keeps a
  // short list from passing as proof of roaming.
  for (int i = 0; i < 4 && w.IsGathering(); ++i) {
    spots.push_back(w._agent->GetDestination());
    Run(2.0f);
  }
  ASSERT_GE(spots.size(), 3u);
  for (const Vec3& s : spots) EXPECT_LE(Flat(s, Vec3(13, 0, 0)), 1.6f + 1e-3f);
  EXPECT_NE(spots[0], spots[1]);
  EXPECT_EQ(passed._hp, 50);
}

TEST_F(WorkerQueen, AFullStorageBoxStopsTheUnloadingUntilThereIsRoom) {
  Colony(2, Vec3(-10, 0, -14));
  Source(Vec3(12, 0, 10), 200, "Field");
  StorageBox& store = Storage(Vec3(-12, 0, 2), 3);
  Ready();
  Frame();
  store.AddToStorage(2);
  // Two pieces stored and a limit of 2 make the box full before the worker arrives.
  store.SetMaxStorageCount(2);  // full
  ASSERT_TRUE(store.IsStorageMax());
  Worker& w = Hatch(Vec3(0, 0, 0), Vec3(11, 0, 8), Vec3(-10, 0, 2));
  ASSERT_TRUE(RunUntil([&] { return w.IsToStorage(); }, 60.0f));
  EXPECT_EQ(w.currentResAmount, 6);
  for (const auto& bee : w.bees) {
    // Entries can be empty once their bee is gone, so they are tested before use.
    if (bee) {
      EXPECT_TRUE(bee->isReturning) << "every bee is called home";
    }
  }
  ASSERT_TRUE(RunUntil([&] { return w.IsDeliverToStorage(); }, 30.0f));
  EXPECT_TRUE(w.IsStorageInRange());
  // Six seconds give her time to try several times. Load and box must both stay as they were.
  Run(6.0f);
  EXPECT_TRUE(w.IsDeliverToStorage()) << "a full box: it waits with its load";
  EXPECT_EQ(w.currentResAmount, 6);
  EXPECT_EQ(store.GetStorageCount(), 2);

  // Emptied and bigger, the box takes the load again, and 2 s after the last piece
  // the queen walks back.
  EXPECT_EQ(store.TakenResource(5), 2);
  store.SetMaxStorageCount(20);
  ASSERT_TRUE(RunUntil([&] { return w.currentResAmount == 0; }, 10.0f));
  // The clock is read when her load reaches 0, which is where the rest of 2 s is measured from.
  const double emptied = Time::GetTimeAsDouble();
  ASSERT_TRUE(RunUntil([&] { return w.IsToGatheringPoint(); }, 3.0f));
  EXPECT_NEAR(Time::GetTimeAsDouble() - emptied, 2.0, 0.05) << "it rests 2 s at the storage";
  // Bees with the last pieces can still be in flight when she is empty, so the box gets its own
  // wait before the label is read.
  ASSERT_TRUE(RunUntil([&] { return store.GetStorageCount() == 6; }, 10.0f));
  EXPECT_EQ(Text(LabelOf<Thistlebay::UI::StorageUI>(store.GetSceneObject())->_resAmountTMP), "6/20");
}

}  // namespace
}  // namespace bee_test
