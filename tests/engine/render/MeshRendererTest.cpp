#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/App.h"
#include "engine/scene/SceneObject.h"

using namespace engine;

namespace {

TEST(MeshRendererTest, WorldBoundsMaterialsAndCustomMeshes) {
  App app;
  SceneObject& o = SceneObject::Create("Crate");
  o.GetTransform().SetPosition({10, 0, 0});
  o.GetTransform().SetLocalScale({2, 4, 1});
  o.GetTransform().SetRotation(math::Euler(0, 90, 0));
  MeshRenderer& r = o.AddComponent<MeshRenderer>(PrimitiveType::Box, colors::kRed);
  Bounds b = r.WorldBounds();
  // Turned a quarter about Y: local X (2 wide) lies along world Z.
  EXPECT_NEAR(b.GetSize().x, 1.0f, 1e-4f);
  EXPECT_NEAR(b.GetSize().y, 4.0f, 1e-4f);
  EXPECT_NEAR(b.GetSize().z, 2.0f, 1e-4f);
  EXPECT_NEAR(b.GetCenter().x, 10.0f, 1e-4f);
  EXPECT_EQ(r.GetColor(), colors::kRed);

  // A cut piece: two submeshes, the second with the cap material; extra submeshes reuse the last.
  Mesh piece = PrimitiveMeshes::BuildBox(Vec3(1));
  piece.submeshes.push_back({0, 1, 2});
  piece.submeshes.push_back({3, 4, 5});
  uint64_t before = r.GetMeshVersion();
  r.SetMesh(std::move(piece));
  EXPECT_GT(r.GetMeshVersion(), before);
  Material cap;
  cap.color = colors::kYellow;
  r.SetMaterials({Material{}, cap});
  EXPECT_EQ(r.MaterialFor(0).color, colors::kWhite);
  EXPECT_EQ(r.MaterialFor(1).color, colors::kYellow);
  EXPECT_EQ(r.MaterialFor(2).color, colors::kYellow);

  // Materials are per renderer: tinting a copy leaves the original alone.
  SceneObject& copy = Clone(o);
  copy.GetComponent<MeshRenderer>()->SetColor(colors::kBlue);
  EXPECT_EQ(r.GetColor(), colors::kWhite);
  EXPECT_EQ(copy.GetComponent<MeshRenderer>()->GetMesh(), r.GetMesh());
}

}  // namespace
