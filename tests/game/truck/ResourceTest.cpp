// Resource nodes: the hit rhythm and damage, death once per life, drops, hiding,
// respawn and the start of a node whose tuning gives it no hit points.
#include "TruckWorld.h"
#include "game/core/FXManager.h"
#include "game/core/Tags.h"

using namespace truck_test;

namespace {

// Workers are gained through the truck's own worker attribute, so the tests use the same objects
// that GetWorkers lists. The truck has to exist first, and each test writes its tuning before it
// builds the node that depends on it.
class ResourceTest : public TruckWorld {
 protected:
  // Workers of the truck, as many as asked.
  std::vector<WoodWorker*> Workers(int n) {
    while (static_cast<int>(parts.truck->GetWorkers().size()) < n) parts.truck->_worker.IncreaseValue(1);
    // The truck may already have more than n workers; only the first n are returned. These are
    // plain pointers taken out of the truck's handles, good only while those workers live.
    std::vector<WoodWorker*> out;
    for (int i = 0; i < n; ++i) out.push_back(parts.truck->GetWorkers()[i].Get());
    return out;
  }
  int Drops() const { return static_cast<int>(FindAllWithTag(tags::Drop).size()); }
  // The island with one level 1 tree of `hp` at (40, 0, 0), one frame in.
  ResourceHolder* LoneTree(int hp) {
    // The hit points are set before the island and the tree are built, so the node starts with
    // them.
    settings.woodRes_lvl_1.maxHp = hp;
    Island();
    ResourceHolder* tree = nullptr;
    // At 40 units the tree is far outside the truck's radius of 7, so no worker is sent to it and
    // the hits come only from workers the test registers itself.
    Build([&] { tree = &Tree("Tree", Vec3(40, 0, 0)); });
    Frame();
    return tree;
  }
};

TEST_F(ResourceTest, DiesOnTheFifthHitAboutTwoAndAQuarterSecondsAfterTheFirstRegistration) {
  ResourceHolder* tree = LoneTree(100);
  WoodWorker* w = Workers(1)[0];
  tree->RegisterInteract(*w);
  const double start = Time::GetTimeAsDouble();
  std::vector<std::pair<double, int>> hits;
  int last = tree->CurrentAmount();
  ASSERT_TRUE(RunUntil(
      [&] {
        // The amount is polled, so a hit is stamped when the change is first seen; the tolerances
        // below allow for that. Two hits between polls would merge into one entry and fail the
        // count of five.
        if (tree->CurrentAmount() != last) {
          last = tree->CurrentAmount();
          hits.emplace_back(Time::GetTimeAsDouble() - start, last);
        }
        return !tree->IsAlive();
      },
      5.0f));
  ASSERT_EQ(hits.size(), 5u);
  EXPECT_EQ(hits[0].second, 80) << "one hit per cycle, 20 each";
  EXPECT_NEAR(hits[0].first, 0.325, 0.02);
  EXPECT_NEAR(hits[1].first - hits[0].first, 0.15 + 1.0 / 3.0, 0.02);
  EXPECT_NEAR(hits[4].first, 2.258, 0.03);
  EXPECT_EQ(hits[4].second, 0);
}

// Damage per hit does not multiply with the workers: three of them at tool level 4 still take 20.
// From level 5 each registered worker adds one, giving 20 + 3 = 23.
TEST_F(ResourceTest, ToolLevelFiveAddsOnePerRegisteredWorker) {
  struct Case {
    int tool;
    int expectedHit;
  };
  for (const Case c : {Case{4, 20}, Case{5, 23}}) {
    settings.woodRes_lvl_1.maxHp = 100;
    Island();
    parts.truck->_tool.SetLevel(c.tool);
    ResourceHolder* tree = nullptr;
    Build([&] { tree = &Tree("Tree", Vec3(40, 0, 0)); });
    Frame();
    for (WoodWorker* w : Workers(3)) tree->RegisterInteract(*w);
    // If the repeated registration counted, the level 5 hit would be 24 instead of 23.
    tree->RegisterInteract(*Workers(3)[0]);  // twice counts once
    EXPECT_EQ(tree->RegisteredWorkerCount(), 3);
    // Stops at the first change, so the difference from 100 is exactly one hit.
    ASSERT_TRUE(RunUntil([&] { return tree->CurrentAmount() < 100; }, 1.0f));
    EXPECT_EQ(100 - tree->CurrentAmount(), c.expectedHit) << "tool " << c.tool;
    // The test framework runs these only around the whole test, so each case closes its world and
    // opens a new one by hand. The SetUp after the last case leaves a world for the framework's
    // own TearDown.
    TearDown();
    SetUp();
  }
}

TEST_F(ResourceTest, HitsStopWhenTheLastWorkerLeavesAndOneRoutineServesTheNext) {
  ResourceHolder* tree = LoneTree(1000);
  WoodWorker* w = Workers(1)[0];
  tree->RegisterInteract(*w);
  // Long enough for the first hit at 0.325 s, too short for the second at about 0.81 s.
  Run(0.4f);
  EXPECT_EQ(tree->CurrentAmount(), 980);
  // Leaving and coming back within a cycle: still one hit per cycle.
  tree->UnregisterInteract(*w);
  tree->RegisterInteract(*w);
  // This window runs from 0.4 to 2.4 s and holds the hits at about 0.81, 1.29, 1.78 and 2.26 s. A
  // second routine started by the new registration would add its own hits to these four.
  Run(2.0f);
  const int afterTwoSeconds = 980 - tree->CurrentAmount();
  EXPECT_EQ(afterTwoSeconds, 4 * 20) << "not doubled";
  tree->UnregisterInteract(*w);
  const int held = tree->CurrentAmount();
  Run(1.5f);
  EXPECT_GE(tree->CurrentAmount(), held - 20) << "at most the hit already under way";
  const int stopped = tree->CurrentAmount();
  // The previous wait absorbed any hit already under way, so from here the amount must not change
  // at all.
  Run(1.5f);
  EXPECT_EQ(tree->CurrentAmount(), stopped) << "no hits without workers";
}

TEST_F(ResourceTest, TreeDiesOnceDropsItsPiecesPlaysDieAndHidesAfterTwoSeconds) {
  settings.woodRes_lvl_1.maxHp = 40;
  settings.woodRes_lvl_1.dropAmount = 3;
  TruckParts& t = Island();
  ResourceHolder* tree = nullptr;
  Build([&] { tree = &Tree("Tree", Vec3(5, 0, 0)); });
  // The tree stands 5 units out, inside the radius of 7; the frames let the trigger contact reach
  // the truck's list.
  Frame(2);
  ASSERT_TRUE(Listed(*tree));
  WoodWorker* w = Workers(1)[0];
  // Kills the tree without any hits. No frame runs before the checks below, so leaving the list,
  // dropping, disabling the collider and starting the animation must all happen within this call.
  tree->SetCurrentAmount(0);
  EXPECT_FALSE(Listed(*tree));
  EXPECT_EQ(Drops(), 3);
  EXPECT_EQ(t.spawner->_dropResList.size(), 3u);
  const Vec3 piece = t.spawner->_dropResList[0]->GetTransform().GetPosition();
  EXPECT_NEAR(piece.y, 2.0f, 1e-4f) << "2 units above the node";
  EXPECT_FALSE(tree->_collider->IsEnabled());
  EXPECT_TRUE(tree->_anim->WasCalled("Play Die"));

  // Hits past zero do not drop again.
  tree->SetCurrentAmount(-20);
  // A dead node answers true to a worker that still hits it, and drops nothing more.
  EXPECT_TRUE(tree->Interact(*w));
  EXPECT_EQ(Drops(), 3);

  // The two waits straddle the 2 second mark: still shown at 1.9 s, hidden by 2.1 s.
  Run(1.9f);
  EXPECT_TRUE(tree->IsAvailable());
  EXPECT_TRUE(tree->_resGraphic->IsActiveSelf());
  Run(0.2f);
  EXPECT_FALSE(tree->IsAvailable());
  EXPECT_FALSE(tree->_resGraphic->IsActiveSelf());
}

TEST_F(ResourceTest, RockVanishesAtTheNextFrameWithTheSpawnEffectAtScaleThree) {
  // The effect gets a tag of its own so that the test can find and count it.
  AssetStore::RegisterTemplate("Test/Spark", [](SceneObject& r) { r.SetTag(tags::Spark); });
  Island();
  RockResHolder* stone = nullptr;
  Build([&] {
    auto& fx = SceneObject::Create("FX").AddComponent<FXManager>();
    fx.datas.spawnGood = AssetStore::LoadTemplate("Test/Spark");
    stone = &Rock("Stone", Vec3(30, 0, 0));
  });
  Frame();
  stone->SetCurrentAmount(0);
  std::vector<SceneObject*> sparks = FindAllWithTag(tags::Spark);
  ASSERT_EQ(sparks.size(), 1u);
  EXPECT_EQ(sparks[0]->GetTransform().GetLocalScale(), Vec3(3.0f));
  EXPECT_EQ(Drops(), settings.stoneRes_lvl_1.dropAmount);
  for (SceneObject* d : FindAllWithTag(tags::Drop))
    EXPECT_EQ(d->GetComponent<DropHolder>()->GetCurrencyID(), "rock_currency");
  EXPECT_FALSE(stone->_anim->WasCalled("Play Die"));
  EXPECT_TRUE(stone->IsAvailable());
  // No 2 second wait here, unlike the tree: a single frame is enough to hide the rock.
  Frame();
  EXPECT_FALSE(stone->IsAvailable()) << "hidden at the next frame";
}

TEST_F(ResourceTest, RespawnsWithFullHitPointsAndIsOfferedAgain) {
  settings.woodRes_lvl_1.respawnTime = 1.0f;
  Island();
  parts.truck->ResetWorker(0);  // nobody to hit it again
  ResourceHolder* tree = nullptr;
  Build([&] { tree = &Tree("Tree", Vec3(5, 0, 0)); });
  Frame(2);
  tree->SetCurrentAmount(0);
  // Checks both sides of the 1 second respawn: dead at 0.9 s, alive again by 1.1 s.
  Run(0.9f);
  EXPECT_FALSE(tree->IsAlive());
  Run(0.2f);
  EXPECT_EQ(tree->CurrentAmount(), settings.woodRes_lvl_1.maxHp);
  EXPECT_TRUE(tree->IsAvailable());
  EXPECT_TRUE(tree->_collider->IsEnabled());
  EXPECT_TRUE(tree->_anim->WasCalled("Play ResourceAppear"));
  Frame(2);
  EXPECT_TRUE(Listed(*tree)) << "it enters the sphere anew";
  // The hide belonging to the first death would fall due 2 s after it, when the tree has already
  // been back for a second. This wait runs well past that moment.
  Run(2.5f);
  EXPECT_TRUE(tree->IsAvailable()) << "the old hide does not hide the new life";
}

TEST_F(ResourceTest, NodeWithoutHitPointsStartsDeadAndShowsAfterItsRespawnTime) {
  settings.woodRes_lvl_2.maxHp = 0;
  settings.woodRes_lvl_2.dropAmount = 2;
  settings.woodRes_lvl_2.respawnTime = 3.0f;
  Island();
  ResourceHolder* tree = nullptr;
  Build([&] { tree = &Tree("Stump", Vec3(30, 0, 0), 2); });
  Frame();
  EXPECT_EQ(Drops(), 2) << "drops its pieces when first active";
  // At 2.1 s the 2 second hide has passed but the 3 second respawn has not; the next wait ends at
  // 3.1 s, just after it.
  Run(2.1f);
  EXPECT_FALSE(tree->_resGraphic->IsActiveSelf());
  Run(1.0f);
  EXPECT_TRUE(tree->_resGraphic->IsActiveSelf()) << "visible after the respawn time";
}

// A death at the start must follow the rock's rules as well: rock pieces, no die animation and
// gone one frame later.
TEST_F(ResourceTest, RockThatStartsDeadDropsRockAndVanishesTheRocksWay) {
  settings.stoneRes_lvl_1.maxHp = 0;
  settings.stoneRes_lvl_1.dropAmount = 2;
  Island();
  RockResHolder* stone = nullptr;
  Build([&] { stone = &Rock("Stone", Vec3(30, 0, 0)); });
  Frame();
  ASSERT_EQ(Drops(), 2);
  for (SceneObject* d : FindAllWithTag(tags::Drop))
    EXPECT_EQ(d->GetComponent<DropHolder>()->GetCurrencyID(), "rock_currency");
  EXPECT_FALSE(stone->_anim->WasCalled("Play Die"));
  Frame();
  EXPECT_FALSE(stone->IsAvailable());
}

}  // namespace
