// Building the mesh from surfaces, carving it with obstacles, and the mesh queries.
#include <memory>

#include "NavFixture.h"
#include "engine/runtime/Log.h"

using namespace navtest;

namespace {

// Lays out slabs, quads and box obstacles in a headless App, then checks sampling, path finding
// and raycasts against distances worked out from the layout. Only the first two tests call Build;
// elsewhere the mesh comes into being without it, with obstacles placed beforehand already carved.
// Once a mesh exists, moving or removing an obstacle shows in the answers after a frame has run,
// so tests call Step or Run before asking again. The two points here are the centres of the rooms
// from MakeRooms, whose sole link is the corridor, so a path between them tells whether that
// corridor is open.
const Vec3 kLeft(-12, 0, 0), kRight(12, 0, 0);

// Sums the straight pieces between neighbouring corners. Starting at 1 makes a path with no corner
// or a single one measure 0.
float Length(const NavPath& p) {
  float d = 0.0f;
  for (size_t i = 1; i < p.corners.size(); ++i) d += math::Distance(p.corners[i - 1], p.corners[i]);
  return d;
}

// A flat square with sides of 2 * half, centred on its own origin, so the object's Transform alone
// decides where it lies.
std::shared_ptr<Mesh> Quad(float half) {
  auto m = std::make_shared<Mesh>();
  m->positions = {{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}};
  m->normals.assign(4, math::kUp);
  m->submeshes = {{0, 3, 2, 0, 2, 1}};  // counter-clockwise seen from above
  return m;
}

class NavMeshTest : public NavTest {
 protected:
  // Two rooms joined by a corridor 3 units wide (2 walkable once the edges are
  // kept clear of agent bodies), running along x from -5 to 5.
  void MakeRooms() {
    // The slabs meet exactly at x = -5 and x = 5 with all tops at y = 0. A gap or a step there
    // could split the rooms and make the path checks fail for the wrong reason.
    Ground(Vec3(-12, 0, 0), Vec3(14, 1, 20));
    Ground(Vec3(0, 0, 0), Vec3(10, 1, 3));
    Ground(Vec3(12, 0, 0), Vec3(14, 1, 20));
  }
  // Runs one physics step, which applies obstacle changes.
  void Step() { app.Frame(0.02f); }
};

}  // namespace

TEST_F(NavMeshTest, BuildsWalkableTopsOfBoxesAndMeshes) {
  Ground(Vec3(-25, 0, 0), Vec3(10, 1, 10));
  SceneObject& quad = SceneObject::Create("Quad");
  quad.GetTransform().SetPosition(Vec3(0, 3, 0));
  quad.AddComponent<NavSurface>().SetMesh(Quad(5));
  // Mirroring turns the winding over; the surface must stay walkable.
  SceneObject& mirrored = SceneObject::Create("Mirrored");
  mirrored.GetTransform().SetPosition(Vec3(25, 6, 0));
  mirrored.GetTransform().SetLocalScale(Vec3(-1, 1, 1));
  mirrored.AddComponent<NavSurface>().SetMesh(Quad(5));

  ASSERT_TRUE(GetNav().Build());
  EXPECT_GT(GetNav().PolygonCount(), 0);
  struct Case {
    // Each probe floats 0.5 above its surface, within the search range of 1, so the hit must be
    // pulled down onto the surface.
    Vec3 probe;
    float height;
  } cases[] = {{{-25, 0.5f, 0}, 0.0f}, {{0, 3.5f, 0}, 3.0f}, {{25, 6.5f, 0}, 6.0f}};
  for (const Case& c : cases) {
    Vec3 hit;
    ASSERT_TRUE(NavMesh::SamplePosition(c.probe, 1.0f, hit)) << c.probe.x;
    EXPECT_NEAR(hit.y, c.height, 0.11f) << c.probe.x;
    EXPECT_NEAR(hit.x, c.probe.x, 0.01f);
  }
  Vec3 hit;
  // The nearest surface edges are at x = 5 and x = 20, far beyond the range of 1.
  EXPECT_FALSE(NavMesh::SamplePosition(Vec3(12, 0, 0), 1.0f, hit)) << "gap between the surfaces";
  // Edges are kept an agent radius away from the drop.
  EXPECT_FALSE(NavMesh::SamplePosition(Vec3(-20.2f, 0, 0), 0.2f, hit));
  // The slab ends at x = -20 and the mesh about 0.5 further in. The probe at -20.2 reaches only to
  // -20.4 and misses, while -21 is already on the mesh.
  EXPECT_TRUE(NavMesh::SamplePosition(Vec3(-21.0f, 0, 0), 0.2f, hit));
}

