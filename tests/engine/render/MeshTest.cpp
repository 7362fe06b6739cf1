/*
 * Verifies the generated primitive meshes by measuring them instead of comparing vertex lists. A
 * table pairs each solid with its exact volume at two tessellations, and two tests walk that table
 * to check closedness, winding, volume and normals. The last test covers what the table leaves
 * out: the sizes of the cached unit shapes, the open plane, and the sharing of cached meshes.
 */
#include <gtest/gtest.h>

#include "engine/geometry/MeshUtil.h"
#include "engine/render/PrimitiveMeshes.h"

using namespace engine;

namespace {

struct PrimitiveCase {
  const char* name;
  Mesh coarse, fine;  // default tessellation and a finer one
  float volume;       // analytic
};

// The box has flat sides, so both of its entries are the same mesh. The capsule's height of 2
// includes its caps: with r = 0.5 a cylinder of length 1 remains, plus one full sphere, about
// 0.785 + 0.524 = 1.309.
std::vector<PrimitiveCase> Cases() {
  const float pi = math::kPi, r = 0.5f;
  return {
      {"box", PrimitiveMeshes::BuildBox(Vec3(1)), PrimitiveMeshes::BuildBox(Vec3(1)), 1.0f},
      {"sphere", PrimitiveMeshes::BuildSphere(r), PrimitiveMeshes::BuildSphere(r, 96, 48), 4.0f / 3 * pi * r * r * r},
      {"cylinder", PrimitiveMeshes::BuildCylinder(r, 1), PrimitiveMeshes::BuildCylinder(r, 1, 96), pi * r * r},
      {"cone", PrimitiveMeshes::BuildCone(r, 1), PrimitiveMeshes::BuildCone(r, 1, 96), pi * r * r / 3},
      {"capsule", PrimitiveMeshes::BuildCapsule(r, 2), PrimitiveMeshes::BuildCapsule(r, 2, 96, 24),
       pi * r * r * 1.0f + 4.0f / 3 * pi * r * r * r},
  };
}

TEST(PrimitiveMeshes, ClosedOutwardAndCloseToTheAnalyticVolume) {
  for (const PrimitiveCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    for (const Mesh* m : {&c.coarse, &c.fine}) {
      ASSERT_FALSE(m->IsEmpty());
      EXPECT_EQ(m->normals.size(), m->positions.size());
      EXPECT_EQ(m->uvs.size(), m->positions.size());
      EXPECT_TRUE(IsClosed(*m));
      // The sign depends on the winding, so a mesh turned inside out would give a negative volume
      // here.
      float v = SignedVolume(*m);
      EXPECT_GT(v, 0.0f);
      // Inscribed polyhedra are never larger than the solid.
      EXPECT_LE(v, c.volume * 1.0001f);
    }
    // Flat facets cut inside the curved surface, so the coarse mesh may miss 12% of the volume;
    // the finer one must come within 1%.
    EXPECT_NEAR(SignedVolume(c.coarse), c.volume, c.volume * 0.12f);
    EXPECT_NEAR(SignedVolume(c.fine), c.volume, c.volume * 0.01f);
  }
}

// Flat shading: each vertex carries its triangle's unit normal, pointing away from the centre.
TEST(PrimitiveMeshes, VertexNormalsAreOutwardFaceNormals) {
  for (const PrimitiveCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const Mesh& m = c.coarse;
    const auto& tris = m.submeshes[0];
    for (size_t i = 0; i < tris.size(); i += 3) {
      Vec3 a = m.positions[tris[i]], b = m.positions[tris[i + 1]], cc = m.positions[tris[i + 2]];
      // The face normal is derived from the vertex order, so a match with the stored normals ties
      // winding and shading together.
      Vec3 face = glm::normalize(glm::cross(b - a, cc - a));
      for (int k = 0; k < 3; ++k) EXPECT_GT(glm::dot(m.normals[tris[i + k]], face), 0.9999f);
      // Comparing with the triangle's centroid works as an outward test because the solids are
      // convex and surround the origin.
      EXPECT_GT(glm::dot(face, (a + b + cc) / 3.0f), 0.0f);
    }
  }
}

TEST(PrimitiveMeshes, UnitSizesPlaneAndSharedCache) {
  Bounds box = MeshBounds(*PrimitiveMeshes::Get(PrimitiveType::Box));
  EXPECT_EQ(box.min, Vec3(-0.5f));
  EXPECT_EQ(box.max, Vec3(0.5f));
  Bounds capsule = MeshBounds(*PrimitiveMeshes::Get(PrimitiveType::Capsule));
  EXPECT_NEAR(capsule.GetSize().y, 2.0f, 1e-5f);
  EXPECT_NEAR(capsule.GetSize().x, 1.0f, 1e-5f);

  auto plane = PrimitiveMeshes::Get(PrimitiveType::Plane);
  EXPECT_EQ(plane->GetTriangleCount(), 2u);
  for (const Vec3& n : plane->normals) EXPECT_EQ(n, Vec3(0, 1, 0));
  const auto& t = plane->submeshes[0];
  float area = 0;
  for (size_t i = 0; i < t.size(); i += 3) {
    Vec3 c = glm::cross(plane->positions[t[i + 1]] - plane->positions[t[i]],
                        plane->positions[t[i + 2]] - plane->positions[t[i]]);
    EXPECT_GT(c.y, 0.0f);  // wound to face +Y
    // The cross product's length is twice the triangle's area, hence the half; the two triangles
    // must add up to 1.
    area += glm::length(c) * 0.5f;
  }
  EXPECT_NEAR(area, 1.0f, 1e-5f);

  // These compare pointers, not contents: asking twice for one type must give the very same mesh.
  EXPECT_EQ(PrimitiveMeshes::Get(PrimitiveType::Sphere), PrimitiveMeshes::Get(PrimitiveType::Sphere));
  EXPECT_NE(PrimitiveMeshes::Get(PrimitiveType::Sphere), PrimitiveMeshes::Get(PrimitiveType::Cone));
}

}  // namespace
