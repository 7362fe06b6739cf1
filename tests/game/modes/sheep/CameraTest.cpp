// The herding camera, count bubbles, predators and the small line behaviours.
#include "engine/navigation/NavAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/DollyCart.h"
#include "engine/rig/DollyPath.h"
#include "engine/rig/VirtualCamera.h"
#include "game/modes/sheep/AutoDisappear.h"
#include "game/modes/sheep/CameraControl.h"
#include "game/modes/sheep/LineRendererBezier.h"
#include "game/modes/sheep/PredatorUnit.h"
#include "game/modes/sheep/TargetPos.h"
#include "tests/game/modes/sheep/SheepWorld.h"

namespace sheep_test {
namespace {

// Sets up the camera director, a flock, bubbles, a predator and line effects in a small meadow and
// checks them after fixed numbers of frames. Rig wires the director to four virtual cameras, and
// the view in use is the one whose object is active. The manager starts the run, which moves the
// director from the idle view to the follow view, while the reward and end views are called
// directly. Positions are given by hand, so the expected distances can be worked out from the
// numbers in the tests.
class Herding : public SheepWorld {
 protected:
  engine::VirtualCamera& Vcam(const std::string& name, const Vec3& at) {
    SceneObject& o = SceneObject::Create(name);
    o.GetTransform().SetPosition(at);
    return o.AddComponent<engine::VirtualCamera>();
  }
  // Puts a cart on the camera's own object with a straight path of 10 units. It starts in the
  // middle, so both ends can be reached within a short test.
  engine::DollyCart& Cart(engine::VirtualCamera& cam, float speed) {
    auto& path = SceneObject::Create(cam.GetSceneObject().GetName() + "Path").AddComponent<engine::DollyPath>();
    path.SetWaypoints({Vec3(-5.0f, 10.0f, 0.0f), Vec3(5.0f, 10.0f, 0.0f)});
    auto& cart = cam.GetSceneObject().AddComponent<engine::DollyCart>();
    cart.SetPath(&path);
    cart.SetSpeed(speed);
    cart.SetPosition(0.5f);
    return cart;
  }
  // The director on the real camera, its four views, two carts, the end scenery.
  void Rig() {
    SceneObject& main = SceneObject::Create("Main Camera");
    main.AddComponent<engine::Camera>();
    brain = &main.AddComponent<engine::CameraBrain>();
    director = &main.AddComponent<CameraControl>();
    director->_idle_VC = &Vcam("Idle", Vec3(0.0f, 10.0f, 0.0f));
    director->_mainFollow_VC = &Vcam("Follow", Vec3(4.0f, 20.0f, 30.0f));
    director->_reward_VC = &Vcam("Reward", Vec3(1.0f, 30.0f, 0.0f));
    director->_end_VC = &Vcam("End", Vec3(2.0f, 12.0f, 0.0f));
    director->_idle_DollyCart = &Cart(*director->_idle_VC, 0.5f);
    director->_end_DollyCart = &Cart(*director->_end_VC, 0.5f);
    director->_endGroup = &SceneObject::Create("EndGroup");
    director->_endGroup->GetTransform().SetPosition(Vec3(3.0f, 1.0f, 0.0f));
    // The start position at z = -500 differs clearly from the expected result, so an end point
    // that was not set cannot pass by chance.
    endPoint = &SceneObject::Create("EndPoint");
    endPoint->GetTransform().SetPosition(Vec3(0.0f, 0.0f, -500.0f));
    director->cameraEndPoint = &endPoint->GetTransform();
    director->targetGroup = &group->GetTransform();
    director->_offset = Vec3(0.0f, 20.0f, 25.0f);
  }
  bool On(const engine::Ref<engine::VirtualCamera>& cam) const { return cam->GetSceneObject().IsActiveSelf(); }

