/*
 * Drives a real camera through a brain that follows whichever virtual camera is live, and checks
 * cuts, blends, selection and target tracking. The fixture sets up an App and a main camera with
 * its brain; tests add virtual cameras and step frames at 60 a second. The live camera is the one
 * with the highest priority, and the latest activated among equals, so simply creating another
 * camera triggers a switch. The brain takes up the change when a frame runs, then cuts or blends
 * from the current view according to its default blend time.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/CameraRig.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/scene/App.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/ExpectVec.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60;

class CameraBrainTest : public ::testing::Test {
 protected:
  CameraBrainTest() {
    SceneObject& o = SceneObject::Create("Main Camera");
    o.SetTag("MainCamera");
    camera = &o.AddComponent<Camera>();
    brain = &o.AddComponent<CameraBrain>();
  }
  // The active state is set before the component is added, so an inactive camera never competes.
  // With the default priority of 10 each new active camera wins over the earlier ones, which is
  // how the tests start a transition.
  VirtualCamera& MakeVc(const char* name, Vec3 pos, float yaw, float fov, int priority = 10, bool active = true) {
    SceneObject& o = SceneObject::Create(name);
    o.SetActive(active);
    o.GetTransform().SetPositionAndRotation(pos, math::Euler(0, yaw, 0));
    VirtualCamera& vc = o.AddComponent<VirtualCamera>();
    vc.SetPriority(priority);
    vc.GetLens().fieldOfView = fov;
    return vc;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app.Frame(kDt);
  }
  Vec3 GetCamPos() const { return camera->GetTransform().GetPosition(); }

  // Built before the constructor body runs, which already needs it to create scene objects; a new
  // fixture for each test keeps cameras from carrying over.
  App app;
  Camera* camera = nullptr;
  CameraBrain* brain = nullptr;
};

TEST_F(CameraBrainTest, BlendIsEasedAndHalfWayAtHalfTime) {
  // A blend of 1 second takes 60 frames, which the frame counts below add up to.
  brain->SetDefaultBlend(1.0f);
  VirtualCamera& a = MakeVc("A", {0, 0, 0}, 0, 40);
  Frames(1);
  // The first live camera is cut to.
  EXPECT_FALSE(brain->IsBlending());
  ExpectNear(GetCamPos(), {0, 0, 0});
  EXPECT_FLOAT_EQ(camera->GetFieldOfView(), 40.0f);
  EXPECT_EQ(brain->ActiveVirtualCamera(), &a);

  VirtualCamera& b = MakeVc("B", {10, 0, 0}, 90, 80);
  Frames(1);  // the frame that sees the switch still shows A
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_EQ(brain->ActiveVirtualCamera(), &b);
  ExpectNear(GetCamPos(), {0, 0, 0});

  Frames(15);  // a quarter of the way: the eased curve is still slow
  // 0.15625 is what 3t² - 2t³ gives at t = 0.25, so the camera has covered only about 1.56 of the
  // 10 units.
  EXPECT_NEAR(CameraBrain::EaseInOut(0.25f), 0.15625f, 1e-6f);
  ExpectNear(GetCamPos(), {10.0f * CameraBrain::EaseInOut(0.25f), 0, 0}, 1e-3f);

  Frames(15);  // half-way in time is half-way in pose and lens
  EXPECT_FLOAT_EQ(CameraBrain::EaseInOut(0.5f), 0.5f);
  EXPECT_TRUE(brain->IsBlending());
  ExpectNear(GetCamPos(), {5, 0, 0}, 1e-3f);
  // Half-way between the lenses 40 and 80; the yaw is likewise half-way between 0 and 90.
  EXPECT_NEAR(camera->GetFieldOfView(), 60.0f, 1e-2f);
  EXPECT_LT(math::Angle(camera->GetTransform().GetRotation(), math::Euler(0, 45, 0)), 0.1f);

  // 15 + 15 + 30 = 60 frames after the one that saw the switch, so the blend has just ended and
  // the pose is exactly B's.
  Frames(30);
  EXPECT_FALSE(brain->IsBlending());
  ExpectNear(GetCamPos(), {10, 0, 0});
  EXPECT_FLOAT_EQ(camera->GetFieldOfView(), 80.0f);
  EXPECT_LT(math::Angle(camera->GetTransform().GetRotation(), math::Euler(0, 90, 0)), 1e-2f);
}

TEST_F(CameraBrainTest, ZeroBlendTimeCuts) {
  brain->SetDefaultBlend(0.0f);
  MakeVc("A", {0, 0, 0}, 0, 40);
  Frames(1);
  MakeVc("B", {10, 2, 0}, 90, 80);
  // With no blend time the very frame that sees the switch already shows B.
  Frames(1);
  EXPECT_FALSE(brain->IsBlending());
  ExpectNear(GetCamPos(), {10, 2, 0});
  EXPECT_FLOAT_EQ(camera->GetFieldOfView(), 80.0f);
}

TEST_F(CameraBrainTest, HighestPriorityWinsTiesGoToTheLatestAndDeactivatingHandsBack) {
  brain->SetDefaultBlend(0.0f);
  CameraRig& rig = app.System<CameraRig>();
  VirtualCamera& low = MakeVc("Low", {1, 0, 0}, 0, 60, 10);
  VirtualCamera& high = MakeVc("High", {2, 0, 0}, 0, 60, 20);
  VirtualCamera& lowLater = MakeVc("LowLater", {3, 0, 0}, 0, 60, 10);
  Frames(1);
  EXPECT_EQ(rig.LiveCamera(), &high);  // priority beats recency
  ExpectNear(GetCamPos(), {2, 0, 0});

  high.GetSceneObject().SetActive(false);
  Frames(1);
  EXPECT_EQ(rig.LiveCamera(), &lowLater);  // equal priority: the latest activated
  ExpectNear(GetCamPos(), {3, 0, 0});
  // Prioritize moves a camera ahead of its equals without changing its priority, and the rig
  // answers at once, before any frame.
  low.Prioritize();
  EXPECT_EQ(rig.LiveCamera(), &low);
  lowLater.SetEnabled(false);
  lowLater.SetEnabled(true);  // re-enabling counts as a new activation
  EXPECT_EQ(rig.LiveCamera(), &lowLater);

  high.GetSceneObject().SetActive(true);
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), &high);
  EXPECT_TRUE(high.IsLive());
  // The live camera and the next in line both go, so the brain has to end up on the last one left;
  // high and lowLater must not be used from here on.
  Destroy(high.GetSceneObject());
  Destroy(lowLater.GetSceneObject());
  Frames(2);
  EXPECT_EQ(brain->ActiveVirtualCamera(), &low);
  ExpectNear(GetCamPos(), {1, 0, 0});

  // With no live camera the brain leaves the camera where it is.
  low.SetEnabled(false);
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
  ExpectNear(GetCamPos(), {1, 0, 0});
}

TEST_F(CameraBrainTest, InterruptedBlendStartsFromTheCurrentView) {
  brain->SetDefaultBlend(1.0f);
  MakeVc("A", {0, 0, 0}, 0, 60);
  Frames(1);
  VirtualCamera& b = MakeVc("B", {10, 0, 0}, 0, 60);
  // One frame that still shows A plus 30 that advance the blend, half of its 60.
  Frames(31);  // half-way to B
  ExpectNear(GetCamPos(), {5, 0, 0}, 1e-3f);
  MakeVc("C", {5, 0, 20}, 0, 60);
  // The new blend starts from the blended view at {5, 0, 0}, not from B's own pose, which would
  // make the picture jump.
  Frames(1);
  ExpectNear(GetCamPos(), {5, 0, 0}, 1e-3f);  // no jump
  // Half of the new blend: z has gone from 0 to 10 of 20, and x stays at 5 because C has the same
  // x.
  Frames(30);
  ExpectNear(GetCamPos(), {5, 0, 10}, 1e-3f);
  Frames(30);
  ExpectNear(GetCamPos(), {5, 0, 20});
  EXPECT_FALSE(b.IsLive());
}

TEST_F(CameraBrainTest, FollowAndLookAtTargetsDriveTheVirtualCamera) {
  brain->SetDefaultBlend(0.0f);
  SceneObject& truck = SceneObject::Create("Truck");
  truck.GetTransform().SetPosition({4, 0, 4});
  VirtualCamera& vc = MakeVc("Follow", {0, 0, 0}, 0, 60);
  vc.SetFollow(&truck.GetTransform());
  vc.SetFollowOffset({0, 10, -10});
  vc.SetLookAt(&truck.GetTransform());
  Frames(1);
  // Target plus offset: {4, 0, 4} + {0, 10, -10}. The position given to MakeVc is overwritten.
  ExpectNear(vc.GetTransform().GetPosition(), {4, 10, -6});
  ExpectNear(GetCamPos(), {4, 10, -6});
  Vec3 toTruck = glm::normalize(Vec3(4, 0, 4) - Vec3(4, 10, -6));
  // Both vectors have unit length, so a dot product of 1 means the camera looks straight at the
  // truck.
  EXPECT_NEAR(glm::dot(camera->GetTransform().GetForward(), toTruck), 1.0f, 1e-5f);

  truck.GetTransform().SetPosition({-3, 0, 8});
  // A single frame suffices: the virtual camera follows the truck first and the real camera then
  // copies it, with no lag.
  Frames(1);
  ExpectNear(GetCamPos(), {-3, 10, -2});
  // The truck is in the middle of the screen.
  Vec3 s = camera->WorldToScreenPoint(truck.GetTransform().GetPosition());
  EXPECT_NEAR(s.x, camera->GetPixelWidth() * 0.5f, 1e-2f);
  EXPECT_NEAR(s.y, camera->GetPixelHeight() * 0.5f, 1e-2f);
}

}  // namespace
