// Corners found from kept portals are exactly the navigation library's own, along
// corridors that walkers shorten, straighten and lose to a rebuilt mesh.
#include <DetourCommon.h>

#include <cstring>
#include <random>

#include "NavFixture.h"
#include "engine/navigation/CornerFinder.h"

using namespace navtest;

namespace {

struct Corners {
  float verts[8 * 3] = {};
  unsigned char flags[8] = {};
  dtPolyRef polys[8] = {};
  int count = 0;
};

class CornerFinderTest : public NavTest {
 protected:
  dtNavMeshQuery& Query() { return *GetNav().GetQuery(); }
  const dtQueryFilter& Filter() { return GetNav().GetFilter(); }

  // A corridor planned from `from` to `to`; false when either is off the mesh.
  bool Plan(dtPathCorridor& corridor, const Vec3& from, const Vec3& to) {
    const float extents[3] = {2, 2, 2};
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    Query().findNearestPoly(&from.x, extents, &Filter(), &startRef, start);
    Query().findNearestPoly(&to.x, extents, &Filter(), &endRef, end);
    if (!startRef || !endRef) return false;
    dtPolyRef path[256];
    int n = 0;
    Query().findPath(startRef, endRef, start, end, &Filter(), path, &n, 256);
    if (n == 0) return false;
    corridor.reset(startRef, start);
    corridor.setCorridor(end, path, n);
    return true;
  }

  // Both ways of finding corners agree bit for bit; returns the library's.
  Corners Compare(dtPathCorridor& corridor, CornerFinder& finder, int maxCorners) {
    Corners expected, got;
    expected.count =
        corridor.findCorners(expected.verts, expected.flags, expected.polys, maxCorners, &Query(), &Filter());
    got.count =
        finder.FindCorners(corridor, Query(), GetNav().GetMeshVersion(), got.verts, got.flags, got.polys, maxCorners);
    EXPECT_EQ(got.count, expected.count);
    if (got.count == expected.count) {
      const size_t n = static_cast<size_t>(got.count);
      EXPECT_EQ(std::memcmp(got.verts, expected.verts, sizeof(float) * 3 * n), 0);
      EXPECT_EQ(std::memcmp(got.flags, expected.flags, n), 0);
      EXPECT_EQ(std::memcmp(got.polys, expected.polys, sizeof(dtPolyRef) * n), 0);
    }
    return expected;
  }

  // Walks the corridor towards its corners in `stride` steps, comparing at each.
  // Returns the steps compared.
  int Walk(dtPathCorridor& corridor, CornerFinder& finder, std::mt19937& rng, float stride, int maxSteps) {
    // One corner is only the start, which findCorners drops: two at least.
    std::uniform_int_distribution<int> maxCorners(2, 6);
    std::uniform_int_distribution<int> coin(0, 9);
    int steps = 0;
    for (; steps < maxSteps && !HasFailure(); ++steps) {
      const Corners c = Compare(corridor, finder, maxCorners(rng));
      if (c.count == 0) break;
      // Now and then a shortcut rewrites the corridor's start, as the crowd does.
      if (coin(rng) == 0) corridor.optimizePathVisibility(&c.verts[(c.count - 1) * 3], 30.0f, &Query(), &Filter());
      float to[3], dir[3];
      dtVsub(dir, c.verts, corridor.getPos());
      const float len = dtVlen(dir);
      if (len < 0.05f && (c.flags[0] & DT_STRAIGHTPATH_END)) break;
      dtVmad(to, corridor.getPos(), dir, std::min(1.0f, stride / std::max(len, 1e-4f)));
      corridor.movePosition(to, &Query(), &Filter());
    }
    return steps;
  }
};

}  // namespace

// Trips across a field of turned boxes (many small polygons, tile borders), with
// one finder reused for every trip as a crowd slot is.
TEST_F(CornerFinderTest, CornersMatchTheLibrarysAlongWalkedCorridors) {
  Ground(Vec3(0.0f), Vec3(90, 1, 90));
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> spot(-40.0f, 40.0f);
  std::uniform_real_distribution<float> yaw(0.0f, 180.0f);
  for (int i = 0; i < 40; ++i) Obstacle(Vec3(spot(rng), 1, spot(rng)), Vec3(1.5f, 2, 5), yaw(rng));
  ASSERT_TRUE(GetNav().Build());
  app.Frame(kFrame);
  ASSERT_GT(GetNav().TileCount(), 4);

  CornerFinder finder;
  dtPathCorridor corridor;
  ASSERT_TRUE(corridor.init(256));
  int trips = 0, steps = 0;
  for (int trip = 0; trip < 30 && !HasFailure(); ++trip) {
    if (!Plan(corridor, Vec3(spot(rng), 0, spot(rng)), Vec3(spot(rng), 0, spot(rng)))) continue;
    ++trips;
    steps += Walk(corridor, finder, rng, trip % 2 ? 0.35f : 2.5f, 600);
  }
  EXPECT_GE(trips, 20);
  EXPECT_GT(steps, 1000);
}

// Boxes carved across a corridor rebuild tiles ahead of the walker: polygons it
// holds are gone, and the corners stop where the library's do, as they do again
// once re-planned round the boxes.
TEST_F(CornerFinderTest, CornersMatchOnACorridorTheMeshBrokeAndAfterReplanning) {
  Ground(Vec3(0.0f), Vec3(90, 1, 90));
  ASSERT_TRUE(GetNav().Build());
  CornerFinder finder;
  dtPathCorridor corridor;
  ASSERT_TRUE(corridor.init(256));
  std::mt19937 rng(5);
  ASSERT_TRUE(Plan(corridor, Vec3(-40, 0, -3), Vec3(40, 0, 3)));
  ASSERT_GT(Walk(corridor, finder, rng, 0.5f, 10), 0);
  const uint64_t before = GetNav().GetMeshVersion();
  for (float x : {0.0f, 20.0f}) Obstacle(Vec3(x, 1, 0), Vec3(2, 2, 20), 20.0f);
  ASSERT_TRUE(RunUntil([&] { return GetNav().GetMeshVersion() != before; }, 1.0f));
  int partial = 0;
  for (int maxCorners = 2; maxCorners <= 6; ++maxCorners) {
    const Corners c = Compare(corridor, finder, maxCorners);
    partial += c.count > 0 && c.count < maxCorners && !(c.flags[c.count - 1] & DT_STRAIGHTPATH_END);
  }
  EXPECT_GT(partial, 0) << "the broken corridor ends short of its target";
  const float* at = corridor.getPos();
  ASSERT_TRUE(Plan(corridor, Vec3(at[0], at[1], at[2]), Vec3(40, 0, 3)));
  EXPECT_GT(Walk(corridor, finder, rng, 0.5f, 400), 100);
}
