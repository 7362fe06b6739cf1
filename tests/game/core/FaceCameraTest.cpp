/*
 * Runs whole frames of an App to check that an object with FaceCamera turns its forward axis
 * toward the camera tagged as main, without rolling, and that its rotation stays as it was when
 * the scene has no camera.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/App.h"
#include "engine/scene/SceneObject.h"
#include "game/core/FaceCamera.h"
#include "game/core/Tags.h"

using namespace engine;

namespace {

TEST(FaceCameraTest, ForwardPointsAtTheMainCameraEachFrame) {
  App app;
  SceneObject& camObj = SceneObject::Create("Main Camera");
  camObj.SetTag(tags::MainCamera);
  camObj.AddComponent<Camera>();
  // A second, untagged camera must not be the one faced.
  SceneObject::Create("Other").AddComponent<Camera>().GetTransform().SetPosition({0, -50, 0});
  SceneObject& label = SceneObject::Create("Label");
  label.AddComponent<FaceCamera>();
  label.GetTransform().SetPosition({2, 0, 3});

  for (Vec3 camPos : {Vec3(10, 8, -6), Vec3(2, 0, -20), Vec3(-4, 30, 3.5f)}) {
    // The camera moves before every frame, so a direction worked out only once would fail on the
    // next position. For (2, 0, -20) the label at (2, 0, 3) must look along (0, 0, -1).
    camObj.GetTransform().SetPosition(camPos);
    app.Frame(1.0f / 60);
    Vec3 want = glm::normalize(camPos - label.GetTransform().GetPosition());
    Vec3 fwd = label.GetTransform().GetForward();
    EXPECT_NEAR(glm::dot(fwd, want), 1.0f, 1e-5f);
    // World up: no roll, the right axis stays level.
    EXPECT_NEAR(label.GetTransform().GetRight().y, 0.0f, 1e-5f);
  }
}

TEST(FaceCameraTest, NoCameraLeavesTheRotation) {
  App app;
  SceneObject& label = SceneObject::Create("Label");
  label.AddComponent<FaceCamera>();
  Quat r = math::Euler(10, 20, 30);
  label.GetTransform().SetRotation(r);
  app.Frame(1.0f / 60);
  EXPECT_LT(math::Angle(label.GetTransform().GetRotation(), r), 1e-3f);
}

}  // namespace
