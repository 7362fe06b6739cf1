// Agents: walking to destinations, stopping, steering by velocity and Move,
// Warp, enable and disable, and the crowd around them.
#include "NavFixture.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"

using namespace navtest;

namespace {

// Writes a velocity or moves its agent every physics step, as joystick steering does.
class Steer : public ComponentOf<Steer> {
 public:
  Vec3 velocity{0.0f};  // written each step while not zero
  Vec3 move{0.0f};      // units per second handed to Move each step
  // Both fields are read on each step and either may be left at zero. A zero field makes no call
  // at all, so the agent's own braking or stopping shows through instead of being overwritten by a
  // written zero.
  void OnPhysicsStep() override {
    NavAgent* agent = GetComponent<NavAgent>();
    if (velocity != Vec3(0.0f)) agent->SetVelocity(velocity);
    // Move takes an offset, not a speed, so the rate is scaled by the step's time: 6 units per
    // second over one second adds up to 6 units.
    if (move != Vec3(0.0f)) agent->Move(move * Time::GetDeltaTime());
  }
};

class NavAgentTest : public NavTest {
 protected:
  Vec3 Pos(const NavAgent& a) const { return a.GetTransform().GetPosition(); }
};

}  // namespace

TEST_F(NavAgentTest, WalksAroundAnObstacleToItsDestination) {
  Field();
  Obstacle(Vec3(0, 1, 0), Vec3(2, 2, 20));
  NavAgent& agent = Agent(Vec3(-8, 0, 0));
  agent.SetStoppingDistance(0.5f);
  const Vec3 goal(8, 0, 0);
  ASSERT_TRUE(agent.SetDestination(goal));
  EXPECT_TRUE(agent.HasPath());
  EXPECT_FALSE(agent.IsPathPending());
  EXPECT_EQ(agent.GetPathStatus(), NavPathStatus::Complete);
  EXPECT_EQ(agent.GetDestination(), goal);
  // The box spans x -1 to 1 and z -10 to 10, and its carve adds a radius of 0.5. Round the corners
  // at (-1.5, 10.5) and (1.5, 10.5) the way is about 12.35 + 3 + 12.35 = 27.7, against 16 straight
  // through.
  EXPECT_GT(agent.GetRemainingDistance(), 25.0f) << "measured along the path, not straight";

  float walked = 0.0f;
  Vec3 last = Pos(agent);
  bool arrived = false;
  for (float t = 0.0f; t < 30.0f && !arrived; t += kFrame) {
    app.Frame(kFrame);
    const Vec3 p = Pos(agent);
    walked += Flat(p, last);
    last = p;
    ASSERT_FALSE(std::fabs(p.x) < 1.0f && std::fabs(p.z) < 10.0f) << "inside the wall at " << p.x << ", " << p.z;
    // A velocity of exactly zero is the sign of arrival. The agent also has zero velocity before
    // it sets off, so the first half second does not count.
    arrived = agent.GetVelocity() == Vec3(0.0f) && t > 0.5f;
  }
  ASSERT_TRUE(arrived);
  EXPECT_LE(Flat(Pos(agent), goal), 0.5f + 0.01f);
  EXPECT_GT(walked, 25.0f) << "longer than the straight line of 16";
  EXPECT_LE(agent.GetRemainingDistance(), 0.5f + 0.01f);
  EXPECT_TRUE(agent.HasPath()) << "it keeps its destination after arriving";
}

