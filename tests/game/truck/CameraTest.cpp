// The truck camera's switch between truck and workers, and the broken-truck panel.
#include "TruckWorld.h"
#include "game/truck/BrokenTruckDetector.h"
#include "game/truck/TruckCamera.h"

using namespace truck_test;

namespace {

// Checks when the truck camera swaps its focus between truck and workers, and when a panel near a
// broken truck shows. The camera cases build their scene through WithCamera, let time run, and
// compare the camera's focus, follow flag and smoothing time with the spawner's move timer. The
// panel case uses no camera and teleports the truck into and out of a trigger sphere instead.
class CameraTest : public TruckWorld {
 protected:
  TruckCamera* cam = nullptr;
  void WithCamera(bool tree) {
    Island();
    Build([&] {
      SceneObject& o = SceneObject::Create("Camera");
      o.GetTransform().SetPosition(Vec3(0, 12, -10));
      cam = &o.AddComponent<TruckCamera>();
      // Island must have run before this, since the target, truck and spawner wired here come from
      // parts.
      cam->_target = &parts.object->GetTransform();
      cam->_offset = Vec3(0, 12, -10);
      cam->_zoomOffset = Vec3(0, 6, -5);
      cam->_truck = parts.truck;
      cam->_truckAgent = parts.spawner;
      if (tree) Tree("Tree", Vec3(4, 0, 4));
    });
  }
};

TEST_F(CameraTest, StoppingWithNoWorkerOutKeepsTheTruckInView) {
  WithCamera(false);
  Run(3.0f);
  EXPECT_TRUE(cam->isFocusTruck);
  EXPECT_FLOAT_EQ(parts.spawner->_moveTime, 0.75f);
  EXPECT_NEAR(
      glm::length(cam->GetTransform().GetPosition() - (parts.object->GetTransform().GetPosition() + cam->_offset)),
      0.0f, 0.01f);
}

TEST_F(CameraTest, GlidesToTheWorkersHoldsThenFollowsTheTruckAgain) {
  WithCamera(true);
  cam->_zoomSmoothTime = 1.05f;
  ASSERT_TRUE(RunUntil([&] { return parts.truck->IsWorkerWorking(); }, 3.0f));
  // The timer falls from its ceiling once the truck stands still with a worker out.
  ASSERT_TRUE(RunUntil([&] { return parts.spawner->_moveTime < 0.75f; }, 1.0f));
  // Taken at the first sight of the timer below its 0.75 ceiling, so the switch is due about 0.75
  // s after this moment.
  const float falling = Time::GetTime();
  EXPECT_TRUE(cam->isFocusTruck);
  ASSERT_TRUE(RunUntil([&] { return !cam->isFocusTruck; }, 2.0f));
  // A worker stepping out may nudge the truck for a step or two, which pauses the timer.
  EXPECT_NEAR(Time::GetTime() - falling, 0.75f, 0.1f) << "after standing still 0.75 s with a worker out";
  EXPECT_NEAR(cam->SmoothTime, 1.05f, 1e-5f) << "7 times the base at once";
  EXPECT_TRUE(cam->_isFollowing);
  Run(1.1f);
  EXPECT_FALSE(cam->_isFollowing) << "holds still after 1.05 s";
  const Vec3 held = cam->GetTransform().GetPosition();
  Run(0.5f);
  EXPECT_EQ(cam->GetTransform().GetPosition(), held);

  Steer(Vec2(0, 1));
  ASSERT_TRUE(RunUntil([&] { return cam->isFocusTruck; }, 2.0f));
  EXPECT_TRUE(cam->_isFollowing) << "follows the truck again at once";
  EXPECT_NEAR(cam->SmoothTime, 1.05f, 1e-5f);
  // 6.8 s and then 0.4 s bracket the 7 s mark: still 1.05 at 6.8 s, back to 0.15 by 7.2 s.
  Run(6.8f);
  EXPECT_NEAR(cam->SmoothTime, 1.05f, 1e-5f);
  Run(0.4f);
  EXPECT_NEAR(cam->SmoothTime, 0.15f, 1e-5f) << "back to the base 7 s later";
}

TEST_F(CameraTest, BrokenTruckPanelShowsWhileTheTruckIsNear) {
  Island();
  SceneObject* panel = nullptr;
  Build([&] {
    SceneObject& area = SceneObject::Create("BrokenTruck");
    area.GetTransform().SetPosition(Vec3(-30, 0, 0));
    auto& sphere = area.AddComponent<SphereCollider>();
    sphere.SetTrigger(true);
    sphere.SetRadius(4.0f);
    auto& detector = area.AddComponent<HitDetector>();
    detector._tagFilter = "Player";
    panel = &SceneObject::Create("UnlockPanel");
    panel->SetActive(false);
    auto& d = area.AddComponent<BrokenTruckDetector>();
    d.detector = &detector;
    d.unlockTruckUIObject = panel;
  });
  Frame();
  // One unit from the centre of a sphere of radius 4, so well inside; the later move to the origin
  // is 30 units away.
  parts.object->GetTransform().SetPosition(Vec3(-29, 0, 0));
  Frame(2);
  EXPECT_TRUE(panel->IsActiveSelf());
  parts.object->GetTransform().SetPosition(Vec3(0, 0, 0));
  Frame(2);
  EXPECT_FALSE(panel->IsActiveSelf());
}

}  // namespace
