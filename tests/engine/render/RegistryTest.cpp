/*
 * Checks that the lists in RenderRegistry follow renderers as they are added, switched off and on,
 * cloned and destroyed, and that the sprite atlas gives out distinct cells. The registry tests
 * make an App first, take the registry from it with System and then create objects; no renderer is
 * handed over by hand. The lists hold plain pointers, so the expectations compare addresses and
 * order, not contents. The sprite test needs no App.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/App.h"
#include "engine/scene/SceneObject.h"

using namespace engine;

namespace {

TEST(RenderRegistryTest, ListsRenderersWhileActiveAndEnabled) {
  App app;
  RenderRegistry& reg = app.System<RenderRegistry>();
  SceneObject& parent = SceneObject::Create("Parent");
  SceneObject& child = SceneObject::Create("Child");
  child.GetTransform().SetParent(&parent.GetTransform());
  MeshRenderer& mesh = child.AddComponent<MeshRenderer>(PrimitiveType::Sphere);
  SpriteRenderer& sprite = child.AddComponent<SpriteRenderer>(sprites::Coin());
  LineRenderer& line = parent.AddComponent<LineRenderer>();
  TextLabel3D& text = parent.AddComponent<TextLabel3D>("x");
  EXPECT_EQ(reg.GetMeshes(), std::vector<MeshRenderer*>{&mesh});
  EXPECT_EQ(reg.GetSprites(), std::vector<SpriteRenderer*>{&sprite});
  EXPECT_EQ(reg.GetLines(), std::vector<LineRenderer*>{&line});
  EXPECT_EQ(reg.GetTexts(), std::vector<TextLabel3D*>{&text});

  // Hidden stays listed but is not drawn.
  mesh.SetVisible(false);
  EXPECT_EQ(reg.GetMeshes().size(), 1u);
  EXPECT_FALSE(mesh.ShouldDraw());
  mesh.SetVisible(true);

  // Unlike hiding, disabling takes the mesh off the list at once, with no frame in between.
  mesh.SetEnabled(false);
  EXPECT_TRUE(reg.GetMeshes().empty());
  mesh.SetEnabled(true);
  EXPECT_EQ(reg.GetMeshes().size(), 1u);

  parent.SetActive(false);  // the child goes inactive in the hierarchy too
  EXPECT_TRUE(reg.GetMeshes().empty());
  EXPECT_TRUE(reg.GetSprites().empty());
  EXPECT_TRUE(reg.GetLines().empty());
  parent.SetActive(true);
  EXPECT_EQ(reg.GetSprites().size(), 1u);

  // A frame runs before the lists are read, so the child's renderers need only be gone by its end.
  // The parent lives on, and its line stays listed.
  Destroy(child);
  app.Frame(1.0f / 60);
  EXPECT_TRUE(reg.GetMeshes().empty());
  EXPECT_TRUE(reg.GetSprites().empty());
  EXPECT_EQ(reg.GetLines().size(), 1u);
}

// Meshes stay in the order they were enabled however many come and go, and a copy
// of a listed mesh is listed on its own.
TEST(RenderRegistryTest, KeepsEnablingOrderThroughRemovalsAndCopies) {
  App app;
  RenderRegistry& reg = app.System<RenderRegistry>();
  std::vector<MeshRenderer*> meshes;
  for (int i = 0; i < 6; ++i)
    meshes.push_back(&SceneObject::Create("M").AddComponent<MeshRenderer>(PrimitiveType::Box));
  // Enabling appends at the end instead of restoring the old place: without 1 and 4 the list is 0
  // 2 3 5, turning 1 back on gives 0 2 3 5 1, and dropping 2 leaves 0 3 5 1.
  meshes[1]->SetEnabled(false);
  meshes[4]->SetEnabled(false);
  meshes[1]->SetEnabled(true);
  meshes[2]->SetEnabled(false);
  meshes[2]->SetEnabled(false);  // twice changes nothing
  EXPECT_EQ(reg.GetMeshes(), (std::vector<MeshRenderer*>{meshes[0], meshes[3], meshes[5], meshes[1]}));
  SceneObject& copy = Clone(meshes[3]->GetSceneObject());
  MeshRenderer* copied = copy.GetComponent<MeshRenderer>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(reg.GetMeshes(), (std::vector<MeshRenderer*>{meshes[0], meshes[3], meshes[5], meshes[1], copied}));
  // Removing 3 closes the gap without reordering the rest; the copy was already last, so off and
  // on puts it back where it was.
  meshes[3]->SetEnabled(false);
  copied->SetEnabled(false);
  copied->SetEnabled(true);
  EXPECT_EQ(reg.GetMeshes(), (std::vector<MeshRenderer*>{meshes[0], meshes[5], meshes[1], copied}));
}

TEST(RenderRegistryTest, TemplatesAreNotListedAndCamerasSortByDepth) {
  App app;
  RenderRegistry& reg = app.System<RenderRegistry>();
  auto templates = app.GetWorld().CreateTemplateScene("Templates");
  SceneObject& tmpl = SceneObject::Create("Drop", templates.get());
  tmpl.AddComponent<MeshRenderer>(PrimitiveType::Box);
  EXPECT_TRUE(reg.GetMeshes().empty());
  // The clone names no scene, and the one mesh now listed is its own, since the template's was
  // not.
  Clone(tmpl);
  EXPECT_EQ(reg.GetMeshes().size(), 1u);

  Camera& a = SceneObject::Create("A").AddComponent<Camera>();
  Camera& b = SceneObject::Create("B").AddComponent<Camera>();
  Camera& c = SceneObject::Create("C").AddComponent<Camera>();
  // Lower depth comes first, so b leads at -1; a and c tie at 1 and keep the order they were
  // created in.
  a.SetDepth(1);
  b.SetDepth(-1);
  c.SetDepth(1);
  EXPECT_EQ(reg.CamerasByDepth(), (std::vector<Camera*>{&b, &a, &c}));
}

TEST(SpriteTest, IconsAreNamedCellsOfTheAtlas) {
  const Sprite* coin = sprites::Find("coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(*coin, sprites::Coin());
  EXPECT_EQ(sprites::Find("nope"), nullptr);
  // Compares addresses, not values: Find must return the very object the accessor refers to, not
  // an equal copy.
  for (const Sprite* s : {&sprites::Wood(), &sprites::Rock(), &sprites::Seed(), &sprites::Pollen(), &sprites::Metal(),
                          &sprites::Worker(), &sprites::Lock(), &sprites::Tick(), &sprites::ShopMark()})
    EXPECT_EQ(sprites::Find(s->name), s);
  // No two sprites share a cell; every cell lies inside the atlas.
  const auto& all = sprites::All();
  for (size_t i = 0; i < all.size(); ++i) {
    Vec4 uv = all[i].UvRect();
    EXPECT_GE(uv.x, 0.0f);
    EXPECT_LE(uv.z, 1.0f);
    EXPECT_LE(uv.w, 1.0f);
    for (size_t j = i + 1; j < all.size(); ++j)
      EXPECT_NE(all[i].rect, all[j].rect) << all[i].name << " " << all[j].name;
  }
  // Quarters and halves are exact in a float, so plain equality is enough.
  EXPECT_EQ(sprites::Metal().UvRect(), Vec4(0.25f, 0.25f, 0.5f, 0.5f));
}

}  // namespace