TEST_F(NavAgentTest, StopsWithinItsStoppingDistanceAtRest) {
  Field();
  // Each pass uses a fresh agent on the same 20-unit run and changes only the stopping distance,
  // zero included.
  for (float stop : {0.0f, 1.0f, 3.0f}) {
    NavAgent& agent = Agent(Vec3(-10, 0, 0));
    agent.SetStoppingDistance(stop);
    const Vec3 goal(10, 0, 0);
    ASSERT_TRUE(agent.SetDestination(goal));
    // The agent must be moving before the wait below, or its initial zero velocity would end that
    // wait at once.
    Run(0.5f);
    ASSERT_TRUE(RunUntil([&] { return agent.GetVelocity() == Vec3(0.0f); }, 20.0f)) << stop;
    const float d = Flat(Pos(agent), goal);
    // A stopping distance of zero still has an arrival tolerance of 0.05, so the limit is 0.06
    // there and 3.01 for a distance of 3. Other tests use the same 0.06 to mean "arrived".
    EXPECT_LE(d, std::max(stop, 0.05f) + 0.01f) << stop;
    EXPECT_GT(d, stop - 0.2f) << "stops when it first comes that close: " << stop;
    // At rest for good: nothing creeps on.
    const Vec3 at = Pos(agent);
    Run(1.0f);
    EXPECT_EQ(Pos(agent), at) << stop;
    // The next pass starts at this same point, so the old agent is removed and a frame run before
    // another one is made.
    Destroy(agent.GetSceneObject());
    app.Frame(kFrame);
  }
}

TEST_F(NavAgentTest, StoppedAgentStandsStillAndKeepsItsDestination) {
  Field();
  NavAgent& agent = Agent(Vec3(-10, 0, 0));
  const Vec3 goal(10, 0, 0);
  ASSERT_TRUE(agent.SetDestination(goal));
  Run(1.0f);
  ASSERT_GT(Pos(agent).x, -9.0f) << "it set off";
  // The stop shows in the velocity at once: no frame runs between this call and the checks that
  // follow.
  agent.SetStopped(true);
  EXPECT_TRUE(agent.IsStopped());
  EXPECT_EQ(agent.GetVelocity(), Vec3(0.0f));
  const Vec3 held = Pos(agent);
  Run(2.0f);
  // Exact equality is meant here: a stopped agent must not drift even by a rounding error over two
  // seconds.
  EXPECT_EQ(Pos(agent), held);
  EXPECT_TRUE(agent.HasPath());
  EXPECT_EQ(agent.GetDestination(), goal);
  EXPECT_GT(agent.GetRemainingDistance(), 15.0f);

  // A new destination while stopped is taken but not walked yet.
  const Vec3 other(-4, 0, 12);
  ASSERT_TRUE(agent.SetDestination(other));
  Run(0.5f);
  EXPECT_EQ(Pos(agent), held);
  // Lifting the stop is enough to start the walk to the destination taken meanwhile; it is not set
  // a second time.
  agent.SetStopped(false);
  ASSERT_TRUE(RunUntil([&] { return Flat(Pos(agent), other) < 0.06f; }, 15.0f));
}

TEST_F(NavAgentTest, StoppedAgentIsNotPushedAsideByWalkers) {
  Field();
  // The post stands 0.2 off the walker's straight line, so a walker that ignored it would pass
  // within 0.2 of its centre. The 0.7 asked for below can only come from steering round.
  NavAgent& post = Agent(Vec3(0, 0, 0.2f), "Post");
  post.SetStopped(true);
  NavAgent& walker = Agent(Vec3(-6, 0, 0), "Walker");
  const Vec3 goal(6, 0, 0);
  ASSERT_TRUE(walker.SetDestination(goal));
  const Vec3 held = Pos(post);
  float closest = 100.0f;
  ASSERT_TRUE(RunUntil(
      [&] {
        // The predicate also samples the gap, so the closest approach is gathered while the walk
        // runs. The starting value of 100 is larger than any gap on this course.
        closest = std::min(closest, Flat(Pos(walker), Pos(post)));
        return Flat(Pos(walker), goal) < 0.06f;
      },
      15.0f));
  EXPECT_LT(Flat(Pos(post), held), 0.01f);
  EXPECT_GT(closest, 0.7f) << "the walker went round, not through";
}

