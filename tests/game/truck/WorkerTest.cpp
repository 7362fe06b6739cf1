// Worker states: walking speeds, standing still, losing a piece at a full truck,
// recognising its target, picking pieces and the piece visuals.
#include "TruckWorld.h"
#include "game/wallet/CurrencyIds.h"

using namespace truck_test;
using State = WoodWorker::WorkerState;
using Target = WoodWorkerTargetType;

namespace {

// Puts one worker of the truck into its states and checks what it does in them. Most cases take
// the worker out of the bed by hand with OutAt, give it a state through SetState or by writing its
// fields, let frames pass, and read its state, held piece and the currency amounts. Others leave
// it to walk out and fell a tree by itself. Tuning is changed before Island(), which must run
// before OutAt because that needs the truck's worker list.
class WorkerTest : public TruckWorld {
 protected:
  // The truck's worker, settled in the bed, then stepped out to `at` by hand.
  WoodWorker& OutAt(const Vec3& at) {
    WoodWorker* w = FirstWorker();
    // A hidden graphic is the sign that the worker is in the bed. The check is EXPECT because a
    // fatal ASSERT returns without a value, which a function returning a reference cannot do.
    EXPECT_TRUE(RunUntil([&] { return !w->_workerGraphic->IsActiveSelf(); }, 5.0f));
    // In the bed the worker is a child of the truck, so it is detached first; otherwise it would
    // go on moving with the truck.
    w->GetTransform().SetParent(nullptr);
    w->GetTransform().SetPosition(at);
    // Shown again, or the tests that wait for the graphic to hide as proof of the return would be
    // satisfied at once.
    w->_workerGraphic->SetActive(true);
    return *w;
  }
};

TEST_F(WorkerTest, ReturnsEmptyHandedAtTwiceItsSpeedAndCarryingAtItsOwn) {
  Island();
  WoodWorker& w = OutAt(Vec3(15, 0, 15));
  EXPECT_FLOAT_EQ(w.initSpeed, 4.0f) << "the tuning's walking speed";
  w.SetState(State::GoingToTarget, Target::Resource, Vec3(20, 0, 20));
  EXPECT_FLOAT_EQ(w._agent->GetSpeed(), 4.0f);
  w.SetState(State::ReturnToSpawner, Target::Spawner);
  EXPECT_FLOAT_EQ(w._agent->GetSpeed(), 8.0f);

  w.SetState(State::GoingToTarget, Target::Resource, Vec3(20, 0, 20));
  // Set before the order, because no frame runs between SetState and the check: the speed is
  // chosen inside the call, 4 when holding and 2 x 4 = 8 when not.
  w._isHolding = true;
  w.SetState(State::ReturnToSpawner, Target::Spawner);
  EXPECT_FLOAT_EQ(w._agent->GetSpeed(), 4.0f) << "a carried piece keeps the walking speed";
  EXPECT_EQ(w._targetPos, parts.spawner->GetReturnPosition());
}

TEST_F(WorkerTest, ReturnOrderIsIgnoredWhileRidingInTheTruck) {
  Island();
  WoodWorker* w = FirstWorker();
  ASSERT_TRUE(RunUntil([&] { return !w->_workerGraphic->IsActiveSelf(); }, 5.0f));
  ASSERT_EQ(w->_currentState, State::Idle);
  w->SetState(State::ReturnToSpawner, Target::Spawner);
  EXPECT_EQ(w->_currentState, State::Idle);
  EXPECT_EQ(w->GetTransform().GetParent(), &parts.object->GetTransform()) << "rides along";
}

TEST_F(WorkerTest, StandingStillRetargetsOrGoesBackWhenCarrying) {
  struct Case {
    bool holding;
    State expected;
  };
  for (const Case c : {Case{false, State::GoingToTarget}, Case{true, State::ReturnToSpawner}}) {
    Island();
    ResourceHolder* tree = nullptr;
    Build([&] { tree = &Tree("Tree", Vec3(0, 0, 6)); });
    WoodWorker& w = OutAt(Vec3(-6, 0, -6));
    Frame();
    // Sent to its own spot: it stands still in GoingToTarget.
    w.SetState(State::GoingToTarget, Target::Resource, w.GetTransform().GetPosition());
    w._isHolding = c.holding;
    // The two runs bracket the time limit for standing still: the state is unchanged after 0.3 s,
    // and the worker has decided by 0.8 s.
    Run(0.3f);
    EXPECT_EQ(w._currentState, State::GoingToTarget);
    Run(0.5f);
    EXPECT_EQ(w._currentState, c.expected) << c.holding;
    // With empty hands the expected state equals the starting one, so only the new target object
    // shows that a choice was made.
    if (!c.holding) {
      EXPECT_EQ(w._targetObject.Get(), &tree->GetSceneObject()) << "the node in reach";
    }
    // Each case needs a fresh world, and the last SetUp leaves one for the TearDown that the test
    // framework calls itself.
    TearDown();
    SetUp();
  }
}

TEST_F(WorkerTest, EnteringTheBedWithAFullLoadLosesThePiece) {
  settings.capacity.baseValue = 3;
  Island();
  Frame();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(parts.spawner->Deliver(currency_ids::Wood));
  ASSERT_TRUE(parts.spawner->IsFullCapacity());
  WoodWorker& w = OutAt(Vec3(6, 0, 0));
  // A pick is accepted only in GoingToTarget with free hands, so the worker gets that state first,
  // aimed at the spot where it stands.
  w.SetState(State::GoingToTarget, Target::Resource, Vec3(6, 0, 0));
  ASSERT_TRUE(w.OnPickDrop(w.GetSceneObject(), wood));
  w._holdingId = "wood_currency";
  EXPECT_TRUE(w._woodResPiece->IsActiveSelf());
  ASSERT_TRUE(RunUntil([&] { return !w._workerGraphic->IsActiveSelf(); }, 5.0f)) << "back in the bed";
  Frame(3);
  EXPECT_FALSE(w._isHolding);
  EXPECT_FALSE(w._woodResPiece->IsActiveSelf());
  EXPECT_EQ(wood->Amount(), 3) << "not taken in";
}

TEST_F(WorkerTest, PieceOfAFullCurrencyIsHeldAtTheTruckUntilThereIsRoom) {
  settings.capacity.baseValue = 3;
  Island();
  Frame();
  rock->SetAmount(3);  // full, while the load id is empty
  parts.spawner->SetCurrentCurrencyId("");
  WoodWorker& w = OutAt(Vec3(6, 0, 0));
  w.SetState(State::GoingToTarget, Target::Resource, Vec3(6, 0, 0));
  ASSERT_TRUE(w.OnPickDrop(w.GetSceneObject(), rock));
  w._holdingId = "rock_currency";
  ASSERT_TRUE(RunUntil([&] { return !w._workerGraphic->IsActiveSelf(); }, 5.0f));
  Run(0.5f);
  EXPECT_TRUE(w._isHolding) << "waiting at the truck";
  EXPECT_EQ(rock->Amount(), 3);
  // Makes room for exactly one: 2 + 1 = 3 puts the amount back at its limit, which shows that the
  // held piece was counted and not just dropped.
  rock->SetAmount(2);
  Frame(3);
  EXPECT_FALSE(w._isHolding);
  EXPECT_EQ(rock->Amount(), 3) << "taken in at the first frame with room";
  EXPECT_EQ(parts.spawner->CurrentCurrencyId(), "rock_currency");
}

TEST_F(WorkerTest, TouchingANodeOtherThanItsTargetStartsNoHit) {
  Island();
  ResourceHolder* a = nullptr;
  ResourceHolder* b = nullptr;
  Build([&] {
    a = &Tree("TreeA", Vec3(30, 0, 30));
    b = &Tree("TreeB", Vec3(-30, 0, 30));
  });
  WoodWorker& w = OutAt(Vec3(-30, 0, 29.2f));
  Frame();
  w.SetTargetInteractable(a);
  w.SetState(State::GoingToTarget, Target::Resource, a->GetInteractPosition(), &a->GetSceneObject());
  Frame(2);
  EXPECT_EQ(b->RegisteredWorkerCount(), 0);
  EXPECT_FALSE(w._isBusy);

  // Put back because it has been walking towards TreeA. The same spot now gives a hit, which shows
  // that the first half had contact with TreeB and ignored it.
  w.GetTransform().SetPosition(Vec3(-30, 0, 29.2f));
  w.SetTargetInteractable(b);
  w.SetState(State::GoingToTarget, Target::Resource, b->GetInteractPosition(), &b->GetSceneObject());
  Frame(2);
  EXPECT_EQ(b->RegisteredWorkerCount(), 1) << "its own target";
  EXPECT_TRUE(w._isBusy);
}

TEST_F(WorkerTest, PushedOffALiveNodeMidHitItWalksBackAndHitsOn) {
  settings.woodRes_lvl_1.maxHp = 100000;
  Island();
  ResourceHolder* tree = nullptr;
  Build([&] { tree = &Tree("Tree", Vec3(0, 0, 6)); });
  WoodWorker* w = FirstWorker();
  ASSERT_TRUE(RunUntil([&] { return w->_isBusy && tree->RegisteredWorkerCount() == 1; }, 8.0f));
  w->GetTransform().SetPosition(Vec3(0, 0, 10));  // shoved out of the contact
  Frame(2);
  EXPECT_FALSE(w->_isBusy) << "not left waiting for a death it cannot cause";
  EXPECT_FALSE(w->_agent->IsStopped());
  EXPECT_EQ(w->_currentState, State::GoingToTarget);
  ASSERT_TRUE(RunUntil([&] { return w->_isBusy && tree->RegisteredWorkerCount() == 1; }, 3.0f)) << "back at it";
  const int hp = tree->CurrentAmount();
  Run(1.0f);
  EXPECT_LT(tree->CurrentAmount(), hp);
}

TEST_F(WorkerTest, PickRefusedWhileHoldingBusyOrNotOut) {
  Island();
  WoodWorker& w = OutAt(Vec3(6, 0, 6));
  struct Case {
    const char* what;
    State state;
    bool holding, busy, accepted;
  };
  for (const Case c : {Case{"out and free", State::GoingToTarget, false, false, true},
                       Case{"holding", State::GoingToTarget, true, false, false},
                       Case{"busy", State::GoingToTarget, false, true, false},
                       Case{"returning", State::ReturnToSpawner, false, false, false}}) {
    // All three fields are written for each row, since the accepted pick in the first row would
    // otherwise change the conditions of the next.
    w._currentState = c.state;
    w._isHolding = c.holding;
    w._isBusy = c.busy;
    EXPECT_EQ(w.OnPickDrop(w.GetSceneObject(), rock), c.accepted) << c.what;
  }
  EXPECT_EQ(w._resourcePiece, w._rockResPiece);
}

TEST_F(WorkerTest, UnknownCurrencyLogsAndKeepsThePiece) {
  Island();
  WoodWorker& w = OutAt(Vec3(6, 0, 6));
  Currency gem;
  gem.id = "gem_currency";
  w._currentState = State::GoingToTarget;
  ASSERT_TRUE(w.OnPickDrop(w.GetSceneObject(), wood));
  // The wood pick has filled the hands, so state and flag are reset, or the second pick would be
  // refused before its currency mattered.
  w._currentState = State::GoingToTarget;
  w._isHolding = false;
  EXPECT_TRUE(w.OnPickDrop(w.GetSceneObject(), &gem));
  EXPECT_EQ(logs.Count("Missing currency"), 1);
  EXPECT_EQ(w._resourcePiece, w._woodResPiece) << "unchanged";
}

}  // namespace

