/*
 * Tests a label that keeps itself over a world object on screen, and the camera controller that
 * zooms to a point. The fixture adds a main camera to the HUD scene and ties a timed label to a
 * target object. Its helpers compare the label's place with the camera's own projection and count
 * the triggers recorded by the label's animation controller. Time passes only through Frame and
 * RunSeconds, so each countdown is stepped by hand at 60 frames a second.
 */
#include <algorithm>

#include "HudScene.h"
#include "engine/animation/AnimationController.h"
#include "engine/render/Camera.h"
#include "game/core/Tags.h"
#include "game/progression/CameraController.h"
#include "game/ui/UI_follow_worldObject.h"

using namespace engine;

namespace {

// A label kind of our own that shows itself for a while, as the colony labels do.
class TimedLabel : public ComponentOf<TimedLabel, UI_follow_worldObject> {
 public:
  void Ping() { SetDuration(); }
};

class FollowLabel : public hud::HudScene {
 protected:
  void SetUp() override {
    // The base set-up has to come first, because Obj below parents the label to the canvas made
    // there.
    HudScene::SetUp();
    SceneObject& cam = SceneObject::Create("Main Camera");
    cam.SetTag(tags::MainCamera);
    cam.GetTransform().SetPosition(Vec3(0, 0, -10));
    camera = &cam.AddComponent<Camera>();
    Build([&] {
      target = &SceneObject::Create("Shop");
      label = &Obj("ShopLabel").AddComponent<TimedLabel>();
      label->Obj = target;
      label->_displayGroup = &label->GetSceneObject().AddComponent<AnimationController>();
      label->_showDuration = 2.0f;
    });
    Frame();
  }
  Vec2 LabelPos() const { return Vec2(label->GetTransform().GetPosition()); }
  Vec2 ScreenOf(const Vec3& world) const { return Vec2(camera->WorldToScreenPoint(world)); }
  // Counts whole entries over the label's entire life, so a second showing is expected as 2, not
  // 1.
  int Count(const char* call) const {
    const auto& calls = label->_displayGroup->GetCalls();
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }

  Camera* camera = nullptr;
  SceneObject* target = nullptr;
  TimedLabel* label = nullptr;
};

}  // namespace

TEST_F(FollowLabel, SitsOverItsObjectAndAFixedPointWins) {
  EXPECT_EQ(label->mCamera.Get(), camera);
  // The target starts at the origin, straight ahead of the camera, which is the centre of the 1280
  // x 720 screen.
  EXPECT_NEAR(LabelPos().x, 640.0f, 0.01f);
  EXPECT_NEAR(LabelPos().y, 360.0f, 0.01f);
  for (const Vec3& p : {Vec3(2, 1, 0), Vec3(-3, -1, 5)}) {
    target->GetTransform().SetPosition(p);
    Frame();
    EXPECT_NEAR(glm::distance(LabelPos(), ScreenOf(p)), 0.0f, 0.01f);
    // The two points differ in depth, but the label itself has to stay flat at z 0.
    EXPECT_EQ(label->GetTransform().GetPosition().z, 0.0f);
  }
  label->SetPos(Vec3(-2, 2, 0));
  Frame();
  EXPECT_NEAR(glm::distance(LabelPos(), ScreenOf(Vec3(-2, 2, 0))), 0.0f, 0.01f) << "the fixed point, not the object";
}

TEST_F(FollowLabel, KeepsItsLastPlaceWhenItsObjectIsDestroyed) {
  target->GetTransform().SetPosition(Vec3(3, 1, 0));
  Frame();
  const Vec2 before = LabelPos();
  Destroy(*target);
  Frame();
  target = nullptr;
  Frame(3);
  // Compared exactly, since a label without its object must not move at all.
  EXPECT_EQ(LabelPos(), before);
}

TEST_F(FollowLabel, ShowsOnceAndHidesWhenItsTimeRunsOut) {
  label->Ping();
  EXPECT_EQ(Count("SetTrigger Show"), 1);
  RunSeconds(1.5f);
  label->Ping();
  EXPECT_EQ(Count("SetTrigger Show"), 1) << "a second ping only restarts the countdown";
  // The second ping comes at 1.5 s and restarts the 2 s countdown, so it ends at 3.5 s. This run
  // stops at 3.4 s and the next at 3.6 s.
  RunSeconds(1.9f);
  EXPECT_EQ(Count("SetTrigger Hide"), 0) << "kept up until 3.5 s";
  RunSeconds(0.2f);
  EXPECT_EQ(Count("SetTrigger Hide"), 1);
  RunSeconds(1.0f);
  EXPECT_EQ(Count("SetTrigger Hide"), 1);
  label->Ping();
  EXPECT_EQ(Count("SetTrigger Show"), 2) << "shown again once it has hidden";
}

TEST_F(FollowLabel, WithoutFadeTheCountdownEndsWithoutHiding) {
  label->_fadeEnable = false;
  label->Ping();
  RunSeconds(3.0f);
  EXPECT_EQ(Count("SetTrigger Hide"), 0);
  label->Hide();
  EXPECT_EQ(Count("SetTrigger Hide"), 1);
}

TEST_F(FollowLabel, CameraZoomsAndMovesToItsTargetInOneSecond) {
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(10.0f);
  CameraController* zoom = nullptr;
  LogCapture log;
  // The controller is created after the camera's size is set to 10, because it takes its starting
  // size at creation.
  Build([&] { zoom = &SceneObject::Create("CameraController").AddComponent<CameraController>(); });
  EXPECT_EQ(CameraController::Instance(), zoom);
  EXPECT_FALSE(zoom->IsEnabled()) << "idle until asked";
  EXPECT_TRUE(log.Contains("-10.00")) << "the offset goes to the log";
  const Vec3 start = camera->GetTransform().GetPosition();
  const Vec3 goal = Vec3(4, 2, 0) + zoom->_offset;
  zoom->ZoomOnTarget(Vec3(4, 2, 0));
  RunSeconds(0.5f);
  // Halfway from 10 to 2 is 6, and the position is likewise midway between start and goal.
  EXPECT_NEAR(camera->GetOrthographicSize(), 6.0f, 0.01f);
  EXPECT_NEAR(glm::distance(camera->GetTransform().GetPosition(), (start + goal) * 0.5f), 0.0f, 0.02f);
  RunSeconds(0.55f);
  EXPECT_FLOAT_EQ(camera->GetOrthographicSize(), 2.0f);
  EXPECT_NEAR(glm::distance(camera->GetTransform().GetPosition(), goal), 0.0f, 1e-4f);
  EXPECT_FALSE(zoom->IsEnabled()) << "stops by itself";

  zoom->ZoomOnTarget(Vec3(0, 0, 0));
  Frame();
  // One frame of sixty leaves about 9.87, while a zoom from the current size of 2 could never pass
  // 9.
  EXPECT_GT(camera->GetOrthographicSize(), 9.0f) << "a new zoom starts again from the size taken at creation";
}