// Walks that cannot close in on their goal still end, at rest, instead of
// pressing on for ever (game logic waits for a velocity of exactly zero).
TEST_F(NavAgentTest, WalkEndsAtRestWhenTheGoalCannotBeReached) {
  Field();
  // Carved to x = -1.5 on its left; a goal inside snaps onto that edge, and
  // avoidance keeps a radius off it.
  Obstacle(Vec3(0, 1, 0), Vec3(2, 2, 6));
  NavAgent& careful = Agent(Vec3(-8, 0, 0), "Careful");
  careful.SetAvoidance(NavAvoidance::Low);
  // From x = -0.2 the left edge of the carve is 1.3 away and the right one 1.7, so the goal snaps
  // to the left, the side the agent comes from.
  ASSERT_TRUE(careful.SetDestination(Vec3(-0.2f, 0, 0)));
  // Two agents sent to one point: the second finds the first standing there.
  NavAgent& first = Agent(Vec3(-8, 0, 8), "First");
  ASSERT_TRUE(first.SetDestination(Vec3(8, 0, 8)));
  // The second agent starts from the first one's starting point, so the first needs time to clear
  // it and to get well ahead.
  Run(5.0f);
  NavAgent& second = Agent(Vec3(-8, 0, 8), "Second");
  ASSERT_TRUE(second.SetDestination(Vec3(8, 0, 8)));
  // The second agent is still at rest when its destination is set. Without this run the wait below
  // could take that for the end of its walk.
  Run(0.5f);
  auto resting = [](NavAgent& a) { return a.GetVelocity() == Vec3(0.0f); };
  ASSERT_TRUE(RunUntil([&] { return resting(careful) && resting(first) && resting(second); }, 15.0f));
  EXPECT_LT(Flat(Pos(careful), Vec3(-1.5f, 0, 0)), 0.6f);
  EXPECT_LT(Flat(Pos(first), Vec3(8, 0, 8)), 0.06f);
  // The second agent cannot stand on the goal, because the first one occupies it. It has to settle
  // about one unit away, between the 0.9 and 1.1 checked here, and still come to a full rest.
  EXPECT_LT(Flat(Pos(second), Vec3(8, 0, 8)), 1.1f);
  EXPECT_GT(Flat(Pos(second), Pos(first)), 0.9f) << "bodies apart";
}

TEST_F(NavAgentTest, WritingVelocityMovesTheAgent) {
  Field();
  NavAgent& agent = Agent(Vec3(0, 0, 0));
  agent.SetVelocity(Vec3(3, 0, 0));
  // Checked before any frame runs, so the written value is visible to callers straight away and
  // not only after the next crowd step.
  EXPECT_EQ(agent.GetVelocity(), Vec3(3, 0, 0)) << "reads back what was written";

  Steer& steer = agent.GetSceneObject().AddComponent<Steer>();
  steer.velocity = Vec3(3, 0, 0);
  Run(1.0f);
  const Vec3 driven = Pos(agent);
  EXPECT_NEAR(driven.x, 3.0f, 0.3f);
  EXPECT_NEAR(driven.z, 0.0f, 0.01f);
  EXPECT_GT(agent.GetVelocity().x, 2.5f);

  // Without new writes it eases to rest under its acceleration (8): about 9/16 further.
  steer.velocity = Vec3(0.0f);
  ASSERT_TRUE(RunUntil([&] { return agent.GetVelocity() == Vec3(0.0f); }, 2.0f));
  // The braking distance is v * v / (2 * a) = 3 * 3 / (2 * 8) = 0.56. The tolerance covers the
  // velocity not being exactly 3 when the writes end.
  EXPECT_NEAR(Pos(agent).x - driven.x, 9.0f / 16.0f, 0.2f);
}

TEST_F(NavAgentTest, MoveShowsInVelocityWhileItLasts) {
  Field();
  NavAgent& agent = Agent(Vec3(0, 0, 0));
  Steer& steer = agent.GetSceneObject().AddComponent<Steer>();
  steer.move = Vec3(0, 0, 6);
  Run(1.0f);
  EXPECT_NEAR(Pos(agent).z, 6.0f, 0.15f);
  EXPECT_NEAR(glm::length(agent.GetVelocity()), 6.0f, 0.01f);
  steer.move = Vec3(0.0f);
  // One short frame without a Move is enough for exact zero. This differs from a written velocity,
  // which eases out under the acceleration.
  app.Frame(0.02f);
  EXPECT_EQ(agent.GetVelocity(), Vec3(0.0f)) << "a released joystick stops the truck at once";
}

