/*
 * Covers templates: objects built from a registered builder and kept outside the running scene, to
 * be copied into it. Registering only stores the builder. LoadTemplate runs it on the first
 * request, which needs a live App, and then returns the same object until the path is registered
 * again, the store is reset or that App ends. Two counters show what happened: builds counts runs
 * of the fixture's builder, g_created counts pieces that received OnCreate.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetStore.h"
#include "engine/runtime/Log.h"
#include "engine/scene/App.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// Global so that Piece::OnCreate can reach it; SetUp puts it back to zero for each test.
int g_created = 0;

// A piece with a handle to its own child, as a dropped wood piece keeps its mesh.
class Piece : public ComponentOf<Piece> {
 public:
  Ref<SceneObject> mesh;
  int value = 0;

 protected:
  void OnCreate() override { ++g_created; }
};

struct TemplateTest : ::testing::Test {
  void SetUp() override {
    AssetStore::ResetForTests();
    g_created = 0;
    builds = 0;
    // The builder counts into this fixture object, so it has to be registered anew for each test.
    AssetStore::RegisterTemplate("Res/WoodDrop", [this](SceneObject& root) {
      ++builds;
      // The scene is passed so that the child is made in the template's own scene, where root is.
      SceneObject& mesh = SceneObject::Create("Mesh", &root.GetScene());
      mesh.GetTransform().SetParent(&root.GetTransform());
      Piece& p = root.AddComponent<Piece>();
      p.mesh = &mesh;
      p.value = 5;
      root.SetTag("ResourceObj");
    });
  }
  int builds = 0;
};

}  // namespace

TEST_F(TemplateTest, LoadsByPathOnceAndNeverRuns) {
  App app;
  EXPECT_TRUE(AssetStore::HasTemplate("Res/WoodDrop"));
  EXPECT_EQ(builds, 0) << "built on first load, not when registered";
  SceneObject* root = AssetStore::LoadTemplate("Res/WoodDrop");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(root->GetName(), "WoodDrop");
  EXPECT_EQ(root->GetTag(), "ResourceObj");
  EXPECT_FALSE(root->IsActiveInHierarchy());
  EXPECT_FALSE(root->GetScene().IsRunning());
  EXPECT_NE(&root->GetScene(), &World::Current().GetActiveScene());
  EXPECT_EQ(AssetStore::LoadTemplate("Res/WoodDrop"), root);
  EXPECT_EQ(builds, 1);
  app.Frame(1.0f / 60);
  EXPECT_EQ(g_created, 0) << "a template's components get no steps";
  EXPECT_EQ(FindByName("WoodDrop"), nullptr);

  // A copy lives in the running scene, with its handle pointing into the copy.
  SceneObject& copy = Clone(*root, Vec3(1, 2, 3), Quat(1, 0, 0, 0));
  EXPECT_TRUE(copy.IsActiveInHierarchy());
  EXPECT_EQ(&copy.GetScene(), &World::Current().GetActiveScene());
  // The one start belongs to the copy; the template still has had none.
  EXPECT_EQ(g_created, 1);
  Piece* piece = copy.GetComponent<Piece>();
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->value, 5);
  EXPECT_EQ(piece->mesh.Get(), &copy.GetTransform().GetChild(0)->GetSceneObject());
}

TEST_F(TemplateTest, AnUnknownPathLogsOneLine) {
  App app;
  LogCapture log;
  EXPECT_EQ(AssetStore::LoadTemplate("Res/StoneDrop"), nullptr);
  ASSERT_EQ(log.GetLines().size(), 1u);
  EXPECT_EQ(log.GetLines()[0].level, LogLevel::Error);
  EXPECT_NE(log.GetLines()[0].text.find("'Res/StoneDrop'"), std::string::npos) << log.GetLines()[0].text;
  EXPECT_FALSE(AssetStore::HasTemplate("Res/StoneDrop"));
}

TEST_F(TemplateTest, LoadingNeedsARunningApp) {
  LogCapture log;
  EXPECT_EQ(AssetStore::LoadTemplate("Res/WoodDrop"), nullptr);
  EXPECT_EQ(log.GetLines().size(), 1u);
  // The request is refused before the builder gets to run.
  EXPECT_EQ(builds, 0);
}

TEST_F(TemplateTest, ReRegisteringReplacesTheBuiltTemplate) {
  App app;
  Ref<SceneObject> old(AssetStore::LoadTemplate("Res/WoodDrop"));
  ASSERT_TRUE(old);
  // This builder leaves builds alone, so the count stays at 1 from the first load.
  AssetStore::RegisterTemplate("Res/WoodDrop", [](SceneObject& root) { root.AddComponent<Piece>().value = 9; });
  EXPECT_FALSE(old);
  SceneObject* root = AssetStore::LoadTemplate("Res/WoodDrop");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetComponent<Piece>()->value, 9);
  EXPECT_EQ(builds, 1);
}

TEST_F(TemplateTest, EachAppBuildsItsOwnAndResetDropsThem) {
  Ref<SceneObject> first;
  {
    App app;
    first = AssetStore::LoadTemplate("Res/WoodDrop");
    ASSERT_TRUE(first);
  }
  EXPECT_FALSE(first) << "templates go with the App that built them";
  App app;
  Ref<SceneObject> second(AssetStore::LoadTemplate("Res/WoodDrop"));
  ASSERT_TRUE(second);
  EXPECT_EQ(builds, 2);
  // Drops the built objects but keeps the registration, so the load below runs the builder a third
  // time under the same App.
  AssetStore::ResetForTests();
  EXPECT_FALSE(second);
  ASSERT_NE(AssetStore::LoadTemplate("Res/WoodDrop"), nullptr);
  EXPECT_EQ(builds, 3);
}

TEST_F(TemplateTest, ABuilderMayUseOtherTemplatesButNotItself) {
  App app;
  AssetStore::RegisterTemplate("Res/Stack", [](SceneObject& root) {
    SceneObject* piece = AssetStore::LoadTemplate("Res/WoodDrop");
    // A failing ASSERT returns from the lambda only, not from the test.
    ASSERT_NE(piece, nullptr);
    // Cloned under the template's root, the copy joins the template's scene and therefore gets no
    // OnCreate.
    Clone(*piece, &root.GetTransform());
  });
  SceneObject* stack = AssetStore::LoadTemplate("Res/Stack");
  ASSERT_NE(stack, nullptr);
  ASSERT_EQ(stack->GetTransform().GetChildCount(), 1);
  EXPECT_EQ(&stack->GetTransform().GetChild(0)->GetSceneObject().GetScene(), &stack->GetScene());
  EXPECT_EQ(g_created, 0);

  AssetStore::RegisterTemplate("Res/Loop",
                               [](SceneObject&) { EXPECT_EQ(AssetStore::LoadTemplate("Res/Loop"), nullptr); });
  LogCapture log;
  // Only the inner request, made while the path is being built, is refused and logged. The outer
  // build still completes.
  EXPECT_NE(AssetStore::LoadTemplate("Res/Loop"), nullptr);
  EXPECT_EQ(log.GetLines().size(), 1u);
}
