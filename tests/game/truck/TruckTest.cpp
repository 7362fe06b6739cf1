// The truck's attributes, speed rule, workers and save record.
#include "TruckWorld.h"
#include "engine/runtime/JsonRecord.h"

using namespace truck_test;

namespace {

class TruckTest : public TruckWorld {};

TEST_F(TruckTest, StartsWithTuningAttributesOneWorkerAndTheAgentOffForAMoment) {
  // Tuning goes in before Island, because the truck takes its starting attributes from it.
  settings.truckSpeed = 7.5f;
  settings.moveSpeed.baseValue = 100;
  settings.capacity.baseValue = 12;
  settings.tool.baseValue = 2;
  TruckParts& t = Island();
  Truck& truck = *t.truck;

  // The list order is not the order of the type numbers: the worker attribute sits at index 1 and
  // capacity at 2, while the save record numbers capacity 1 and worker 2. Look attributes up with
  // GetAttribute rather than using a type as an index.
  ASSERT_EQ(truck._attributes.size(), 4u);
  EXPECT_EQ(truck._attributes[0], &truck._moveSpeed);
  EXPECT_EQ(truck._attributes[1], &truck._worker);
  EXPECT_EQ(truck._attributes[2], &truck._capacity);
  EXPECT_EQ(truck._attributes[3], &truck._tool);
  EXPECT_EQ(truck.GetAttribute(Truck::TruckAttributeType::Capacity)->GetValue(), 12);
  EXPECT_EQ(truck.GetAttribute(Truck::TruckAttributeType::Tool)->GetValue(), 2);
  for (Truck::TruckAttribute* a : truck._attributes) EXPECT_EQ(a->GetLevel(), 1);

  EXPECT_FLOAT_EQ(t.agent->GetSpeed(), 7.5f) << "the start speed is the tuning speed itself";
  // The whole-number base only matters once a percentage is applied; until then the agent runs at
  // the full 7.5.
  EXPECT_EQ(truck.initSpeed, 7) << "truncated";
  EXPECT_EQ(truck.GetWorkers().size(), 1u);
  EXPECT_FALSE(t.agent->IsEnabled());
  // The agent must still be off after 0.1 s and on by 0.2 s, so the moment of switching lies
  // between the two checks.
  Run(0.1f);
  EXPECT_FALSE(t.agent->IsEnabled());
  Run(0.1f);
  EXPECT_TRUE(t.agent->IsEnabled());
}

// The percentage applies to the truncated base speed: 7.5 becomes 7, so 100 percent gives 7.0 and
// not 7.5. Likewise 8 at 120 gives 9.6 and 8 at 50 gives 4.
TEST_F(TruckTest, SpeedIsAPercentageOfTheBaseSpeed) {
  struct Case {
    float truckSpeed;
    int value;
    float expected;
  };
  Build([&] {
    Services();
    Ground();
  });
  for (const Case c : {Case{7.5f, 100, 7.0f}, Case{8.0f, 120, 9.6f}, Case{8.0f, 50, 4.0f}}) {
    settings.truckSpeed = c.truckSpeed;  // the tuning the bootstrap hands in
    Build([&] { MakeTruck(); });
    TruckParts& t = parts;
    Truck::TruckData saved = t.truck->GetTruckData();
    // This changes only the copy in the record; the agent's speed follows when SetTruckData
    // applies it.
    saved.moveSpeed.SetValue(c.value);
    t.truck->SetTruckData(saved);
    EXPECT_NEAR(t.agent->GetSpeed(), c.expected, 1e-4f) << c.truckSpeed << " at " << c.value;
    // The old truck must be gone before the next case builds its own on the same ground. After
    // that t shows the new truck, since it refers to the shared parts.
    Destroy(*t.object);
    Frame();
  }
}

TEST_F(TruckTest, PurchasesApplyAtOnce) {
  TruckParts& t = Island();
  Truck& truck = *t.truck;
  wood->SetAmount(3);

  // 5 + 4 = 9 for both currencies. The level rises by one per purchase, whatever the amount
  // bought.
  truck._capacity.IncreaseValue(4);
  EXPECT_EQ(wood->Max(), 9) << "both load currencies, though only one holds the load";
  EXPECT_EQ(rock->Max(), 9);
  EXPECT_EQ(truck._capacity.GetLevel(), 2);

  truck._tool.IncreaseValue(1);
  // The message has no space before the number, and the count of one shows that the purchase fires
  // a single time.
  EXPECT_EQ(logs.Count("Tool Level increase to2"), 1);

  truck._worker.IncreaseValue(1);
  EXPECT_EQ(truck.GetWorkers().size(), 2u) << "each worker purchase adds exactly one";

  truck._moveSpeed.IncreaseValue(20);
  EXPECT_NEAR(t.agent->GetSpeed(), 1.2f * 8.0f, 1e-4f);

  // Plain stores do not fire.
  truck._capacity.SetValue(30);
  EXPECT_EQ(wood->Max(), 9);
}

TEST_F(TruckTest, LoadingASaveRestoresAttributesAndTheWorkerCountFromTheLevel) {
  TruckParts& t = Island();
  Frame();
  // The arguments are type, value and level. Worker is given value 1 and level 3 on purpose, so
  // that a count taken from the value would show up as one worker instead of three.
  Truck::TruckData saved;
  saved.moveSpeed = Truck::TruckAttribute(Truck::TruckAttributeType::MoveSpeed, 100, 1);
  saved.capacity = Truck::TruckAttribute(Truck::TruckAttributeType::Capacity, 30, 4);
  saved.workerAmount = Truck::TruckAttribute(Truck::TruckAttributeType::Worker, 1, 3);
  saved.tool = Truck::TruckAttribute(Truck::TruckAttributeType::Tool, 1, 3);
  // A handle rather than a plain pointer, so it can be tested after the worker is destroyed.
  Ref<WoodWorker> first = t.truck->GetWorkers().front();
  // Drops the messages from building the island, leaving only what the load itself writes.
  logs.Clear();

  t.truck->SetTruckData(saved);
  EXPECT_EQ(t.truck->GetWorkers().size(), 3u) << "the level counts, not the value";
  EXPECT_EQ(wood->Max(), 30);
  EXPECT_EQ(rock->Max(), 30);
  EXPECT_EQ(t.truck->_tool.GetLevel(), 3);
  EXPECT_FALSE(logs.Contains("Tool Level")) << "nothing is logged for the tool";
  // The replaced worker is checked after a frame, when its removal has taken effect.
  Frame();
  EXPECT_FALSE(first) << "the previous worker left the game";

  // The listeners stay bound to the same attribute objects.
  t.truck->_worker.IncreaseValue(1);
  // If loading had swapped in new attribute objects, this purchase would go unheard and the count
  // would stay at 3.
  EXPECT_EQ(t.truck->GetWorkers().size(), 4u);
}

TEST_F(TruckTest, ToolLevelDecidesWhichNodesItHarvests) {
  TruckParts& t = Island();
  ResourceHolder* nodes[3];
  Build([&] {
    for (int level = 1; level <= 3; ++level)
      nodes[level - 1] = &Tree("Tree" + std::to_string(level), Vec3(40.0f, 0, 10.0f * level), level);
  });
  struct Case {
    int tool, node;
    bool accepted;
  };
  // A node is accepted when its level is no higher than the tool's. The pairs test both sides of
  // that limit: equal levels pass, one level above fails.
  for (const Case c : {Case{1, 1, true}, Case{1, 2, false}, Case{2, 2, true}, Case{2, 3, false}, Case{3, 3, true}}) {
    t.truck->_tool.SetLevel(c.tool);
    EXPECT_EQ(t.truck->CheckResourceLevel(*nodes[c.node - 1]), c.accepted) << c.tool << " vs " << c.node;
  }
}

TEST_F(TruckTest, MovingMeansFasterThanOneUnitPerSecond) {
  TruckParts& t = Island();
  // Waits out the start, during which the agent is disabled for up to 0.2 s; the velocity checks
  // need it on the navigation mesh.
  Run(0.3f);
  ASSERT_TRUE(t.agent->IsOnNavMesh());
  // Exactly 1.0 does not count as moving, while 1.01 does. The second check uses another axis, so
  // the speed is what matters and not the direction.
  t.agent->SetVelocity(Vec3(1.0f, 0, 0));
  EXPECT_FALSE(t.truck->IsMoving());
  t.agent->SetVelocity(Vec3(0, 0, 1.01f));
  EXPECT_TRUE(t.truck->IsMoving());
}

TEST_F(TruckTest, SaveRecordIsWrittenAsTheFileExpects) {
  TruckParts& t = Island();
  t.truck->_capacity.IncreaseValue(4);
  // Compares the whole text, so renaming a key, reordering the fields or renumbering a type breaks
  // this test, as it would break saves already written. Capacity shows 5 + 4 = 9 at level 2.
  EXPECT_EQ(ToJson(t.truck->GetTruckData()),
            "{\"moveSpeed\":{\"type\":0,\"_attributeValue\":100,\"_level\":1},"
            "\"capacity\":{\"type\":1,\"_attributeValue\":9,\"_level\":2},"
            "\"workerAmount\":{\"type\":2,\"_attributeValue\":1,\"_level\":1},"
            "\"tool\":{\"type\":3,\"_attributeValue\":1,\"_level\":1}}");
  Truck::TruckData back;
  ASSERT_TRUE(FromJson(ToJson(t.truck->GetTruckData()), back));
  EXPECT_EQ(back.capacity.type, Truck::TruckAttributeType::Capacity);
  EXPECT_EQ(back.capacity.GetValue(), 9);
  EXPECT_EQ(back.capacity.GetLevel(), 2);
}

TEST_F(TruckTest, WorkerGroupPositionIsTheWorkersMean) {
  TruckParts& t = Island();
  t.truck->_worker.IncreaseValue(1);
  ASSERT_EQ(t.truck->GetWorkers().size(), 2u);
  // No frame runs between placing the workers and reading the mean, so their agents cannot move
  // them: (2 + 4) / 2 = 3 along x and (0 + 6) / 2 = 3 along z.
  t.truck->GetWorkers()[0]->GetTransform().SetPosition(Vec3(2, 0, 0));
  t.truck->GetWorkers()[1]->GetTransform().SetPosition(Vec3(4, 0, 6));
  const Vec3 mean = t.truck->workerGroupPos();
  EXPECT_NEAR(mean.x, 3.0f, 1e-5f);
  EXPECT_NEAR(mean.z, 3.0f, 1e-5f);
}

}  // namespace
