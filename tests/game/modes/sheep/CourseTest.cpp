// A flock run end to end on engine frames, physics and navigation.
#include "engine/navigation/NavObstacle.h"
#include "game/modes/sheep/Multiplier.h"
#include "game/modes/sheep/RewardArea.h"
#include "game/modes/sheep/Substractor.h"
#include "tests/game/modes/sheep/SheepWorld.h"

namespace sheep_test {
namespace {

class Course : public SheepWorld {};

// Six sheep pass a doubling multiplier and then a subtractor that takes three:
// nine reach the reward area, every one of them is counted there, and the end
// screen shows the nine and pays 90 gold.
TEST_F(Course, FlockPassesMultiplierAndSubtractorAndTheRewardAreaCountsWhoArrives) {
  Meadow(120.0f);
  Services(12);
  target->GetTransform().SetPosition(Vec3(0.0f, 0.0f, -100.0f));
  for (int i = 0; i < 6; ++i) Sheep(Vec3(-2.5f + static_cast<float>(i), 0.0f, 0.0f));

  auto& multiplier = SceneObject::Create("Multiplier").AddComponent<Multiplier>();
  multiplier.areaCollider = &Relay("MultiplierArea", -20.0f);
  auto& subtractor = SceneObject::Create("Subtractor").AddComponent<Substractor>();
  subtractor.amount = 3;
  subtractor.areaCollider = &Relay("SubtractorArea", -45.0f);
  engine::Ref<engine::SceneObject> subtractorObject = &subtractor.GetSceneObject();
  SceneObject& reward = SceneObject::Create("Reward");
  reward.GetTransform().SetPosition(Vec3(0.0f, 0.0f, -85.0f));
  auto& box = reward.AddComponent<engine::BoxCollider>();
  box.SetTrigger(true);
  box.SetSize(Vec3(12.0f, 3.0f, 6.0f));
  reward.AddComponent<RewardArea>();

  const int startCoins = Coins().Amount();
  Frames(2);
  EXPECT_EQ(Alive(), 6);
  Seconds(1.0f);
  for (const auto& s : sheep)
    EXPECT_NEAR(s->GetTransform().GetPosition().z, 0.0f, 0.3f) << "the flock idles before the run";

  manager->StartRun();
  ASSERT_TRUE(RunUntil([&] { return endScreen->IsActiveSelf(); }, 40.0f)) << Alive() << " alive";
  EXPECT_FALSE(failScreen->IsActiveSelf());
  EXPECT_EQ(Alive(), 9);
  EXPECT_EQ(manager->_currentRewarded, 9);
  for (const auto& s : manager->animalUnits) EXPECT_TRUE(s->isRewarded);
  EXPECT_FALSE(subtractorObject) << "a subtractor that has taken its number goes";
  EXPECT_EQ(labels[1]->GetText(), "Saved 9");
  EXPECT_EQ(labels[2]->GetText(), "+90");
  EXPECT_EQ(Coins().Amount(), startCoins + 90);

  // Rewarded sheep come to rest at the target and stay there.
  Seconds(6.0f);
  for (const auto& s : manager->animalUnits) {
    EXPECT_LT(engine::math::Distance(s->GetTransform().GetPosition(), target->GetTransform().GetPosition()), 4.0f);
    EXPECT_TRUE(s->_agent->IsStopped());
  }
  EXPECT_EQ(Coins().Amount(), startCoins + 90) << "the gold is paid once";
}

// A fence of obstacles across the way with one opening leads the flock through it.
TEST_F(Course, ObstaclesAcrossTheMeadowLeadTheFlockThroughTheOpening) {
  Meadow(80.0f, 10.0f);
  Services(0);
  target->GetTransform().SetPosition(Vec3(0.0f, 0.0f, -70.0f));
  for (int i = 0; i < 4; ++i) Sheep(Vec3(-1.5f + static_cast<float>(i), 0.0f, 0.0f));
  // A wall from x = -10 to x = 4 at z = -30: the way is open on the right only.
  SceneObject& wall = SceneObject::Create("Wall");
  wall.GetTransform().SetPosition(Vec3(-3.0f, 0.0f, -30.0f));
  wall.AddComponent<engine::NavObstacle>().SetSize(Vec3(14.5f, 2.0f, 0.5f));
  std::vector<float> crossingX(4, 0.0f);
  Frames(2);
  manager->StartRun();
  for (int f = 0; f < 60 * 15; ++f) {
    app->Frame(1.0f / 60.0f);
    for (size_t i = 0; i < sheep.size(); ++i)
      if (sheep[i] && std::abs(sheep[i]->GetTransform().GetPosition().z + 30.0f) < 0.5f)
        crossingX[i] = sheep[i]->GetTransform().GetPosition().x;
  }
  for (float x : crossingX) EXPECT_GT(x, 4.0f) << "every sheep passes through the opening";
}

}  // namespace
}  // namespace sheep_test