TEST_F(NavMeshTest, BuildWithoutSurfacesFailsAndBuildsOnceOneAppears) {
  // The capture must exist before Build runs, or the message is missed.
  LogCapture log;
  EXPECT_FALSE(GetNav().Build());
  EXPECT_TRUE(log.Contains("no walkable surface"));
  Vec3 hit;
  EXPECT_FALSE(NavMesh::SamplePosition(Vec3(0.0f), 5.0f, hit));
  Field();
  EXPECT_TRUE(NavMesh::SamplePosition(Vec3(0.0f), 5.0f, hit)) << "the first query after a surface appears builds";
}

TEST_F(NavMeshTest, PathGoesAroundAWall) {
  Field();
  Obstacle(Vec3(0, 1, 0), Vec3(2, 2, 20));
  NavPath path;
  ASSERT_TRUE(NavMesh::CalculatePath(Vec3(-8, 0, 0), Vec3(8, 0, 0), path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  // Start, end and at least one turn between them; two corners would mean a straight line through
  // the wall.
  EXPECT_GE(path.corners.size(), 3u);
  // Around the end of a wall 20 long: at least twice the hypotenuse to its tip.
  EXPECT_GT(Length(path), 2.0f * std::sqrt(8.0f * 8.0f + 10.0f * 10.0f));
  EXPECT_NEAR(math::Distance(path.corners.back(), Vec3(8, 0, 0)), 0.0f, 0.3f);
}

TEST_F(NavMeshTest, RaycastStopsAtTheCarvedEdge) {
  Field();
  Obstacle(Vec3(0, 1, 0), Vec3(2, 2, 20));
  NavHit hit;
  // True means the ray was blocked. A ray that gets through returns false and still fills in the
  // position, with its end point, as the last check shows.
  ASSERT_TRUE(NavMesh::Raycast(Vec3(-8, 0, 0), Vec3(8, 0, 0), hit));
  // The wall's face is at x = -1, and the carve keeps an agent radius (0.5) more.
  EXPECT_NEAR(hit.position.x, -1.5f, 0.35f);
  // The normal faces back towards the start of the ray, so it points along -x here.
  EXPECT_LT(hit.normal.x, -0.9f);
  EXPECT_FALSE(NavMesh::Raycast(Vec3(-8, 0, 15), Vec3(8, 0, 15), hit)) << "past the end of the wall";
  EXPECT_NEAR(hit.position.x, 8.0f, 1e-4f);
}

// Each way an obstacle goes away must give its area back.
class CorridorLift : public NavMeshTest, public ::testing::WithParamInterface<int> {};

TEST_P(CorridorLift, ObstacleShutsTheCorridorUntilLifted) {
  MakeRooms();
  // The gate is 4 deep across a corridor 3 wide, so no gap is left beside it. Its face at x = -0.5
  // plus the 0.5 clearance stops paths near x = -1.
  NavObstacle& gate = Obstacle(Vec3(0, 0.5f, 0), Vec3(1, 1, 4));
  NavPath path;
  ASSERT_TRUE(NavMesh::CalculatePath(kLeft, kRight, path));
  EXPECT_EQ(path.status, NavPathStatus::Partial);
  EXPECT_LT(path.corners.back().x, -0.9f) << "the partial path ends before the gate";

  NavAgent& agent = Agent(kLeft);
  // An unreachable goal is still accepted: the call returns true and the agent heads for the
  // closest point it can reach.
  ASSERT_TRUE(agent.SetDestination(kRight));
  EXPECT_EQ(agent.GetPathStatus(), NavPathStatus::Partial);
  Run(6.0f);
  EXPECT_LT(agent.GetTransform().GetPosition().x, -1.0f) << "the agent cannot get through";
  EXPECT_EQ(agent.GetVelocity(), Vec3(0.0f)) << "it waits at the closest point";

  switch (GetParam()) {
    case 0:
      gate.SetEnabled(false);
      break;
    case 1:
      gate.GetSceneObject().SetActive(false);
      break;
    case 2:
      Destroy(gate.GetSceneObject());
      break;
  }
  // The destination is not set again, so the agent itself has to pick up the reopened corridor and
  // replan.
  ASSERT_TRUE(RunUntil([&] { return Flat(agent.GetTransform().GetPosition(), kRight) < 0.1f; }, 12.0f))
      << "the agent walks on once the corridor opens";
  ASSERT_TRUE(NavMesh::CalculatePath(kLeft, kRight, path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);
}
// The values are the cases of the switch above. A value without a case would leave the gate shut
// and time out.
INSTANTIATE_TEST_SUITE_P(DisableDeactivateDestroy, CorridorLift, ::testing::Values(0, 1, 2));

TEST_F(NavMeshTest, MovingAnObstacleCarvesItsNewPlace) {
  MakeRooms();
  NavObstacle& gate = Obstacle(Vec3(0, 0.5f, 0), Vec3(1, 1, 4));
  // The return value is ignored on purpose, since the status alone separates a partial path from a
  // complete one.
  auto status = [&] {
    NavPath p;
    NavMesh::CalculatePath(kLeft, kRight, p);
    return p.status;
  };
  Vec3 hit;
  EXPECT_EQ(status(), NavPathStatus::Partial);
  EXPECT_TRUE(NavMesh::SamplePosition(Vec3(12, 0, 6), 0.3f, hit));

  // Now covers x 11.5 to 12.5 and z 4 to 8, which holds the probe at z = 6 but leaves kRight at z
  // = 0 clear.
  gate.GetTransform().SetPosition(Vec3(12, 0.5f, 6));
  Step();
  EXPECT_EQ(status(), NavPathStatus::Complete);
  EXPECT_FALSE(NavMesh::SamplePosition(Vec3(12, 0, 6), 0.3f, hit)) << "carved where it now stands";

  // Going back checks both halves of a move: the corridor shuts again and the spot in the room is
  // walkable once more.
  gate.GetTransform().SetPosition(Vec3(0, 0.5f, 0));
  Step();
  EXPECT_EQ(status(), NavPathStatus::Partial);
  EXPECT_TRUE(NavMesh::SamplePosition(Vec3(12, 0, 6), 0.3f, hit));
}

TEST_F(NavMeshTest, ObstacleTurnsWithItsObject) {
  Field();
  // A wall 12 long across the line from (0, 0, -5) to (0, 0, 5); turned a quarter,
  // it runs beside that line instead.
  NavObstacle& wall = Obstacle(Vec3(4, 1, 0), Vec3(12, 2, 1));
  NavPath path;
  ASSERT_TRUE(NavMesh::CalculatePath(Vec3(0, 0, -5), Vec3(0, 0, 5), path));
  EXPECT_GT(Length(path), 12.0f);
  // The wall now spans x 3.5 to 4.5 and z -6 to 6, clear of the line at x = 0, so the path shrinks
  // to the straight 10 units.
  wall.GetTransform().SetEulerAngles(Vec3(0, 90, 0));
  Step();
  ASSERT_TRUE(NavMesh::CalculatePath(Vec3(0, 0, -5), Vec3(0, 0, 5), path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  EXPECT_NEAR(Length(path), 10.0f, 0.3f);
  Vec3 hit;
  EXPECT_FALSE(NavMesh::SamplePosition(Vec3(4, 0, 5), 0.3f, hit)) << "the turned wall covers z = 5";
}

TEST_F(NavMeshTest, LargeObstacleCarvesEveryTileItCovers) {
  Ground(Vec3(0.0f), Vec3(100, 1, 100));
  // 60 units across: far more tiles than the cache marks for a single box.
  Obstacle(Vec3(0, 1, 0), Vec3(60, 2, 60));
  Vec3 hit;
  // The box reaches 30 from the centre each way. The probes take in the middle, the four corners
  // and a point 1 inside an edge, so a tile left uncarved at any of them shows.
  for (Vec3 p : {Vec3(0, 0, 0), Vec3(-28, 0, -28), Vec3(28, 0, 28), Vec3(-28, 0, 28), Vec3(28, 0, -28), Vec3(0, 0, 29)})
    EXPECT_FALSE(NavMesh::SamplePosition(p, 0.3f, hit)) << p.x << ", " << p.z;
  EXPECT_TRUE(NavMesh::SamplePosition(Vec3(40, 0, 40), 0.3f, hit));
  EXPECT_TRUE(NavMesh::SamplePosition(Vec3(0, 0, -40), 0.3f, hit));
}

TEST_F(NavMeshTest, SceneLoadBuildsFromTheNewScene) {
  // The loader is a single shared instance and the lambdas capture this fixture, so the names are
  // cleared before and after; a leftover entry would point at a destroyed test.
  SceneLoader::Instance().Clear();
  SceneLoader::Instance().Register("Low", [this](Scene&) { Ground(Vec3(0, 0, 0), Vec3(20, 1, 20)); });
  SceneLoader::Instance().Register("High", [this](Scene&) { Ground(Vec3(0, 5, 0), Vec3(20, 1, 20)); });
  ASSERT_TRUE(app.LoadScene("Low"));
  Vec3 hit;
  ASSERT_TRUE(NavMesh::SamplePosition(Vec3(0, 0, 0), 1.0f, hit));
  EXPECT_NEAR(hit.y, 0.0f, 0.25f);
  ASSERT_TRUE(app.LoadScene("High"));
  // A range of 1 cannot reach the new ground at y = 5, so a hit here could only come from the
  // previous scene's mesh.
  EXPECT_FALSE(NavMesh::SamplePosition(Vec3(0, 0, 0), 1.0f, hit)) << "the old ground is gone";
  ASSERT_TRUE(NavMesh::SamplePosition(Vec3(0, 5, 0), 1.0f, hit));
  EXPECT_NEAR(hit.y, 5.0f, 0.25f);
  SceneLoader::Instance().Clear();
}

// A rebuild from the same ground takes the layers the last build voxelised; a
// change of the settings they were voxelised with must voxelise again.
TEST_F(NavMeshTest, RebuildOfTheSameGroundKeepsItsMeshAndFollowsNewSettings) {
  Field();
  ASSERT_TRUE(GetNav().Build());
  const int polygons = GetNav().PolygonCount();
  Vec3 hit;
  ASSERT_TRUE(NavMesh::SamplePosition(Vec3(19.0f, 0, 0), 0.2f, hit)) << "a 0.5 radius from the edge at 20";
  ASSERT_TRUE(GetNav().Build());
  EXPECT_EQ(GetNav().PolygonCount(), polygons);
  EXPECT_TRUE(NavMesh::SamplePosition(Vec3(19.0f, 0, 0), 0.2f, hit));
  NavMeshSettings wide = GetNav().GetSettings();
  wide.agentRadius = 2.0f;
  GetNav().SetSettings(wide);
  ASSERT_TRUE(GetNav().Build());
  EXPECT_FALSE(NavMesh::SamplePosition(Vec3(19.0f, 0, 0), 0.2f, hit)) << "edges kept 2 from the drop";
  EXPECT_TRUE(NavMesh::SamplePosition(Vec3(17.5f, 0, 0), 0.2f, hit));
}
