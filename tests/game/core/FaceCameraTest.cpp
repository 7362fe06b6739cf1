#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/App.h"
#include "engine/scene/SceneObject.h"
#include "game/core/FaceCamera.h"

using namespace engine;

namespace {

TEST(FaceCameraTest, ForwardPointsAtTheMainCameraEachFrame) {
  App app;
  SceneObject& camObj = SceneObject::Create("Main Camera");
  camObj.SetTag("MainCamera");
  camObj.AddComponent<Camera>();
  // A second, untagged camera must not be the one faced.
  SceneObject::Create("Other").AddComponent<Camera>().transform().SetPosition({0, -50, 0});
  SceneObject& label = SceneObject::Create("Label");
  label.AddComponent<FaceCamera>();
  label.transform().SetPosition({2, 0, 3});

  for (Vec3 camPos : {Vec3(10, 8, -6), Vec3(2, 0, -20), Vec3(-4, 30, 3.5f)}) {
    camObj.transform().SetPosition(camPos);
    app.Frame(1.0f / 60);
    Vec3 want = glm::normalize(camPos - label.transform().position());
    Vec3 fwd = label.transform().forward();
    EXPECT_NEAR(glm::dot(fwd, want), 1.0f, 1e-5f);
    // World up: no roll, the right axis stays level.
    EXPECT_NEAR(label.transform().right().y, 0.0f, 1e-5f);
  }
}

TEST(FaceCameraTest, NoCameraLeavesTheRotation) {
  App app;
  SceneObject& label = SceneObject::Create("Label");
  label.AddComponent<FaceCamera>();
  Quat r = math::Euler(10, 20, 30);
  label.transform().SetRotation(r);
  app.Frame(1.0f / 60);
  EXPECT_LT(math::Angle(label.transform().rotation(), r), 1e-3f);
}

}  // namespace