TEST_F(NavAgentTest, MoveNeverLeavesTheMeshNorEntersACarve) {
  Field();                                   // x from -20 to 20; walkable to about 19.4
  Obstacle(Vec3(4, 1, -10), Vec3(2, 2, 2));  // carved from x = 2.5 to 5.5 with the agent radius
  NavAgent& agent = Agent(Vec3(17, 0, 0));
  // Move acts immediately, so the position is read with no frame in between. Unclamped, this would
  // end at x = 22, off the ground.
  agent.Move(Vec3(5, 0, 0));
  EXPECT_LE(Pos(agent).x, 19.5f);
  EXPECT_GT(Pos(agent).x, 19.0f) << "it moves up to the edge";
  // The x part is blocked at the edge while the z part has to come through almost whole, which is
  // what sliding means here.
  agent.Move(Vec3(5, 0, 4));
  EXPECT_LE(Pos(agent).x, 19.5f);
  EXPECT_NEAR(Pos(agent).z, 4.0f, 0.05f) << "it slides along the edge";

  agent.Warp(Vec3(0, 0, -10));
  // Ten unit moves would carry the agent from x = 0 to 10, right across the carve. Repeated pushes
  // against the edge must not leak through it a little at a time.
  for (int i = 0; i < 10; ++i) agent.Move(Vec3(1, 0, 0));
  EXPECT_LE(Pos(agent).x, 2.5f + 0.05f);
  EXPECT_GT(Pos(agent).x, 1.8f);
  // The agent is still pressed against the carve's near edge. Moving along that edge from z = -10
  // by 3 must give -7, with nothing lost to the contact.
  agent.Move(Vec3(0, 0, 3));
  EXPECT_NEAR(Pos(agent).z, -7.0f, 0.01f) << "free directions still move the full offset";
  EXPECT_NEAR(Pos(agent).y, 0.0f, 0.25f) << "on the surface";
}

TEST_F(NavAgentTest, WarpPutsTheAgentOnTheMeshAndKeepsItsWalk) {
  Field();
  NavAgent& agent = Agent(Vec3(-10, 0, 0));
  const Vec3 goal(10, 0, 0);
  ASSERT_TRUE(agent.SetDestination(goal));
  Run(0.5f);
  // The target is 2 units above the ground: x and z are kept, and only the height is corrected.
  ASSERT_TRUE(agent.Warp(Vec3(0, 2, 8)));
  EXPECT_NEAR(Pos(agent).x, 0.0f, 1e-4f);
  EXPECT_NEAR(Pos(agent).z, 8.0f, 1e-4f);
  EXPECT_NEAR(Pos(agent).y, 0.0f, 0.25f) << "snapped down onto the surface";
  EXPECT_TRUE(agent.HasPath());
  app.Frame(0.02f);
  EXPECT_GT(agent.GetVelocity().x, 0.0f) << "it walks on from where it landed";
  // The destination from before the warp still holds, so the agent arrives without a new
  // SetDestination.
  ASSERT_TRUE(RunUntil([&] { return Flat(Pos(agent), goal) < 0.06f; }, 15.0f));

  const Vec3 at = Pos(agent);
  // A warp to a point with no mesh near it returns false and leaves the agent exactly where it
  // was.
  EXPECT_FALSE(agent.Warp(Vec3(100, 0, 100)));
  EXPECT_EQ(Pos(agent), at);
}

