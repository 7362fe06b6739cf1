/*
 * Checks engine::TriangulateLoops through properties of its result, so different valid ways of
 * splitting a shape all pass. Loops are lists of indices into one shared point array, and the
 * shapes with an area go through ExpectCovers, which tests winding, total area and whether
 * triangle centroids lie in the region. Inputs without area must give an empty list.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/geometry/Triangulate.h"

using engine::Vec2;

namespace {

// Half the cross product of ab and ac: positive for a counter-clockwise turn, negative for a
// clockwise one, 0 for points in a line. (0,0), (1,0), (0,1) gives 0.5.
float Area(const std::vector<Vec2>& pts, uint32_t a, uint32_t b, uint32_t c) {
  return 0.5f * ((pts[b].x - pts[a].x) * (pts[c].y - pts[a].y) - (pts[b].y - pts[a].y) * (pts[c].x - pts[a].x));
}

// Even-odd test: each edge crossed by a ray from p towards +x flips the answer, so the loop's
// winding does not matter. The strict comparison on both ends counts a vertex at the ray's height
// once and skips horizontal edges, which also keeps b.y - a.y from being 0 in the division.
bool Inside(const std::vector<Vec2>& pts, const std::vector<uint32_t>& loop, Vec2 p) {
  bool in = false;
  for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
    Vec2 a = pts[loop[i]], b = pts[loop[j]];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

std::vector<uint32_t> Range(uint32_t from, uint32_t to) {
  std::vector<uint32_t> r;
  for (uint32_t i = from; i < to; ++i) r.push_back(i);
  return r;
}

// Triangles wind counter-clockwise, add up to `area`, and each lies inside the region
// (inside an odd number of the loops).
void ExpectCovers(const std::vector<Vec2>& pts, const std::vector<std::vector<uint32_t>>& loops, float area) {
  std::vector<uint32_t> tris = engine::TriangulateLoops(pts, loops);
  ASSERT_EQ(tris.size() % 3, 0u);
  float sum = 0.0f;
  for (size_t t = 0; t < tris.size(); t += 3) {
    float a = Area(pts, tris[t], tris[t + 1], tris[t + 2]);
    EXPECT_GE(a, -1e-6f);
    sum += a;
    // The centroid of a sliver can lie on an outline edge, where rounding would decide the inside
    // test.
    if (a < 1e-6f) continue;
    Vec2 c = (pts[tris[t]] + pts[tris[t + 1]] + pts[tris[t + 2]]) / 3.0f;
    int depth = 0;
    for (const auto& l : loops) depth += Inside(pts, l, c);
    EXPECT_EQ(depth % 2, 1) << "triangle " << t / 3 << " centroid " << c.x << ", " << c.y;
  }
  EXPECT_NEAR(sum, area, 1e-4f);
}

}  // namespace

TEST(Triangulate, ConcaveOutlines) {
  struct Case {
    const char* name;
    std::vector<Vec2> pts;
    float area;
  };
  const Case cases[] = {
      {"square with points along its sides",
       {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0.5f}, {1, 1}, {0.5f, 1}, {0, 1}, {0, 0.5f}},
       1.0f},
      {"L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3.0f},
      {"comb with three teeth",
       {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}},
       11.0f},
      {"star", {{0, -3}, {1, -1}, {3, 0}, {1, 1}, {0, 3}, {-1, 1}, {-3, 0}, {-1, -1}}, 12.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectCovers(c.pts, {Range(0, static_cast<uint32_t>(c.pts.size()))}, c.area);
    // A simple polygon of n corners takes n - 2 triangles, points along straight sides included:
    // the square's 8 points give 18 indices.
    EXPECT_EQ(engine::TriangulateLoops(c.pts, {Range(0, static_cast<uint32_t>(c.pts.size()))}).size(),
              3 * (c.pts.size() - 2));
  }
}

TEST(Triangulate, HolesAreBridgedAndSeparateOutlinesKept) {
  // 6 x 6 outline with two 1 x 1 holes (clockwise), and a separate 1 x 1 square far away.
  std::vector<Vec2> pts = {{0, 0},  {6, 0},  {6, 6},  {0, 6},    // outline
                           {1, 1},  {1, 2},  {2, 2},  {2, 1},    // hole
                           {4, 3},  {4, 5},  {5, 5},  {5, 3},    // hole, 1 x 2
                           {10, 0}, {11, 0}, {11, 1}, {10, 1}};  // island
  std::vector<std::vector<uint32_t>> loops = {Range(0, 4), Range(4, 8), Range(8, 12), Range(12, 16)};
  ExpectCovers(pts, loops, 36.0f - 1.0f - 2.0f + 1.0f);
}

TEST(Triangulate, NestedHoleGoesToInnermostOutline) {
  // Outline, hole in it, an island inside the hole, and a hole inside the island.
  std::vector<Vec2> pts = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {1, 1}, {1, 9}, {9, 9}, {9, 1},
                           {2, 2}, {8, 2},  {8, 8},   {2, 8},  {4, 4}, {4, 6}, {6, 6}, {6, 4}};
  std::vector<std::vector<uint32_t>> loops = {Range(0, 4), Range(4, 8), Range(8, 12), Range(12, 16)};
  // Loop depths run 1, 2, 3, 4 inwards, so only the outer ring (36) and the island's ring (32) are
  // filled: 68.
  ExpectCovers(pts, loops, (100.0f - 64.0f) + (36.0f - 4.0f));
}

TEST(Triangulate, DegenerateInputGivesNothing) {
  std::vector<Vec2> pts = {{0, 0}, {1, 1}, {2, 2}};
  EXPECT_TRUE(engine::TriangulateLoops(pts, {{0, 1, 2}}).empty());  // no area
  EXPECT_TRUE(engine::TriangulateLoops(pts, {{0, 1}}).empty());
  EXPECT_TRUE(engine::TriangulateLoops(pts, {}).empty());
}
