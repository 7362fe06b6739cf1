#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>

#include "engine/geometry/MeshCut.h"
#include "engine/geometry/MeshUtil.h"
#include "tests/engine/geometry/Shapes.h"

using engine::Mesh;
using engine::Vec2;
using engine::Vec3;

namespace {

const Mesh kCube = test::Box(Vec3(0.0f), Vec3(1.0f));
// L outline: a 2 x 1 bar with a 1 x 1 arm on its left end; star-shaped around the inner corner.
const std::vector<Vec2> kL = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};

Vec3 TriangleNormal(const Mesh& m, const std::vector<uint32_t>& tris, size_t t) {
  const Vec3& a = m.positions[tris[t]];
  return glm::cross(m.positions[tris[t + 1]] - a, m.positions[tris[t + 2]] - a);
}

// Every edge is run as often in one direction as in the other. Unlike IsClosed this
// allows edges shared by four triangles, which a plane through a concave edge rightly
// gives: the piece there is two wedges meeting along that edge.
bool Balanced(const Mesh& m) {
  std::vector<uint32_t> pt = engine::WeldPositions(m);
  std::map<std::pair<uint32_t, uint32_t>, int> net;
  for (const auto& s : m.submeshes)
    for (size_t t = 0; t < s.size(); t += 3)
      for (int k = 0; k < 3; ++k) {
        uint32_t a = pt[s[t + k]], b = pt[s[t + (k + 1) % 3]];
        if (a == b) return false;
        net[{std::min(a, b), std::max(a, b)}] += a < b ? 1 : -1;
      }
  for (const auto& [edge, n] : net)
    if (n != 0) return false;
  return true;
}

// Both pieces closed, on their own sides, summing to the whole, with caps facing out.
// `strict`: closed as IsClosed says; otherwise only Balanced.
void ExpectSealed(const std::array<Mesh, 2>& pieces, const Vec3& point, const Vec3& normal, float volume,
                  size_t capSubmesh, bool strict = true) {
  const Vec3 n = glm::normalize(normal);
  float sum = 0.0f;
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i == 0 ? "piece 0 (positive side)" : "piece 1 (negative side)");
    const Mesh& m = pieces[i];
    const float side = i == 0 ? 1.0f : -1.0f;
    if (strict) {
      EXPECT_TRUE(engine::IsClosed(m));
    }
    EXPECT_TRUE(Balanced(m));
    EXPECT_GT(engine::SignedVolume(m), 0.0f);
    sum += engine::SignedVolume(m);
    ASSERT_EQ(m.normals.size(), m.positions.size());
    ASSERT_EQ(m.uvs.size(), m.positions.size());
    for (const Vec3& p : m.positions) EXPECT_GE(side * glm::dot(p - point, n), -1e-4f);
    // Caps face away from their piece: against the normal on the positive side.
    ASSERT_GT(m.submeshes.size(), capSubmesh);
    const auto& cap = m.submeshes[capSubmesh];
    ASSERT_FALSE(cap.empty());
    for (size_t t = 0; t < cap.size(); t += 3) {
      Vec3 g = TriangleNormal(m, cap, t);
      if (glm::length(g) < 1e-5f) continue;  // sliver along a straight run of outline points
      EXPECT_NEAR(glm::dot(glm::normalize(g), -side * n), 1.0f, 1e-4f)
          << "cap triangle " << t / 3 << " area " << 0.5f * glm::length(g);
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(glm::dot(m.normals[cap[t + k]], -side * n), 1.0f, 1e-5f);
    }
  }
  EXPECT_NEAR(sum, volume, 1e-4f * std::max(1.0f, volume));
  EXPECT_NEAR(engine::SubmeshArea(pieces[0], capSubmesh), engine::SubmeshArea(pieces[1], capSubmesh), 1e-4f);
}

}  // namespace