TEST_F(NavAgentTest, DisablingTakesItOffAndEnablingPutsItBackWhereItStands) {
  Field();
  // Switching off the component and deactivating its whole object must have the same effect, so
  // both go through the same checks.
  for (bool viaObject : {false, true}) {
    NavAgent& agent = Agent(Vec3(-10, 0, 0));
    ASSERT_TRUE(agent.SetDestination(Vec3(10, 0, 0)));
    Run(0.5f);
    auto enable = [&](bool on) {
      if (viaObject)
        agent.GetSceneObject().SetActive(on);
      else
        agent.SetEnabled(on);
    };
    // The agent is in mid-walk here, so there is a path and a velocity to lose. Both must be gone
    // before another frame runs.
    enable(false);
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.GetVelocity(), Vec3(0.0f));
    const Vec3 left = Pos(agent);
    Run(1.0f);
    EXPECT_EQ(Pos(agent), left) << "a disabled agent does not drive its Transform";

    // Moved while disabled, and placed above the surface: enabling must take the new place from
    // the Transform and snap it down, not return to where the agent left the mesh.
    agent.GetTransform().SetPosition(Vec3(5, 2, 5));
    enable(true);
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_NEAR(Flat(Pos(agent), Vec3(5, 0, 5)), 0.0f, 1e-4f);
    EXPECT_NEAR(Pos(agent).y, 0.0f, 0.25f);
    Run(1.0f);
    EXPECT_NEAR(Flat(Pos(agent), Vec3(5, 0, 5)), 0.0f, 1e-4f) << "no path after coming back";
    EXPECT_TRUE(agent.SetDestination(Vec3(5, 0, 10)));
    ASSERT_TRUE(RunUntil([&] { return Flat(Pos(agent), Vec3(5, 0, 10)) < 0.06f; }, 10.0f));
    Destroy(agent.GetSceneObject());
    app.Frame(kFrame);
  }
}

TEST_F(NavAgentTest, FollowsItsTransformWhenSomethingElseMovesIt) {
  Field();
  SceneObject& truck = SceneObject::Create("Truck");
  NavAgent& rider = Agent(Vec3(0, 0, 0), "Rider");
  rider.GetTransform().SetParent(&truck.GetTransform());
  // Stopped, so that all of its movement comes from the parent: 50 frames of 0.1 make 5 units.
  rider.SetStopped(true);
  Run(0.2f);
  for (int i = 0; i < 50; ++i) {
    truck.GetTransform().Translate(Vec3(0.1f, 0, 0));
    app.Frame(0.02f);
  }
  EXPECT_NEAR(Pos(rider).x, 5.0f, 1e-3f) << "carried along, not pulled back";
  // The crowd has it there too: walking on starts from the new place.
  rider.SetStopped(false);
  ASSERT_TRUE(rider.SetDestination(Vec3(5, 0, 6)));
  // From (5, 0) the goal is 6 units straight ahead. A crowd that still had the rider at x = 0
  // would measure about 7.8.
  EXPECT_NEAR(rider.GetRemainingDistance(), 6.0f, 0.1f);
  // Also when the path is asked for in the same frame as the move.
  rider.GetTransform().SetParent(nullptr);
  rider.GetTransform().SetPosition(Vec3(-5, 0, 0));
  // No frame runs after SetPosition, so SetDestination itself must pick up the new place. Measured
  // from the old one at x = 5 the distance would be about 11.7.
  ASSERT_TRUE(rider.SetDestination(Vec3(-5, 0, 6)));
  EXPECT_NEAR(rider.GetRemainingDistance(), 6.0f, 0.1f);
  ASSERT_TRUE(RunUntil([&] { return Flat(Pos(rider), Vec3(-5, 0, 6)) < 0.06f; }, 5.0f));
}

TEST_F(NavAgentTest, FollowsADestinationSetAgainEveryFrame) {
  Field();
  // The leader walks straight through this wall; the follower must go round it.
  Obstacle(Vec3(0, 1, 0), Vec3(2, 2, 20));
  NavAgent& follower = Agent(Vec3(-12, 0, 0));
  Vec3 leader(-4, 0, 0);
  ASSERT_TRUE(follower.SetDestination(leader));
  for (float t = 0.0f; t < 10.0f; t += kFrame) {
    // The leader moves at 5 units per second and stops at x = 12 after 3.2 seconds. It is past the
    // carved wall, at x = 1.5, after about 1.1 seconds, long before the follower could get there.
    leader.x = std::min(leader.x + 5.0f * kFrame, 12.0f);
    ASSERT_TRUE(follower.SetDestination(leader));
    app.Frame(kFrame);
    const Vec3 p = Pos(follower);
    ASSERT_FALSE(std::fabs(p.x) < 1.0f && std::fabs(p.z) < 10.0f) << "through the wall";
    // Once the leader is past the wall the follower heads for its end at once.
    ASSERT_GT(Flat(p, Vec3(-1.5f, 0, 0)), 2.0f) << "walked up to the wall's face at t = " << t;
  }
  EXPECT_EQ(follower.GetPathStatus(), NavPathStatus::Complete);
  ASSERT_TRUE(RunUntil([&] { return Flat(Pos(follower), leader) < 0.06f; }, 5.0f));
}

