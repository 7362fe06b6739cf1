// Workers played through engine frames, physics and navigation: the trip out, the
// unit taken, the way back into the hole and the deposit; targets that leave the
// range or vanish; a full store; the hole moving with workers inside.
#include "tests/game/modes/ant/AntWorld.h"

namespace ant_test {
namespace {

class AntWorkerTest : public AntWorld {
 protected:
  // Units taken from the given heaps so far (a heap gone counts all its units).
  struct Field {
    std::vector<Ref<AntResource>> heaps;
    std::vector<int> full;
    int Taken() const {
      int n = 0;
      for (size_t i = 0; i < heaps.size(); ++i) n += full[i] - (heaps[i] ? heaps[i]->Health() : 0);
      return n;
    }
  };
  Field Lay(const std::vector<std::pair<Vec3, int>>& heaps) {
    Field f;
    for (const auto& [at, units] : heaps) {
      f.heaps.emplace_back(&Heap(at, units));
      f.full.push_back(units);
    }
    return f;
  }
};

// The road of every unit: out of a heap, into a worker's hands, into the store,
// once. At every frame the store plus what is carried equals what was taken, and
// the store never passes its maximum.
TEST_F(AntWorkerTest, WorkersDeliverExactlyTheUnitsTakenAndNeverPassTheMaximum) {
  struct Case {
    const char* name;
    int workers;
    int max;
  };
  for (const Case c : {Case{"room for everything", 4, 1000}, Case{"store fills up", 3, 7}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Colony();
    food->SetMax(c.max);
    Field field = Lay({{Vec3(5, 0, 2), 4}, {Vec3(-4, 0, 4), 3}, {Vec3(1, 0, -6), 5}});
    Frame();
    for (int i = 0; i < c.workers; ++i) hole.hole->SpawnWorker();
    const int total = 12;
    int worst = 0;
    bool balanced = true;
    const bool done = RunUntil(
        [&] {
          worst = std::max(worst, food->Amount());
          balanced = balanced && food->Amount() + Holding() == field.Taken();
          return food->Amount() == std::min(total, c.max) && (c.max >= total || Holding() == c.workers);
        },
        90.0f);
    EXPECT_TRUE(done) << "food " << food->Amount() << ", taken " << field.Taken() << ", holding " << Holding();
    EXPECT_TRUE(balanced);
    EXPECT_LE(worst, c.max);
    EXPECT_EQ(food->Amount() + Holding(), field.Taken());
    EXPECT_EQ(hole.hole->WorkerCount(), c.workers);
  }
}

TEST_F(AntWorkerTest, AWorkerWaitingInTheHoleDepositsItsUnitOnce) {
  Colony();
  AntResource& heap = Heap(Vec3(5, 0, 0), 5);
  Frame();
  AntWorker* worker = hole.hole->SpawnWorker();
  ASSERT_TRUE(worker);
  ASSERT_TRUE(RunUntil([&] { return worker->IsHolding(); }, 10.0f));
  // The food leaves the range while the unit is carried home: the worker goes into
  // the hole and waits there with nothing to fetch.
  heap.GetTransform().SetPosition(Vec3(16, 0, 0));
  ASSERT_TRUE(RunUntil([&] { return worker->IsInHole(); }, 10.0f));
  Run(3.0f);
  EXPECT_EQ(food->Amount(), 1);
  EXPECT_FALSE(worker->IsHolding());
  EXPECT_TRUE(worker->IsInHole());
  EXPECT_FALSE(worker->_graphic->IsActiveSelf()) << "nothing in range when it went in";
  EXPECT_EQ(worker->CurrentState(), AntWorker::WorkerState::ReturnToHole);
  // Food in range again: out it comes.
  heap.GetTransform().SetPosition(Vec3(5, 0, 0));
  ASSERT_TRUE(RunUntil([&] { return !worker->IsInHole(); }, 5.0f));
  EXPECT_TRUE(worker->_graphic->IsActiveSelf());
  EXPECT_EQ(worker->CurrentState(), AntWorker::WorkerState::PickupResource);
  EXPECT_EQ(food->Amount(), 1);
}

TEST_F(AntWorkerTest, AFullStoreKeepsTheWorkerInTheHoleUntilThereIsRoom) {
  Colony();
  food->SetMax(1);
  food->SetAmount(1);
  Heap(Vec3(5, 0, 0), 5);
  Frame();
  AntWorker* worker = hole.hole->SpawnWorker();
  ASSERT_TRUE(RunUntil([&] { return worker->IsHolding() && worker->IsInHole(); }, 15.0f));
  Run(2.0f);
  EXPECT_TRUE(worker->IsHolding());
  EXPECT_TRUE(worker->IsInHole());
  EXPECT_EQ(food->Amount(), 1);
  food->SetMax(3);
  ASSERT_TRUE(RunUntil([&] { return food->Amount() == 2; }, 1.0f));
  EXPECT_FALSE(worker->IsHolding());
  Run(1.0f);
  EXPECT_LE(food->Amount(), 3);
}

TEST_F(AntWorkerTest, TargetLeavingTheRangeMidCollectTurnsTheWorkerHomeAndStillTakesTheUnit) {
  Colony();
  AntResource& heap = Heap(Vec3(5, 0, 0), 5);
  Frame();
  AntWorker* worker = hole.hole->SpawnWorker();
  worker->_pickupDuration = 1.0f;
  ASSERT_TRUE(RunUntil([&] { return worker->_isBusy && !worker->IsInHole() && worker->_agent->IsStopped(); }, 10.0f));
  heap.SetInHoleRange(false);
  Frame();
  EXPECT_EQ(worker->CurrentState(), AntWorker::WorkerState::ReturnToHole);
  EXPECT_FALSE(worker->IsHolding());
  ASSERT_TRUE(RunUntil([&] { return worker->IsHolding(); }, 1.5f));
  EXPECT_EQ(heap.Health(), 4);
}

TEST_F(AntWorkerTest, TheLastUnitTakenByOneSendsTheOtherToAnotherHeap) {
  Colony();
  AntResource& single = Heap(Vec3(4, 0, 0), 1);
  Ref<AntResource> singleRef = &single;
  AntResource& other = Heap(Vec3(-6, 0, 0), 4);
  Frame(3);  // the range has reported both heaps
  AntWorker* a = hole.hole->SpawnWorker();
  AntWorker* b = hole.hole->SpawnWorker();
  Frame();
  ASSERT_EQ(a->_resource.Get(), &single);
  ASSERT_EQ(b->_resource.Get(), &single);
  ASSERT_TRUE(RunUntil([&] { return !singleRef; }, 10.0f));
  ASSERT_TRUE(RunUntil([&] { return other.Health() < 4; }, 10.0f));
  EXPECT_EQ(food->Amount() + Holding(), 1 + (4 - other.Health()));
}

TEST_F(AntWorkerTest, AWorkerInTheHoleMovesWithItAndLeavesFromWhereItWasCarried) {
  Colony();
  AntResource& heap = Heap(Vec3(5, 0, 0), 5);
  heap.SetInHoleRange(false);
  Frame();
  heap.GetTransform().SetPosition(Vec3(0, 0, -16));
  AntWorker* worker = hole.hole->SpawnWorker();
  ASSERT_TRUE(RunUntil([&] { return worker->IsInHole(); }, 5.0f));
  const Vec3 offset = worker->GetTransform().GetPosition() - hole.object->GetTransform().GetPosition();
  Steer(Vec2(1.0f, 0.0f));
  Run(2.0f);
  Steer(Vec2(0.0f));
  Frame();
  const Vec3 holeAt = hole.object->GetTransform().GetPosition();
  EXPECT_NEAR(holeAt.x, 8.0f, 0.2f);
  EXPECT_NEAR(math::Distance(worker->GetTransform().GetPosition() - holeAt, offset), 0.0f, 1e-3f);
  // Food next to the moved hole: the worker comes out where it stands and walks.
  heap.GetTransform().SetPosition(holeAt + Vec3(0, 0, 4));
  ASSERT_TRUE(RunUntil([&] { return !worker->IsInHole(); }, 5.0f));
  EXPECT_LT(math::Distance(worker->GetTransform().GetPosition(), holeAt + offset), 0.6f);
  ASSERT_TRUE(RunUntil([&] { return worker->IsHolding(); }, 10.0f));
}

TEST_F(AntWorkerTest, ReturningWorkersAimForTheRimPointFacingThem) {
  Colony();
  const HoleSpawner& h = *hole.hole;
  const Vec3 c = h.GetTransform().GetPosition();
  for (const Vec3 from : {Vec3(10, 0, 0), Vec3(-3, 0, 4), Vec3(0, 0, -7), Vec3(2, 0, 2)}) {
    const Vec3 rim = h.GetHoleRimPos(from);
    EXPECT_NEAR(math::Distance(rim, c), h._rimSize, 1e-4f);
    EXPECT_NEAR(glm::dot(math::Normalize(rim - c), math::Normalize(from - c)), 1.0f, 1e-4f);
  }
  EXPECT_EQ(h.GetHoleRimPos(c), c);
}

}  // namespace
}  // namespace ant_test