TEST(MeshUtil, SolidsMeasureAndCheckClosed) {
  EXPECT_TRUE(engine::IsClosed(kCube));
  EXPECT_NEAR(engine::SignedVolume(kCube), 1.0f, 1e-6f);
  Mesh box = test::Box(Vec3(-1, 2, 0.5f), Vec3(1, 3, 4));
  EXPECT_NEAR(engine::SignedVolume(box), 2.0f * 1.0f * 3.5f, 1e-5f);
  engine::Bounds b = engine::MeshBounds(box);
  ASSERT_FALSE(b.IsEmpty());
  EXPECT_EQ(b.min, Vec3(-1, 2, 0.5f));
  EXPECT_EQ(b.max, Vec3(1, 3, 4));
  EXPECT_TRUE(engine::MeshBounds(Mesh{}).IsEmpty());

  Mesh l = test::Prism(kL, 0.5f, 3);
  EXPECT_TRUE(engine::IsClosed(l));
  EXPECT_NEAR(engine::SignedVolume(l), 1.5f, 1e-6f);
  Mesh frame = test::Frame(2.0f, 1.0f, 1.0f);
  EXPECT_TRUE(engine::IsClosed(frame));
  EXPECT_NEAR(engine::SignedVolume(frame), 16.0f - 4.0f, 1e-5f);
}

TEST(MeshUtil, OpenOrMiswoundMeshIsNotClosed) {
  Mesh open = kCube;
  open.submeshes[0].resize(open.submeshes[0].size() - 6);  // drop the last face
  EXPECT_FALSE(engine::IsClosed(open));

  Mesh flipped = kCube;
  std::swap(flipped.submeshes[0][1], flipped.submeshes[0][2]);  // one triangle wound backwards
  EXPECT_FALSE(engine::IsClosed(flipped));

  Mesh doubled = kCube;  // a face twice: its edges are used by four triangles
  auto& s = doubled.submeshes[0];
  s.insert(s.end(), s.begin(), s.begin() + 6);
  EXPECT_FALSE(engine::IsClosed(doubled));

  Mesh inverted = kCube;  // wound inside out: closed, negative volume
  for (size_t t = 0; t < inverted.submeshes[0].size(); t += 3)
    std::swap(inverted.submeshes[0][t + 1], inverted.submeshes[0][t + 2]);
  EXPECT_TRUE(engine::IsClosed(inverted));
  EXPECT_NEAR(engine::SignedVolume(inverted), -1.0f, 1e-6f);
}

TEST(MeshUtil, PlaneToMeshSpaceFollowsScaleAndRotation) {
  // Mesh drawn scaled (2, 1, 4), turned 90 degrees about y, moved to (5, 0, 0).
  engine::Mat4 m = glm::translate(engine::Mat4(1.0f), Vec3(5, 0, 0)) *
                   glm::mat4_cast(engine::math::AngleAxisDeg(90.0f, engine::math::kUp)) *
                   glm::scale(engine::Mat4(1.0f), Vec3(2, 1, 4));
  const Vec3 worldPoint(5.5f, 1.0f, -0.25f), worldNormal = glm::normalize(Vec3(1, 2, 0.5f));
  engine::Plane local = engine::PlaneToMeshSpace(m, worldPoint, worldNormal);
  EXPECT_NEAR(glm::length(local.normal), 1.0f, 1e-6f);
  // Local points map to world points on the same side of the plane, and plane points stay on it.
  const Vec3 samples[] = {{0.1f, 0.2f, 0.3f}, {-1, 3, 0.5f}, local.point, local.point + Vec3(0.2f, 0, 0)};
  for (const Vec3& p : samples) {
    Vec3 w = Vec3(m * engine::Vec4(p, 1.0f));
    float dl = glm::dot(p - local.point, local.normal);
    float dw = glm::dot(w - worldPoint, worldNormal);
    EXPECT_EQ(dl > 1e-5f, dw > 1e-5f);
    EXPECT_EQ(dl < -1e-5f, dw < -1e-5f);
  }
  EXPECT_NEAR(glm::dot(Vec3(m * engine::Vec4(local.point, 1.0f)) - worldPoint, worldNormal), 0.0f, 1e-5f);
}