TEST_F(NavAgentTest, TurnsTowardsItsVelocityAtItsAngularSpeed) {
  Field();
  NavAgent& agent = Agent(Vec3(-10, 0, 0));
  agent.SetAngularSpeed(90.0f);
  ASSERT_TRUE(agent.SetDestination(Vec3(10, 0, 0)));  // a quarter turn from its +z facing
  const Quat start = agent.GetTransform().GetRotation();
  for (int i = 0; i < 5; ++i) app.Frame(0.02f);
  // Five frames of 0.02 at 90 degrees per second allow at most 9 degrees. The next check makes
  // sure that it turned at all.
  EXPECT_LE(math::Angle(start, agent.GetTransform().GetRotation()), 5 * 0.02f * 90.0f + 0.01f);
  EXPECT_GT(math::Angle(start, agent.GetTransform().GetRotation()), 0.0f);
  // The remaining 81 degrees or more take about a second at this rate, so two seconds are enough
  // to face along +x.
  Run(2.0f);
  EXPECT_GT(glm::dot(agent.GetTransform().GetForward(), math::kRight), 0.999f);

  NavAgent& fixed = Agent(Vec3(-10, 0, 5), "Fixed");
  fixed.SetUpdateRotation(false);
  ASSERT_TRUE(fixed.SetDestination(Vec3(10, 0, 5)));
  Run(1.0f);
  EXPECT_GT(Pos(fixed).x, -8.0f);
  // With rotation updates off the agent walks sideways: it moves along +x while its rotation stays
  // exactly as created.
  EXPECT_EQ(fixed.GetTransform().GetRotation(), math::Identity());
}

TEST_F(NavAgentTest, SetDestinationFailsWithoutAMeshPointOrWhenDisabled) {
  Field();
  LogCapture log;
  NavAgent& agent = Agent(Vec3(0, 0, 0));
  EXPECT_FALSE(agent.SetDestination(Vec3(100, 0, 100)));
  EXPECT_FALSE(agent.HasPath());
  EXPECT_EQ(agent.GetPathStatus(), NavPathStatus::Invalid);
  // Without a path the remaining distance is zero too, so a small distance alone does not mean
  // arrival; HasPath or the status has to be asked as well.
  EXPECT_EQ(agent.GetRemainingDistance(), 0.0f);
  agent.SetEnabled(false);
  EXPECT_FALSE(agent.SetDestination(Vec3(5, 0, 0)));
  EXPECT_TRUE(log.Contains("needs an enabled agent"));

  // Here the destination is fine but the agent itself stands off the mesh. That fails as well,
  // with its own log message.
  NavAgent& off = Agent(Vec3(100, 0, 100), "Off");
  EXPECT_FALSE(off.SetDestination(Vec3(0, 0, 0)));
  EXPECT_FALSE(off.IsOnNavMesh());
  EXPECT_TRUE(log.Contains("too far from the navigation mesh"));
}

TEST_F(NavAgentTest, ResetPathStopsTheWalk) {
  Field();
  NavAgent& agent = Agent(Vec3(-10, 0, 0));
  ASSERT_TRUE(agent.SetDestination(Vec3(10, 0, 0)));
  Run(1.0f);
  agent.ResetPath();
  EXPECT_FALSE(agent.HasPath());
  // Dropping the path gets up to two seconds to bring the agent to rest, whereas SetStopped is
  // expected to read zero at once.
  ASSERT_TRUE(RunUntil([&] { return agent.GetVelocity() == Vec3(0.0f); }, 2.0f));
  EXPECT_LT(Pos(agent).x, -4.0f);
}

