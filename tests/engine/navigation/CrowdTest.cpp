// The crowd step itself: whom each walker counts as its neighbours, and walkers
// whose corridor the mesh broke.
#include <algorithm>
#include <random>
#include <vector>

#include "NavFixture.h"
#include "engine/navigation/Crowd.h"

using namespace navtest;

namespace {

class CrowdTest : public NavTest {
 protected:
  Crowd& GetCrowd() { return *GetNav().GetCrowd(); }

  const dtCrowdAgent* RecordOf(const NavAgent& agent) {
    Crowd& crowd = GetCrowd();
    for (int i = 0; i < crowd.GetCapacity(); ++i)
      if (crowd.GetAgent(i)->active && crowd.GetAgent(i)->params.userData == &agent) return crowd.GetAgent(i);
    return nullptr;
  }
};

}  // namespace

// A dense flock with a few far-seeing walkers among it: each walker's neighbours
// are exactly the nearest six within its range, as a search of everyone finds them.
TEST_F(CrowdTest, EachWalkerKeepsTheNearestSixInItsRange) {
  Ground(Vec3(0.0f), Vec3(60, 1, 60));
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> jitter(-0.2f, 0.2f);
  std::vector<NavAgent*> agents;
  for (int i = 0; i < 180; ++i) {
    NavAgent& a =
        Agent(Vec3(-12.0f + 1.3f * static_cast<float>(i % 18) + jitter(rng), 0, -6.0f + 1.3f * (i / 18) + jitter(rng)));
    a.SetRadius(0.4f);
    // One sees the whole field: its search ends at the grid's edge.
    a.SetNeighbourRange(i == 7 ? 1e9f : i % 23 == 0 ? 9.0f : 2.6f);
    agents.push_back(&a);
  }
  app.Frame(kFrame);
  for (NavAgent* a : agents) ASSERT_TRUE(a->SetDestination(Vec3(20, 0, 20)));
  // A step that moves no one (no time passes, no one overlaps) finds neighbours
  // where everyone stands now.
  GetCrowd().Step(0.0f);

  int checked = 0;
  for (NavAgent* a : agents) {
    const dtCrowdAgent* ag = RecordOf(*a);
    ASSERT_NE(ag, nullptr);
    const float range = ag->params.collisionQueryRange;
    std::vector<float> expected;
    for (NavAgent* b : agents) {
      const dtCrowdAgent* other = RecordOf(*b);
      if (other == ag) continue;
      const float dx = ag->npos[0] - other->npos[0], dz = ag->npos[2] - other->npos[2];
      if (dx * dx + dz * dz <= range * range) expected.push_back(dx * dx + dz * dz);
    }
    std::sort(expected.begin(), expected.end());
    expected.resize(std::min<size_t>(expected.size(), DT_CROWDAGENT_MAX_NEIGHBOURS));
    ASSERT_EQ(ag->nneis, static_cast<int>(expected.size())) << "range " << range;
    for (int j = 0; j < ag->nneis; ++j) EXPECT_FLOAT_EQ(ag->neis[j].dist, expected[static_cast<size_t>(j)]);
    checked += ag->nneis > 0;
  }
  EXPECT_GT(checked, 170) << "nearly everyone has neighbours in a flock this dense";
}

// A carve laid across the way rebuilds the tiles under the walker: the step plans
// its way anew before it steers, so it never stands a step without corners.
TEST_F(CrowdTest, ACarveUnderTheCorridorIsWalkedRoundWithoutALostStep) {
  Field();
  NavAgent& agent = Agent(Vec3(-15, 0, 0));
  ASSERT_TRUE(agent.SetDestination(Vec3(15, 0, 0)));
  Run(1.0f);
  const float speed = glm::length(agent.GetVelocity());
  ASSERT_GT(speed, 1.0f);
  Obstacle(Vec3(2, 1, 0), Vec3(2, 2, 12));
  for (int step = 0; step < 30; ++step) {
    app.Frame(kFrame);
    const dtCrowdAgent* ag = RecordOf(agent);
    ASSERT_NE(ag, nullptr);
    ASSERT_GT(ag->ncorners, 0) << "step " << step;
    EXPECT_GT(glm::length(agent.GetVelocity()), 0.8f * speed) << "step " << step;
  }
  EXPECT_TRUE(RunUntil([&] { return Flat(agent.GetTransform().GetPosition(), Vec3(15, 0, 0)) < 0.6f; }, 20.0f));
}