TEST(MeshCut, CubeSplitsIntoTwoClosedPieces) {
  struct Case {
    const char* name;
    Vec3 point, normal;
    float volume0;  // expected volume on the positive side, < 0 to skip
    float capArea;  // expected area of one cap, < 0 to skip
  };
  const Case cases[] = {
      {"axis y=0.3", {0.5f, 0.3f, 0.5f}, {0, 1, 0}, 0.7f, 1.0f},
      {"axis -x at 0.25", {0.25f, 0.9f, 0.1f}, {-2, 0, 0}, 0.25f, 1.0f},
      {"diagonal through the centre", {0.5f, 0.5f, 0.5f}, {1, 1, 1}, 0.5f, 3.0f * std::sqrt(3.0f) / 4.0f},
      {"through two opposite edges", {0, 0, 0}, {1, -1, 0}, 0.5f, std::sqrt(2.0f)},
      {"oblique off centre", {0.2f, 0.1f, 0.3f}, {1, 2, -0.5f}, -1.0f, -1.0f},
      {"corner clipped",
       {0.9f, 0.9f, 0.9f},
       {1, 1, 1},
       0.3f * 0.3f * 0.3f / 6.0f,
       0.3f * 0.3f * std::sqrt(3.0f) / 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto pieces = engine::CutMesh(kCube, c.point, c.normal, 1);
    ExpectSealed(pieces, c.point, c.normal, 1.0f, 1);
    if (c.volume0 >= 0.0f) {
      EXPECT_NEAR(engine::SignedVolume(pieces[0]), c.volume0, 1e-4f);
    }
    if (c.capArea >= 0.0f) {
      EXPECT_NEAR(engine::SubmeshArea(pieces[0], 1), c.capArea, 1e-4f);
    }
    // The original faces stay in their submesh, caps only in the cap submesh.
    EXPECT_NEAR(engine::SubmeshArea(pieces[0], 0) + engine::SubmeshArea(pieces[1], 0), 6.0f, 1e-4f);
  }
}

TEST(MeshCut, CapSubmeshIsAddedOrShared) {
  auto shared = engine::CutMesh(kCube, Vec3(0.5f), Vec3(0, 1, 0), 0);
  ASSERT_EQ(shared[0].submeshes.size(), 1u);
  EXPECT_TRUE(engine::IsClosed(shared[0]));
  EXPECT_NEAR(engine::SubmeshArea(shared[0], 0), 4.0f, 1e-4f);  // half of 4 sides + top + cap

  auto extra = engine::CutMesh(kCube, Vec3(0.5f), Vec3(0, 1, 0), 3);
  for (const Mesh& m : extra) {
    ASSERT_EQ(m.submeshes.size(), 4u);
    EXPECT_TRUE(m.submeshes[1].empty());
    EXPECT_TRUE(m.submeshes[2].empty());
    EXPECT_NEAR(engine::SubmeshArea(m, 3), 1.0f, 1e-5f);
  }
}

TEST(MeshCut, PlaneMissingOrTouchingLeavesOneWholePiece) {
  struct Case {
    const char* name;
    Vec3 point, normal;
    int whole;  // index of the piece that gets the cube
  };
  const Case cases[] = {
      {"above, normal up", {0, 5, 0}, {0, 1, 0}, 1},      {"above, normal down", {0, 5, 0}, {0, -1, 0}, 0},
      {"touching the top face", {0, 1, 0}, {0, 1, 0}, 1}, {"touching one corner", {1, 1, 1}, {1, 1, 1}, 1},
      {"zero normal", {0.5f, 0.5f, 0.5f}, {0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto pieces = engine::CutMesh(kCube, c.point, c.normal, 1);
    const Mesh& whole = pieces[c.whole];
    const Mesh& none = pieces[1 - c.whole];
    EXPECT_EQ(whole.positions, kCube.positions);
    EXPECT_EQ(whole.submeshes[0], kCube.submeshes[0]);
    EXPECT_EQ(whole.submeshes.size(), 2u);
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(none.GetTriangleCount(), 0u);
  }
}

TEST(MeshCut, LPrismAcrossTheArmsGivesConcaveCap) {
  const float depth = 0.5f;
  const Mesh l = test::Prism(kL, depth, 3);
  const float volume = 3.0f * depth;

  // Across the extrusion: the cap is the L outline itself, concave, area 3.
  auto across = engine::CutMesh(l, Vec3(0, 0, 0.2f), Vec3(0, 0, 1), 1);
  ExpectSealed(across, Vec3(0, 0, 0.2f), Vec3(0, 0, 1), volume, 1);
  EXPECT_NEAR(engine::SubmeshArea(across[0], 1), 3.0f, 1e-4f);
  EXPECT_NEAR(engine::SignedVolume(across[0]), 3.0f * 0.3f, 1e-4f);

  // Diagonally through both arms' ends: two separate outlines per cut, each a
  // (sqrt 0.5) x depth rectangle, and piece 0 is the two cut-off corners.
  auto corners = engine::CutMesh(l, Vec3(2.0f, 0.5f, 0), Vec3(1, 1, 0), 1);
  ExpectSealed(corners, Vec3(2.0f, 0.5f, 0), Vec3(1, 1, 0), volume, 1);
  EXPECT_NEAR(engine::SubmeshArea(corners[0], 1), 2.0f * std::sqrt(0.5f) * depth, 1e-4f);
  EXPECT_NEAR(engine::SignedVolume(corners[0]), 2.0f * 0.125f * depth, 1e-4f);

  // Along the inner step (y = 1): a face of the bar lies in the plane; the cap covers only the arm's foot.
  auto step = engine::CutMesh(l, Vec3(0, 1, 0), Vec3(0, 1, 0), 1);
  ExpectSealed(step, Vec3(0, 1, 0), Vec3(0, 1, 0), volume, 1);
  EXPECT_NEAR(engine::SubmeshArea(step[0], 1), 1.0f * depth, 1e-4f);
  EXPECT_NEAR(engine::SignedVolume(step[1]), 2.0f * depth, 1e-4f);
}

TEST(MeshCut, HoleInTheCutIsLeftOpen) {
  // A square frame cut across its thickness: the cap is a ring, area 16 - 4.
  const Mesh frame = test::Frame(2.0f, 1.0f, 1.0f);
  auto pieces = engine::CutMesh(frame, Vec3(0, 0, 0.6f), Vec3(0, 0, 1), 1);
  ExpectSealed(pieces, Vec3(0, 0, 0.6f), Vec3(0, 0, 1), 12.0f, 1);
  EXPECT_NEAR(engine::SubmeshArea(pieces[0], 1), 12.0f, 1e-4f);
  // No cap triangle covers the hole.
  const Mesh& m = pieces[0];
  const auto& cap = m.submeshes[1];
  for (size_t t = 0; t < cap.size(); t += 3) {
    Vec3 c = (m.positions[cap[t]] + m.positions[cap[t + 1]] + m.positions[cap[t + 2]]) / 3.0f;
    EXPECT_FALSE(std::fabs(c.x) < 1.0f && std::fabs(c.y) < 1.0f) << c.x << ", " << c.y;
  }
  // Slanted, the section is still a ring, stretched by 1 / cos(angle).
  const Vec3 tilt = glm::normalize(Vec3(0.2f, 0, 1));
  auto slanted = engine::CutMesh(frame, Vec3(0, 0, 0.5f), tilt, 1);
  ExpectSealed(slanted, Vec3(0, 0, 0.5f), tilt, 12.0f, 1);
  EXPECT_NEAR(engine::SubmeshArea(slanted[0], 1), 12.0f / tilt.z, 1e-3f);
}

TEST(MeshCut, CutPiecesCanBeCutAgain) {
  // Cutting what a cut left, as repeated hits would, keeps everything sealed.
  Mesh piece = kCube;
  float removed = 0.0f;
  const Vec3 points[] = {{0.3f, 0.35f, 0.4f}, {0.4f, 0.35f, 0.4f}, {0.5f, 0.35f, 0.4f}, {0.1f, 0.1f, 0.1f}};
  const Vec3 normals[] = {{1, 0.2f, 0}, {0.3f, 1, 0.1f}, {-0.5f, 0.4f, 1}, {1, 1, 1}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const Vec3 point = points[i];
    const float before = engine::SignedVolume(piece);
    // A fresh cap submesh each time, so the check sees only this cut's caps.
    auto pieces = engine::CutMesh(piece, point, -normals[i], 1 + i);
    ExpectSealed(pieces, point, -normals[i], before, 1 + i);
    removed += engine::SignedVolume(pieces[1]);
    piece = pieces[0];
  }
  EXPECT_NEAR(engine::SignedVolume(piece) + removed, 1.0f, 1e-4f);
}

TEST(MeshCut, ManyPlanesKeepEveryShapeSealed) {
  // Planes on a coarse grid with small whole-number normals hit vertices, edges and
  // faces exactly, which is where cutting goes wrong.
  struct Shape {
    const char* name;
    Mesh mesh;
    float volume;
  };
  const Shape shapes[] = {
      {"cube", kCube, 1.0f},
      {"L prism", test::Prism(kL, 1.0f, 3), 3.0f},
      {"frame", test::Frame(2.0f, 1.0f, 1.0f), 12.0f},
  };
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> coord(-4, 8), dir(-2, 2);
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.name);
    int cuts = 0;
    for (int i = 0; i < 300; ++i) {
      const Vec3 point = Vec3(coord(rng), coord(rng), coord(rng)) * 0.25f;
      const Vec3 normal(dir(rng), dir(rng), dir(rng));
      if (normal == Vec3(0.0f)) continue;
      auto pieces = engine::CutMesh(s.mesh, point, normal, 1);
      if (pieces[0].IsEmpty() || pieces[1].IsEmpty()) {
        EXPECT_NEAR(engine::SignedVolume(pieces[0]) + engine::SignedVolume(pieces[1]), s.volume, 1e-4f);
        continue;
      }
      ++cuts;
      SCOPED_TRACE(testing::Message() << "plane " << i);
      ExpectSealed(pieces, point, normal, s.volume, 1, /*strict=*/false);
      if (HasFailure()) return;
    }
    EXPECT_GT(cuts, 50);

    // Planes in general position never meet an edge end to end, so pieces are strictly closed.
    std::uniform_real_distribution<float> any(-1.0f, 2.0f);
    for (int i = 0; i < 200; ++i) {
      const Vec3 point(any(rng), any(rng), any(rng) * 0.5f);
      const Vec3 normal(any(rng) - 0.5f, any(rng) - 0.5f, any(rng) - 0.5f);
      auto pieces = engine::CutMesh(s.mesh, point, normal, 1);
      if (pieces[0].IsEmpty() || pieces[1].IsEmpty()) continue;
      SCOPED_TRACE(testing::Message() << "general plane " << i);
      ExpectSealed(pieces, point, normal, s.volume, 1);
      if (HasFailure()) return;
    }
  }
}

TEST(MeshCut, InsideOutMeshGivesInsideOutPieces) {
  // Caps follow the mesh's own winding, so an inverted mesh stays consistently inverted.
  Mesh inverted = kCube;
  for (size_t t = 0; t < inverted.submeshes[0].size(); t += 3)
    std::swap(inverted.submeshes[0][t + 1], inverted.submeshes[0][t + 2]);
  auto pieces = engine::CutMesh(inverted, Vec3(0.5f, 0.25f, 0.5f), Vec3(0.2f, 1, 0), 1);
  for (const Mesh& m : pieces) {
    EXPECT_TRUE(engine::IsClosed(m));
    EXPECT_LT(engine::SignedVolume(m), 0.0f);
  }
  EXPECT_NEAR(engine::SignedVolume(pieces[0]) + engine::SignedVolume(pieces[1]), -1.0f, 1e-4f);
}