TEST_F(NavAgentTest, CarvingUnderAStandingAgentPutsItBesideTheCarve) {
  Field();
  NavAgent& agent = Agent(Vec3(0.4f, 0, 0));
  Run(0.2f);
  Obstacle(Vec3(0, 1, 0), Vec3(3, 2, 3));  // carved to 2 from the centre each way
  Run(0.2f);
  const Vec3 p = Pos(agent);
  // The carve reaches 1.5 + 0.5 = 2 from the centre. The agent may come out on any side, so one
  // axis past 1.8 is enough. It has no destination, so it is not walking that brings it out.
  EXPECT_TRUE(std::fabs(p.x) > 1.8f || std::fabs(p.z) > 1.8f) << p.x << ", " << p.z;
  EXPECT_TRUE(agent.IsOnNavMesh());
}

TEST_F(NavAgentTest, CrowdGrowsPastItsFirstCapacity) {
  NavMeshSettings s;
  s.maxAgents = 4;
  GetNav().SetSettings(s);
  Field();
  ASSERT_TRUE(GetNav().Build());  // sized for the agents of the moment: none
  std::vector<NavAgent*> agents;
  // Three rows of four, with x from -12 to -6 and z from -6 to 0: twelve agents in a crowd set up
  // for four.
  for (int i = 0; i < 12; ++i) agents.push_back(&Agent(Vec3(-12.0f + (i % 4) * 2.0f, 0, -6.0f + (i / 4) * 3.0f)));
  for (size_t i = 0; i < agents.size(); ++i)
    ASSERT_TRUE(agents[i]->SetDestination(Pos(*agents[i]) + Vec3(20, 0, 0))) << i;
  Run(0.1f);
  for (NavAgent* a : agents) EXPECT_TRUE(a->HasPath());
  ASSERT_TRUE(RunUntil(
      [&] {
        for (NavAgent* a : agents)
          if (Pos(*a).x < 5.0f) return false;
        return true;
      },
      20.0f));
}

TEST_F(NavAgentTest, RebuildKeepsAgentsOnTheirWay) {
  Field();
  NavAgent& agent = Agent(Vec3(-10, 0, 0));
  const Vec3 goal(10, 0, 0);
  ASSERT_TRUE(agent.SetDestination(goal));
  Run(1.0f);
  const Vec3 before = Pos(agent);
  // The annex covers x from 25 to 55 while the field ends at 20, so the two grounds are not
  // joined. The destination set on it at the end is accepted because there is mesh at that point,
  // although no continuous way leads there.
  Ground(Vec3(40, 0, 0), Vec3(30, 1, 30), "Annex");
  ASSERT_TRUE(GetNav().Build());
  EXPECT_TRUE(agent.IsOnNavMesh());
  EXPECT_TRUE(agent.HasPath());
  // Checked right after Build, before a frame: the agent is put back onto the new mesh where it
  // stood, with a little room for snapping.
  EXPECT_NEAR(Flat(Pos(agent), before), 0.0f, 0.05f);
  ASSERT_TRUE(RunUntil([&] { return Flat(Pos(agent), goal) < 0.06f; }, 15.0f));
  EXPECT_TRUE(agent.SetDestination(Vec3(40, 0, 5))) << "the new ground is walkable";
}

TEST_F(NavAgentTest, ACloneIsAnAgentOfItsOwn) {
  Field();
  NavAgent& agent = Agent(Vec3(-10, 0, 0));
  agent.SetSpeed(5.0f);
  ASSERT_TRUE(agent.SetDestination(Vec3(10, 0, 0)));
  Run(0.5f);
  NavAgent& copy = Clone(agent, Vec3(-10, 0, 8), math::Identity());
  app.Frame(kFrame);
  EXPECT_TRUE(copy.IsOnNavMesh());
  // The clone is taken in mid-walk. It gets the settings, such as the speed of 5, but not the
  // walk: its path starts out empty.
  EXPECT_FALSE(copy.HasPath());
  EXPECT_EQ(copy.GetSpeed(), 5.0f);
  ASSERT_TRUE(copy.SetDestination(Vec3(-10, 0, 14)));
  ASSERT_TRUE(RunUntil([&] { return Flat(Pos(copy), Vec3(-10, 0, 14)) < 0.06f; }, 10.0f));
  EXPECT_TRUE(agent.HasPath());
  EXPECT_GT(Pos(agent).x, -5.0f) << "the original walked on meanwhile";
}