  engine::CameraBrain* brain = nullptr;
  CameraControl* director = nullptr;
  SceneObject* endPoint = nullptr;
};

TEST_F(Herding, EndPointsAreSetFromTheTargetPoint) {
  Meadow();
  Services(0);
  Rig();
  Sheep(Vec3(0.0f));
  SceneObject& target = SceneObject::Create("Target500");
  target.GetTransform().SetPosition(Vec3(7.0f, 0.0f, 500.0f));
  target.AddComponent<TargetPos>();
  Frames(2);
  // Only z comes from the target at 500: the end point lies 170 beyond it, the reward view 70
  // beyond, and the end scenery 10 before it. The target's x of 7 is not taken over.
  EXPECT_EQ(director->cameraEndPoint->GetPosition(), Vec3(0.0f, 0.0f, 670.0f));
  EXPECT_EQ(director->_reward_VC->GetTransform().GetPosition(), Vec3(1.0f, 30.0f, 570.0f));
  EXPECT_EQ(director->_endGroup->GetTransform().GetPosition(), Vec3(3.0f, 1.0f, 490.0f));
  EXPECT_EQ(manager->TargetPosition(), Vec3(7.0f, 0.0f, 500.0f));
}

// Idle swinging on its cart, the follow on run start, the reward view with a
// slower blend, and the end view.
TEST_F(Herding, CamerasSwitchThroughTheRunAndTheIdleCartSwings) {
  Meadow(200.0f);
  Services(0);
  Rig();
  // The target is far down the meadow, so the flock is still running when the camera is measured
  // after 3 s.
  target->GetTransform().SetPosition(Vec3(0.0f, 0.0f, -150.0f));
  for (int i = 0; i < 3; ++i) Sheep(Vec3(static_cast<float>(i), 0.0f, 0.0f));
  Frames(1);
  EXPECT_TRUE(On(director->_idle_VC));
  EXPECT_FALSE(On(director->_mainFollow_VC) || On(director->_reward_VC) || On(director->_end_VC));
  EXPECT_EQ(brain->GetDefaultBlend(), 1.0f);
  // The limits start at the wrong ends so that the first sample replaces them, and -1 means that
  // the cart has not yet come back from the top.
  float lo = 1.0f, hi = 0.0f, afterTop = -1.0f;
  // From 0.5 at a speed of 0.5 the cart needs 1 s to one end and 2 s more to the other, so 4 s
  // include both turns.
  for (int f = 0; f < 60 * 4; ++f) {
    Frames(1);
    const float p = director->_idle_DollyCart->GetPosition();
    lo = std::min(lo, p);
    hi = std::max(hi, p);
    // Keeps the first position after the top. At 60 frames a second one step is about 0.008, so a
    // value above 0.9 means a turn and not a jump back to the start.
    if (hi == 1.0f && afterTop < 0.0f && p < 1.0f) afterTop = p;
  }
  EXPECT_EQ(hi, 1.0f);
  EXPECT_EQ(lo, 0.0f);
  EXPECT_GT(afterTop, 0.9f) << "turned round at the end of its path";

  manager->StartRun();
  EXPECT_FALSE(On(director->_idle_VC));
  EXPECT_TRUE(On(director->_mainFollow_VC));
  Seconds(3.0f);
  const Vec3 cam = director->_mainFollow_VC->GetTransform().GetPosition();
  float meanZ = 0.0f;
  for (const auto& s : sheep) meanZ += s->GetTransform().GetPosition().z / 3.0f;
  // The view began at x = 4 and the sheep stand around x = 1, yet x must be exactly 0: the follow
  // does not go sideways with the flock.
  EXPECT_EQ(cam.x, 0.0f);
  // 25 is the z part of the offset. The margin of 2 allows for the camera lagging behind moving
  // sheep.
  EXPECT_NEAR(cam.z, meanZ + 25.0f, 2.0f) << "follows the flock";
  EXPECT_NEAR(cam.y, 20.0f, 0.5f);

  director->StartReward();
  EXPECT_TRUE(On(director->_reward_VC));
  EXPECT_FALSE(On(director->_mainFollow_VC));
  EXPECT_EQ(brain->GetDefaultBlend(), 2.0f);
  director->StartEndScreen();
  EXPECT_TRUE(On(director->_end_VC));
  EXPECT_FALSE(On(director->_reward_VC));
}

TEST_F(Herding, BubbleFollowsItsLatestSheepThenHides) {
  Meadow();
  // One bubble in the pool forces the second request to take over the bubble that is still in use.
  Services(1);
  for (int i = 0; i < 2; ++i) Sheep(Vec3(static_cast<float>(4 * i), 0.0f, 0.0f));
  Frames(2);
  ASSERT_EQ(bubbleTrigger->_bobbles.size(), 1u);
  CountBobble& bubble = *bubbleTrigger->_bobbles.front();
  bubble._followDuration = 1.0f;
  bubbleTrigger->SpawnRequest(sheep[0]->GetTransform(), 1);
  Frames(2);
  EXPECT_EQ(bubble.GetTransform().GetPosition(), sheep[0]->GetTransform().GetPosition());
  bubbleTrigger->SpawnRequest(sheep[1]->GetTransform(), 2);
  EXPECT_EQ(bubble._text->GetText(), "#2");
  // The first sheep is moved away, so a bubble still tied to it would end up in the wrong place.
  sheep[0]->GetTransform().SetPosition(Vec3(-3.0f, 0.0f, 0.0f));
  Frames(2);
  EXPECT_EQ(bubble.GetTransform().GetPosition(), sheep[1]->GetTransform().GetPosition())
      << "the old sheep is dropped at once";
  // A sheep removed while followed: the bubble stays where it was seen last.
  const Vec3 last = sheep[1]->GetTransform().GetPosition();
  engine::Destroy(sheep[1]->GetSceneObject());
  // Longer than the follow time of 1 s set above, with time left for the bubble to hide.
  Seconds(2.5f);
  EXPECT_EQ(bubble.GetTransform().GetPosition(), last);
  EXPECT_FALSE(bubble._follow.IsRunning()) << "shown, hidden, done";
}

TEST_F(Herding, PredatorChasesUnderItsRangeStrikesCloseAndLeavesThreeSecondsLater) {
  Meadow(120.0f, 12.0f);
  Services(0);
  target->GetTransform().SetPosition(Vec3(0.0f, 0.0f, -100.0f));
  AnimalUnit& prey = Sheep(Vec3(0.0f, 0.0f, -20.0f));
  SceneObject& wolf = SceneObject::Create("Wolf");
  wolf.GetTransform().SetPosition(Vec3(10.5f, 0.0f, -20.0f));
  auto& agent = wolf.AddComponent<engine::NavAgent>();
  agent.SetSpeed(0.0f);
  agent.SetUpdateRotation(false);
  auto& predator = wolf.AddComponent<PredatorUnit>();
  engine::Ref<SceneObject> wolfRef = &wolf;
  Frames(2);  // the flock idles: the prey stands 10.5 away
  Seconds(1.0f);
  EXPECT_NEAR(wolf.GetTransform().GetPosition().x, 10.5f, 0.01f) << "no chase at 10 units or more";
  prey.GetTransform().SetPosition(Vec3(1.0f, 0.0f, -20.0f));
  // The agent keeps its own position and would pull the sheep back if only the transform were
  // moved. The new gap is 10.5 - 1 = 9.5, just under the chase range of 10.
  prey._agent->Warp(Vec3(1.0f, 0.0f, -20.0f));
  ASSERT_TRUE(RunUntil([&] { return predator._targetLocked; }, 3.0f));
  // Struck at 5 units or less; the push has moved the prey on by a frame or two since.
  EXPECT_LE(engine::math::Distance(wolf.GetTransform().GetPosition(), prey.GetTransform().GetPosition()),
            5.0f + 10.0f * 2.0f / 60.0f);
  EXPECT_EQ(prey._health, 70);
  EXPECT_TRUE(prey.isImmune);
  EXPECT_TRUE(prey.TargetLocked());
  // 2.8 s and then 0.3 s more put the two checks on either side of the 3 s mark.
  Seconds(2.8f);
  EXPECT_TRUE(wolfRef);
  Seconds(0.3f);
  EXPECT_FALSE(wolfRef) << "gone 3 seconds after its first strike";
}

TEST_F(Herding, LinesFadeAndCurveAsDrawn) {
  SceneObject& fade = SceneObject::Create("Fade");
  auto& line = fade.AddComponent<engine::LineRenderer>();
  auto& disappear = fade.AddComponent<AutoDisappear>();
  disappear._disappearTime = 5.0f;
  Seconds(2.5f);
  // Half of the 5 s has passed, so the alpha is about 1 - 2.5 / 5 = 0.5 at both ends of the line.
  EXPECT_NEAR(line.GetColorGradient().GetAlphaKeys()[0].alpha, 0.5f, 0.02f);
  EXPECT_NEAR(line.GetColorGradient().GetAlphaKeys()[1].alpha, 0.5f, 0.02f);
  Seconds(3.0f);
  // After 5.5 s the fade is past its end, and the alpha must stop at exactly 0 and not go below.
  EXPECT_EQ(line.GetColorGradient().GetAlphaKeys()[0].alpha, 0.0f);
  EXPECT_TRUE(fade.IsActiveSelf()) << "faded, not removed";

  SceneObject& curve = SceneObject::Create("Curve");
  auto& bezier = curve.AddComponent<LineRendererBezier>();
  bezier.lineRenderer = &curve.AddComponent<engine::LineRenderer>();
  const Vec3 p[3] = {Vec3(0.0f), Vec3(5.0f, 5.0f, 0.0f), Vec3(10.0f, 0.0f, 0.0f)};
  // Pointers to the three fields let one loop create the points and assign them in order.
  engine::Ref<engine::Transform>* ends[3] = {&bezier.point1, &bezier.point2, &bezier.point3};
  for (int i = 0; i < 3; ++i) {
    SceneObject& o = SceneObject::Create("P" + std::to_string(i));
    o.GetTransform().SetPosition(p[i]);
    *ends[i] = &o.GetTransform();
  }
  // Steps of 0.1 from 0 add up to slightly more than 1 in float, so the point at the end is left
  // out and the last one is at t = 0.9.
  bezier.vertexCount = 10;
  Frames(1);
  ASSERT_EQ(bezier.lineRenderer->GetPositionCount(), 10) << "the float sum passes 1 before an eleventh point";
  // t = 0.9 on the curve: x = 10 t, y = 10 t (1 - t).
  const Vec3 last = bezier.lineRenderer->GetPosition(9);
  EXPECT_NEAR(last.x, 9.0f, 1e-3f);
  EXPECT_NEAR(last.y, 0.9f, 1e-3f);
  // Here the twelve steps of 1/12 do not pass 1, so the end point is included: 12 steps and the
  // start make 13 points.
  bezier.vertexCount = 12;
  Frames(1);
  EXPECT_EQ(bezier.lineRenderer->GetPositionCount(), 13);
}

}  // namespace
}  // namespace sheep_test
