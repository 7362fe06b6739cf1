// The whole gathering loop on engine frames and physics: the queen releases over a
// source, the bees bring pieces home, the load fills an egg box, and the hatched
// worker queen gathers and unloads into the storage box by itself.
#include "BeeWorld.h"

namespace bee_test {
namespace {

class ColonyLoop : public BeeWorld {};

TEST_F(ColonyLoop, PiecesGatheredByTheQueenHatchAWorkerQueenThatStocksTheStorageBox) {
  Colony(8);
  ResourceObject& flower = Source(Vec3(2.5f, 0, 0), 40);
  EggBox& egg = Egg(Vec3(-12, 0, 0), Vec3(12, 0, 12), Vec3(12, 0, -9));
  Source(Vec3(13.5f, 0, 12), 40, "FieldA");
  Source(Vec3(10.5f, 0, 13), 40, "FieldB");
  StorageBox& store = Storage(Vec3(14, 0, -10), 40);
  Ready();
  Frame(3);
  ASSERT_EQ(queen->targetResources.size(), 1u) << "the flower is in the seeking sphere";
  EXPECT_EQ(BeesOut(), 0);

  // Lifting the finger sends the bees; they fly to the flower and back with pieces.
  Tap();
  ASSERT_TRUE(RunUntil([&] { return queen->currentResAmount >= 20; }, 60.0f));
  EXPECT_LT(flower._hp, 40 - 19) << "every piece came out of the flower";
  EXPECT_LE(queen->currentWorkerCount + BeesOut(), queen->workerCount);

  // Away from the flower the bees come home and are taken back in.
  ASSERT_TRUE(FlyTo(Vec3(-9.0f, 0, 0)));
  ASSERT_TRUE(RunUntil([&] { return BeesOut() == 0; }, 20.0f));
  EXPECT_EQ(queen->currentWorkerCount, 8);
  ASSERT_EQ(queen->targetResources.size(), 1u);
  EXPECT_EQ(queen->targetResources[0].Get(), &egg);
  const int load = queen->currentResAmount;
  ASSERT_GE(load, 20);

  // Releasing at the egg box: each bee takes one piece to it until it hatches.
  Ref<EggBox> eggRef(&egg);
  Tap();
  ASSERT_TRUE(RunUntil([&] { return !FindComponents<Worker>().empty(); }, 60.0f));
  Frame();
  EXPECT_FALSE(eggRef) << "the box went with its hatching";
  EXPECT_TRUE(queen->targetResources.empty());
  ASSERT_TRUE(RunUntil([&] { return BeesOut() == 0; }, 20.0f));
  EXPECT_EQ(queen->currentWorkerCount, 8) << "every bee came home";
  // Pieces on their way to the box when it hatched are not put back into the load.
  EXPECT_LE(queen->currentResAmount, load - 20);
  EXPECT_GE(queen->currentResAmount, load - 20 - 8);

  // The worker queen walks to its field, gathers until full, and unloads by itself.
  Worker* worker = FindComponents<Worker>().front();
  ASSERT_TRUE(RunUntil([&] { return worker->IsGathering(); }, 30.0f));
  ASSERT_TRUE(RunUntil([&] { return worker->IsToStorage(); }, 60.0f));
  EXPECT_GE(worker->currentResAmount, worker->resAmountCapacity);
  ASSERT_TRUE(RunUntil([&] { return store.GetStorageCount() >= 6; }, 60.0f));
  ASSERT_TRUE(RunUntil([&] { return worker->IsToGatheringPoint(); }, 30.0f));
  EXPECT_EQ(worker->currentResAmount, 0);
  EXPECT_EQ(store.GetStorageCount(), 6);
  EXPECT_EQ(worker->currentWorkerCount + static_cast<int>(worker->bees.size()), worker->workerCount);
}

}  // namespace
}  // namespace bee_test