// Two identical walled courses, a whole number of tiles apart: one agent is handed
// its whole path, the other three polygons of it at a time.
TEST_F(NavAgentTest, HandedTheNearPartOfItsPathItWalksTheWholePathsWay) {
  // With a whole number of tiles between them both courses are cut into the same polygons, so a
  // difference between the walkers can only come from the lookahead.
  constexpr float kApart = 19.2f * 6.0f;  // six tiles of 64 cells of 0.3
  for (float x0 : {0.0f, kApart}) {
    Ground(Vec3(x0, 0, 0), Vec3(40, 1, 40));
    // The walls run from z = -20 to 12, then -12 to 20, then -20 to 12. Each leaves its gap at the
    // opposite end from the one before, which forces a winding way.
    Obstacle(Vec3(x0 - 6, 1, -4), Vec3(1, 2, 32));
    Obstacle(Vec3(x0, 1, 4), Vec3(1, 2, 32));
    Obstacle(Vec3(x0 + 6, 1, -4), Vec3(1, 2, 32));
  }
  NavAgent& whole = Agent(Vec3(-15, 0, 0), "Whole");
  NavAgent& near = Agent(Vec3(kApart - 15, 0, 0), "Near");
  near.SetPathLookahead(3);
  ASSERT_TRUE(whole.SetDestination(Vec3(15, 0, 0)));
  ASSERT_TRUE(near.SetDestination(Vec3(kApart + 15, 0, 0)));
  EXPECT_NEAR(near.GetRemainingDistance(), whole.GetRemainingDistance(), 0.01f) << "measured along the whole path";
  EXPECT_GT(whole.GetRemainingDistance(), 60.0f) << "the course winds";

  float apart = 0.0f, walked = 0.0f;
  Vec3 last = Pos(near);
  // The half second keeps the loop from ending on the zero velocity before the start. After that
  // it runs until the whole-path walker rests.
  for (float t = 0.0f; t < 30.0f && (whole.GetVelocity() != Vec3(0.0f) || t < 0.5f); t += kFrame) {
    app.Frame(kFrame);
    // The second walker is shifted back by the distance between the courses, so that both are
    // compared in the same coordinates.
    apart = std::max(apart, Flat(Pos(near) - Vec3(kApart, 0, 0), Pos(whole)));
    walked += Flat(Pos(near), last);
    last = Pos(near);
  }
  EXPECT_EQ(whole.GetVelocity(), Vec3(0.0f)) << "the whole-path walker arrived";
  ASSERT_TRUE(RunUntil([&] { return near.GetVelocity() == Vec3(0.0f); }, 2.0f));
  EXPECT_LE(Flat(Pos(near), Vec3(kApart + 15, 0, 0)), 0.06f);
  EXPECT_LT(apart, 0.3f) << "the two walked the same way";
  EXPECT_GT(walked, 60.0f);
}

// A carve laid across the far part of the way, beyond what the crowd was handed.
TEST_F(NavAgentTest, HandedTheNearPartItGoesRoundACarveLaidFurtherOn) {
  Ground(Vec3(0), Vec3(60, 1, 20));
  NavAgent& agent = Agent(Vec3(-25, 0, 0));
  agent.SetPathLookahead(2);
  const Vec3 goal(25, 0, 0);
  ASSERT_TRUE(agent.SetDestination(goal));
  Run(0.5f);
  // This wall covers z from -10 to 6 on ground that reaches 10, so the only way past is the strip
  // at the +z end.
  Obstacle(Vec3(15, 1, -2), Vec3(1, 2, 16));
  bool arrived = false;
  for (float t = 0.0f; t < 20.0f && !arrived; t += kFrame) {
    app.Frame(kFrame);
    const Vec3 p = Pos(agent);
    ASSERT_FALSE(std::fabs(p.x - 15.0f) < 0.5f && p.z < 6.0f) << "inside the carve at " << p.x << ", " << p.z;
    // No start-up guard is needed here, because the agent has already been walking for half a
    // second.
    arrived = agent.GetVelocity() == Vec3(0.0f);
  }
  ASSERT_TRUE(arrived);
  EXPECT_LE(Flat(Pos(agent), goal), 0.06f);
}