namespace {

// A wood load: the only piece near the felled tree is rock, which is not offered, so
// the worker goes back empty-handed and the rock piece stays for a later load.
TEST_F(WorkerTest, APieceOfTheOtherCurrencyAtTheNodeIsLeftLying) {
  // With no drop from the tree, the wood counted at the end can only be the 1 delivered by hand
  // below.
  settings.woodRes_lvl_1.dropAmount = 0;
  Island();
  ResourceHolder* tree = nullptr;
  Build([&] { tree = &Tree("Tree", Vec3(0, 0, 6)); });
  Frame();
  ASSERT_TRUE(parts.spawner->Deliver(currency_ids::Wood));
  SceneObject& stone = Clone(*AssetStore::LoadTemplate("Res/RockDrop"), Vec3(6, 0.5f, 6), math::Identity());
  parts.spawner->AddDropRes(stone);
  Ref<SceneObject> piece = &stone;
  WoodWorker* w = FirstWorker();
  ASSERT_TRUE(RunUntil([&] { return !tree->IsAlive(); }, 10.0f)) << "the worker fells the tree";
  bool held = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        // Remembered across checks, since a piece picked up and put down again would not show in
        // the final state.
        held = held || w->_isHolding;
        return w->_currentState == State::ReturnToSpawner && !w->_isBusy;
      },
      3.0f));
  EXPECT_FALSE(held);
  EXPECT_EQ(w->_currentTargetType, Target::Spawner);
  Run(3.0f);
  EXPECT_TRUE(piece) << "left lying";
  ASSERT_EQ(parts.spawner->_dropResList.size(), 1u);
  EXPECT_EQ(parts.spawner->_dropResList[0].Get(), piece.Get());
  EXPECT_EQ(rock->Amount(), 0);
  EXPECT_EQ(wood->Amount(), 1);
}

}  // namespace
