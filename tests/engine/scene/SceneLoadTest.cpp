/*
 * Checks scene loading and lookup through an App and the current World. Scene builders are
 * registered by name in a process-wide SceneLoader and numbered from 0 in order of registration.
 * App::LoadScene switches at once, while the static SceneLoader::LoadScene asks for a switch that
 * App::Frame carries out, so the tests run a frame before they look at the result.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/runtime/Log.h"
#include "engine/scene/World.h"

using namespace engine;

TEST(SceneLoad, LoadingReplacesTheSceneAndKeepsMarkedObjects) {
  SceneLoader::Instance().Clear();
  EXPECT_EQ(SceneLoader::Instance().Register("First", [](Scene&) { SceneObject::Create("one"); }), 0);
  EXPECT_EQ(SceneLoader::Instance().Register("Second", [](Scene&) { SceneObject::Create("two"); }), 1);
  App app;
  ASSERT_TRUE(app.LoadScene("First"));
  // Turns false once its object is destroyed, which a raw pointer could not show.
  Ref<SceneObject> one(FindByName("one"));
  SceneObject& kept = SceneObject::Create("kept");
  KeepAcrossLoads(kept);
  Ref<SceneObject> rk(kept);
  ASSERT_TRUE(one);
  SceneLoader::LoadScene("Second");
  EXPECT_TRUE(one) << "the load happens at the end of the frame";
  app.Frame(1.0f / 60);
  EXPECT_FALSE(one);
  EXPECT_TRUE(rk);
  EXPECT_NE(FindByName("two"), nullptr);
  EXPECT_EQ(World::Current().GetActiveScene().GetName(), "Second");
  EXPECT_EQ(World::Current().GetActiveScene().GetBuildIndex(), 1);
  // Index 0 is "First", the first name registered after Clear.
  SceneLoader::LoadScene(0);
  app.Frame(1.0f / 60);
  EXPECT_EQ(World::Current().GetActiveScene().GetName(), "First");
}

TEST(SceneLoad, UnknownSceneLogsAndKeepsTheCurrentOne) {
  SceneLoader::Instance().Clear();
  SceneLoader::Instance().Register("Only", [](Scene&) { SceneObject::Create("x"); });
  App app;
  app.LoadScene("Only");
  LogCapture log;
  EXPECT_FALSE(app.LoadScene("Nope"));
  SceneLoader::LoadScene("Nope");
  SceneLoader::LoadScene(7);
  // Gives the requests above their chance to take effect; both must leave "Only" active.
  app.Frame(1.0f / 60);
  EXPECT_EQ(World::Current().GetActiveScene().GetName(), "Only");
  EXPECT_TRUE(log.Contains("'Nope'"));
  EXPECT_TRUE(log.Contains("build index 7"));
}

TEST(SceneLoad, FindByPathWalksFromARoot) {
  App app;
  SceneObject& canvas = SceneObject::Create("Canvas");
  SceneObject& button = SceneObject::Create("ShopButton");
  button.GetTransform().SetParent(&canvas.GetTransform());
  EXPECT_EQ(World::Current().GetActiveScene().FindByPath("Canvas/ShopButton"), &button);
  EXPECT_EQ(World::Current().GetActiveScene().FindByPath("Canvas"), &canvas);
  // A path that matches only in part yields null, not the last object reached.
  EXPECT_EQ(World::Current().GetActiveScene().FindByPath("Canvas/Missing"), nullptr);
  EXPECT_EQ(button.Path(), "Canvas/ShopButton");
}
