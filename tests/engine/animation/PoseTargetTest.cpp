// A controller that poses a model under its object instead of the object itself.
#include <gtest/gtest.h>

#include "engine/animation/AnimationController.h"
#include "engine/scene/App.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

using engine::AnimationController;
using engine::Quat;
using engine::SceneObject;
using engine::Vec3;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The controller sits on root but poses the child model. The model's scale of 2 differs from the
// root's 1, which lets a test tell whose rest scale was used. Members initialise in declaration
// order, so root must stay above anim, which is added to it.
struct Walker {
  SceneObject& root = SceneObject::Create("Walker");
  SceneObject& model = SceneObject::Create("Model");
  AnimationController& anim = root.AddComponent<AnimationController>();
  Walker() {
    model.GetTransform().SetParent(&root.GetTransform(), false);
    model.GetTransform().SetLocalScale(Vec3(2.0f));
    anim.SetPoseTarget(&model.GetTransform());
  }
};

// Returns the peak y scale over the run instead of the last one, because a sway rises and falls
// and can be near rest on the final frame.
float Tallest(engine::App& app, const engine::Transform& t, int frames) {
  float tallest = 0.0f;
  for (int i = 0; i < frames; ++i) {
    app.Frame(kDt);
    tallest = std::max(tallest, t.GetLocalScale().y);
  }
  return tallest;
}

}  // namespace

TEST(PoseTarget, TheModelSwaysWhileTheObjectStaysAsItIs) {
  engine::App app;
  Walker w;
  const uint64_t stamp = w.root.GetTransform().GetChangeStamp();
  w.anim.SetBool("isWalk", true);
  // The peak must pass 2.1, which is 5% above the model's own rest scale of 2.
  EXPECT_GT(Tallest(app, w.model.GetTransform(), 60), 2.0f * 1.05f);
  EXPECT_EQ(w.root.GetTransform().GetChangeStamp(), stamp) << "the object itself was never written";
  EXPECT_EQ(w.root.GetTransform().GetLocalScale(), Vec3(1.0f));

  w.anim.SetBool("isWalk", false);
  app.Frame(kDt);
  EXPECT_EQ(w.model.GetTransform().GetLocalScale(), Vec3(2.0f)) << "back at its own rest";
}

TEST(PoseTarget, TakingTheTargetAwayRestsTheModelAndPosesTheObject) {
  engine::App app;
  Walker w;
  w.anim.SetBool("isWalk", true);
  Tallest(app, w.model.GetTransform(), 20);
  w.anim.SetPoseTarget(nullptr);
  // No frame runs between the call and this check, so SetPoseTarget itself has to restore the rest
  // scale.
  EXPECT_EQ(w.model.GetTransform().GetLocalScale(), Vec3(2.0f));
  // isWalk is still set, so the root now sways from its own rest of 1.
  EXPECT_GT(Tallest(app, w.root.GetTransform(), 60), 1.05f);
  EXPECT_EQ(w.model.GetTransform().GetLocalScale(), Vec3(2.0f));
}

// Copies (a flock multiplied) pose their own model, not the original's.
TEST(PoseTarget, ACopyPosesItsOwnModel) {
  engine::App app;
  Walker w;
  SceneObject& copy = app.GetWorld().CloneHierarchy(w.root, nullptr, nullptr, nullptr);
  // The copy's model is its first child. The flag is set on the copy alone, so a pose target still
  // pointing into the original would move w.model instead.
  engine::Transform& copyModel = *copy.GetTransform().GetChildren().at(0);
  copy.GetComponent<AnimationController>()->SetBool("isWalk", true);
  EXPECT_GT(Tallest(app, copyModel, 60), 2.0f * 1.05f);
  EXPECT_EQ(w.model.GetTransform().GetLocalScale(), Vec3(2.0f)) << "the original stands still";
}
