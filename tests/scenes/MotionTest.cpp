// How things move under the game, headless: each motion component on a small object
// of its own (a tree's graphic, an axe, a truck model, a piece, a sheep, a bee), moved
// and stepped on game time; that none of them allocates per frame; and that every
// mode's bot plays the same with and without them, the truck on the same path.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <new>
#include <string>

#include "bots/BotPlayer.h"
#include "engine/animation/AnimationController.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/StateReport.h"
#include "engine/scene/Scene.h"
#include "game/core/AnimParams.h"
#include "game/truck/Truck.h"
#include "scenes/Scenes.h"
#include "scenes/look/HopGait.h"
#include "scenes/look/LandBounce.h"
#include "scenes/look/MotionCues.h"
#include "scenes/look/NodeMotion.h"
#include "scenes/look/ToolSwing.h"
#include "scenes/look/TruckSway.h"
#include "scenes/look/WingFlap.h"
#include "scenes/sheep/SheepSceneState.h"
#include "scenes/truck/TruckBits.h"
#include "scenes/truck/TruckSceneState.h"
#include "tests/support/CountedAllocations.h"
#include "tests/support/HeadlessWorld.h"

namespace {

namespace fs = std::filesystem;
using engine::Quat;
using engine::SceneObject;
using engine::Vec3;
using islehaul::look::HopGait;
using islehaul::look::LandBounce;
using islehaul::look::NodeMotion;
using islehaul::look::ToolSwing;
using islehaul::look::TruckSway;
using islehaul::look::WingFlap;
using test_world::Child;
using test_world::kFrame;

// Fixture for the tests of single motion components. The world and its stepping, Frame() for one
// frame and Run() for a stretch of seconds, come from HeadlessWorld; a test builds its objects by
// hand and moves time on itself.
class Motion : public test_world::HeadlessWorld {
 protected:
  Motion() : HeadlessWorld("motion", 0x5eedu) {}

  // A node with its graphic turned as the island turns them; a rock's has two chunks.
  NodeMotion& Node(NodeMotion::Kind kind, const Vec3& at) {
    SceneObject& node = SceneObject::Create("Node");
    node.GetTransform().SetPosition(at);
    SceneObject& graphic = Child(node, "Graphic");
    // The yaw makes the rest pose differ from no rotation, so a motion that settles to zero angles
    // fails the test. It also parts the graphic's axes from the world's: a blow to the east read
    // in the graphic's own axes would lean it 37 degrees off course.
    graphic.GetTransform().SetLocalEulerAngles(Vec3(0.0f, 37.0f, 0.0f));
    if (kind == NodeMotion::Kind::Rock) {
      Child(graphic, "Chunk1", Vec3(0.9f, 0.45f, 0.5f));
      Child(graphic, "Chunk2", Vec3(-0.9f, 0.3f, -0.6f));
    }
    auto& motion = graphic.AddComponent<NodeMotion>();
    motion.kind = kind;
    return motion;
  }
};

struct Pose {
  Vec3 position, scale;
  Quat rotation;
  // Compares the floats exactly, with no tolerance. A test that asks for the rest pose therefore
  // fails on a leftover of a millionth: the motion has to end on the very values it began from.
  bool operator==(const Pose&) const = default;
};
Pose LocalPose(const engine::Transform& t) { return {t.GetLocalPosition(), t.GetLocalScale(), t.GetLocalRotation()}; }

// --- trees and rocks ------------------------------------------------------------------

TEST_F(Motion, ABlowLeansANodeAwayFromItAndItSettlesBackToRest) {
  struct Case {
    NodeMotion::Kind kind;
    float leastLean;  // degrees, a tenth of a second after the blow
    float mostLean;   // degrees, ever
  };
  for (const Case c : {Case{NodeMotion::Kind::Tree, 4.0f, 25.0f}, Case{NodeMotion::Kind::Rock, 0.5f, 6.0f}}) {
    SCOPED_TRACE(c.kind == NodeMotion::Kind::Tree ? "tree" : "rock");
    NodeMotion& motion = Node(c.kind, Vec3(4.0f, 0.0f, -3.0f));
    engine::Transform& graphic = motion.GetTransform();
    engine::Transform& node = *graphic.GetParent();
    // One frame passes before the rest pose is read, so what the component does on its first frame
    // is already part of it.
    Frame();
    const Pose rest = LocalPose(graphic);
    const engine::Mat4 nodeAt = node.GetLocalToWorld();
    std::vector<Pose> chunks;
    for (engine::Transform* chunk : graphic.GetChildren()) chunks.push_back(LocalPose(*chunk));

    // Three blows from the west, half a second apart, as a worker strikes.
    float most = 0.0f;
    bool parted = false;
    for (int blow = 0; blow < 3; ++blow) {
      // The push also points upwards, by 0.4, yet the checks below expect a lean straight to the
      // east: the upward part must not turn it.
      motion.Hit(Vec3(1.0f, 0.4f, 0.0f));
      for (int f = 0; f < 30; ++f) {
        Frame();
        most = std::max(most, motion.GetLeanDegrees());
        // A tree's graphic has no children here, so this loop is empty for it and `parted` stays
        // false. For a rock, a shift of more than 3 cm from rest counts. Children are matched by
        // index, so their order must not change during the test.
        for (size_t k = 0; k < chunks.size(); ++k)
          parted |= glm::length(graphic.GetChildren()[k]->GetLocalPosition() - chunks[k].position) > 0.03f;
        // Frame index 5 is the sixth frame, a tenth of a second in. The later blows are left out
        // because they may land while the node still sways from the one before, and the lean then
        // depends on both.
        if (f == 5 && blow == 0) {
          EXPECT_GT(motion.GetLeanDegrees(), c.leastLean);
          // The top goes east, the way the blow pushes.
          const Vec3 up = graphic.GetUp();
          EXPECT_GT(up.x, 0.0f);
          // The sideways part may be a fifth of the eastward part, which allows about 11 degrees
          // off the line of the blow. The small constant absorbs rounding when the lean is slight.
          EXPECT_LT(std::fabs(up.z), 0.2f * up.x + 1e-4f);
        }
        ASSERT_EQ(node.GetLocalToWorld(), nodeAt) << "the node itself moved";
      }
    }
    EXPECT_LT(most, c.mostLean);
    EXPECT_EQ(parted, c.kind == NodeMotion::Kind::Rock) << "only a rock's chunks part";
    // Half a second after the last blow it must still sway. This gives the check after the four
    // seconds its meaning, as a motion that never reported moving would pass that one.
    EXPECT_TRUE(motion.IsMoving());

    Run(4.0f);
    EXPECT_FALSE(motion.IsMoving());
    EXPECT_EQ(LocalPose(graphic), rest) << "not back upright";
    for (size_t k = 0; k < chunks.size(); ++k) EXPECT_EQ(LocalPose(*graphic.GetChildren()[k]), chunks[k]);
    engine::Destroy(node.GetSceneObject());
    Frame();
  }
}

// The run times add up along one fall: half of kFallTime, the other half with 0.05 s to spare,
// then kSinkTime. Moving a check means moving the times around it too.
TEST_F(Motion, AFelledTreeFallsTheWayItIsPushedSinksAndStandsAgainWhenShownAgain) {
  NodeMotion& motion = Node(NodeMotion::Kind::Tree, Vec3(0.0f));
  engine::Transform& graphic = motion.GetTransform();
  Frame();
  const Pose rest = LocalPose(graphic);
  motion.Break(Vec3(0.0f, 0.0f, -1.0f));
  Run(NodeMotion::kFallTime * 0.5f);
  const float halfway = motion.GetLeanDegrees();
  EXPECT_GT(halfway, 10.0f);
  // A fall at constant speed to 90 degrees would be at 45 by half time, so staying below that
  // shows that it gathers speed.
  EXPECT_LT(halfway, 45.0f) << "it gives way slowly at first";
  motion.Hit(Vec3(1.0f, 0.0f, 0.0f));  // a late blow does not stand it up or turn it
  // The extra 0.05 s, about three frames, carries the run past the end of the fall even if the
  // frame count rounds down.
  Run(NodeMotion::kFallTime * 0.5f + 0.05f);
  EXPECT_GT(motion.GetLeanDegrees(), 80.0f);
  // The late blow pushed east, at right angles to the fall. With z below -0.95, the up vector is
  // within about 18 degrees of due south, so a fall turned noticeably by that blow fails here.
  EXPECT_LT(graphic.GetUp().z, -0.95f) << "lying south, the way it was pushed";
  Run(NodeMotion::kSinkTime);
  EXPECT_LT(graphic.GetLocalScale().y, 0.01f) << "sunk away";

  // The node hides its graphic and shows it again when it grows back.
  graphic.GetSceneObject().SetActive(false);
  // The graphic stays hidden for a whole frame before it is shown again. Nothing else tells the
  // motion to start over, so hiding and showing must be enough to clear the fall and restore the
  // pose.
  Frame();
  graphic.GetSceneObject().SetActive(true);
  Frame();
  EXPECT_FALSE(motion.IsFalling());
  EXPECT_EQ(LocalPose(graphic), rest);
}

// --- workers ---------------------------------------------------------------------------

TEST_F(Motion, TheAxeSwingsInTimeWhileTheWorkerChopsAndIsCarriedOtherwise) {
  SceneObject& worker = SceneObject::Create("Worker");
  // The controller sits on the worker, two levels above the tool, and the test never hands it
  // over: the swing has to follow the Interact flag from there by itself.
  auto& anim = worker.AddComponent<engine::AnimationController>();
  SceneObject& graphic = Child(worker, "Graphic");
  auto& axe = Child(graphic, "Tool", Vec3(0.38f, 0.7f, 0.2f)).AddComponent<ToolSwing>();
  Run(0.5f);
  EXPECT_FLOAT_EQ(axe.GetAngle(), axe.carried);
  EXPECT_FALSE(axe.IsSwinging());

  anim.SetBool(anim_params::Interact, true);
  float low = 1e9f, high = -1e9f;
  int strikes = 0;
  bool down = false;
  // Ten whole swings, in frames. Rounding to the nearest keeps a quotient that falls just short of
  // a whole number from losing a frame.
  const int frames = static_cast<int>(std::lround(10.0f * axe.period / kFrame));
  for (int f = 0; f < frames; ++f) {
    Frame();
    low = std::min(low, axe.GetAngle());
    high = std::max(high, axe.GetAngle());
    const bool nowDown = axe.GetAngle() >= axe.struck - 0.01f;
    // Counts the moments the axe arrives at the struck angle, not the frames it spends there, so a
    // blow held for several frames is one strike. `down` must be updated after this line.
    strikes += nowDown && !down;
    down = nowDown;
  }
  EXPECT_LT(low, axe.raised + 5.0f) << "never raised";
  EXPECT_GE(high, axe.struck - 0.01f) << "never struck";
  // Ten periods give ten strikes, with one of leeway either way for where in the swing the
  // counting starts and stops.
  EXPECT_GE(strikes, 9);
  EXPECT_LE(strikes, 11);
  // The axe turns about the hand, the head going over forward: up behind, down in front.
  const Vec3 head = axe.GetTransform().TransformPoint(Vec3(0.0f, 0.6f, 0.0f)) - axe.GetTransform().GetPosition();
  // The point lies 0.6 along the handle; more than 0.3 forward means the handle is tipped at least
  // 30 degrees to the front.
  EXPECT_GT(head.z, 0.3f);

  anim.SetBool(anim_params::Interact, false);
  Run(1.0f);
  EXPECT_FALSE(axe.IsSwinging());
  EXPECT_FLOAT_EQ(axe.GetAngle(), axe.carried);
}

// --- the truck ---------------------------------------------------------------------------

// A truck driven by hand: `turn` degrees per second (positive to its right) at `speed`.
struct Drive {
  // Position and heading are kept here and never read back from the truck, so a push from the sway
  // could not feed into the drive; it would show up as a difference instead.
  engine::Transform* truck;
  float heading = 0.0f;  // degrees
  Vec3 at{0.0f};
  void Step(float speed, float turn) {
    // The heading turns first and the step follows the new heading. At 90 degrees and 8 units per
    // second, a frame of a sixtieth turns 1.5 degrees and goes about 0.13 units.
    heading += turn * kFrame;
    const Quat q = engine::math::AngleAxisDeg(heading, engine::math::kUp);
    at += q * engine::math::kForward * (speed * kFrame);
    truck->SetPositionAndRotation(at, q);
  }
};

TEST_F(Motion, TheTruckBobsAndLeansOutOfTurnsWhileItsOwnTransformOnlyGoesWhereItIsDriven) {
  SceneObject& truck = SceneObject::Create("Truck");
  auto& sway = Child(truck, "Model").AddComponent<TruckSway>();
  const engine::Transform& model = sway.GetTransform();
  Drive drive{&truck.GetTransform()};
  auto run = [&](float seconds, float speed, float turn, const std::function<void()>& each = {}) {
    for (int f = 0; f < static_cast<int>(seconds / kFrame); ++f) {
      drive.Step(speed, turn);
      const Vec3 at = drive.at;
      const Quat q = truck.GetTransform().GetRotation();
      Frame();
      // Exact on purpose: the sway may move the model under the truck but not the truck. A failed
      // ASSERT leaves just this lambda, not the test, and needs the lambda to return nothing.
      ASSERT_EQ(truck.GetTransform().GetPosition(), at) << "the truck was moved";
      ASSERT_EQ(truck.GetTransform().GetRotation(), q) << "the truck was turned";
      if (each) each();
    }
  };
  // Half a second of standing lets the start die away before the shiver is measured.
  run(0.5f, 0.0f, 0.0f);
  // Standing: only the engine's shiver.
  float low = 1e9f, high = -1e9f;
  run(1.0f, 0.0f, 0.0f, [&] { low = std::min(low, sway.GetBob()), high = std::max(high, sway.GetBob()); });
  // The shiver may go idleBob up and idleBob down, hence twice that from lowest to highest.
  EXPECT_LE(high - low, 2.0f * sway.idleBob + 1e-5f);
  EXPECT_GT(high - low, 0.0f);

  // Pulling away tips the nose up; at a steady pace it bobs on its wheels, level.
  float pitch = 0.0f;
  // Speed jumps from 0 to 8 in one frame. The tip is brief, so its peak is caught during the run;
  // by the steady stretch below the pitch must be back near zero.
  run(0.3f, 8.0f, 0.0f, [&] { pitch = std::max(pitch, sway.GetPitch()); });
  EXPECT_GT(pitch, 1.0f);
  run(1.0f, 8.0f, 0.0f);
  low = 1e9f, high = -1e9f;
  run(2.0f, 8.0f, 0.0f, [&] { low = std::min(low, sway.GetBob()), high = std::max(high, sway.GetBob()); });
  EXPECT_GT(high - low, sway.bobHeight);
  EXPECT_NEAR(sway.GetLean(), 0.0f, 0.05f);
  EXPECT_NEAR(sway.GetPitch(), 0.0f, 0.05f);

  // A turn to the right throws the body out to the left, and the other way round.
  for (const float turn : {90.0f, -90.0f}) {
    run(1.0f, 8.0f, turn);
    // The model's up vector against the truck's left gives the sine of the lean, positive to the
    // left. The sign flips for a left turn, so outward is positive in both cases. The second pass
    // goes straight from a right turn into a left one and has one second to swing over.
    const float outward = glm::dot(model.GetUp(), -truck.GetTransform().GetRight()) * (turn > 0.0f ? 1.0f : -1.0f);
    EXPECT_GT(outward, std::sin(glm::radians(2.0f))) << "turning " << turn;
    EXPECT_LE(std::fabs(sway.GetLean()), sway.maxLean);
  }
  // Stopped again, it comes back level on its wheels.
  run(1.5f, 0.0f, 0.0f);
  EXPECT_NEAR(sway.GetLean(), 0.0f, 0.05f);
  EXPECT_LE(std::fabs(sway.GetBob()), sway.idleBob + 1e-5f);
}

// --- pieces, sheep, bees ---------------------------------------------------------------

TEST_F(Motion, ADroppedPieceBouncesWhereItLandsAndThenLiesStill) {
  SceneObject& piece = SceneObject::Create("Piece");
  piece.GetTransform().SetPosition(Vec3(2.0f, 2.0f, 1.0f));
  auto& hop = piece.AddComponent<islehaul::truck::PieceHop>();
  SceneObject& log = Child(piece, "Log");
  // Lying on its side, the log has its own up axis level with the ground. A bounce along that axis
  // would not raise it, so the height check below holds only for a bounce measured upright.
  log.GetTransform().SetLocalEulerAngles(Vec3(0.0f, 30.0f, 90.0f));
  auto& bounce = log.AddComponent<LandBounce>();
  Frame();
  const Pose rest = LocalPose(log.GetTransform());
  // In the air the hop carries it; the look has nothing to add.
  while (hop.IsEnabled()) {
    // Checked before the frame is stepped, so the frame in which the hop lands and switches itself
    // off is not held to the rest pose; the bounce may begin there.
    ASSERT_EQ(LocalPose(log.GetTransform()), rest);
    Frame();
  }
  const Vec3 landed = piece.GetTransform().GetPosition();
  EXPECT_FLOAT_EQ(landed.y, hop.groundY);
  float highest = 0.0f;
  // Runs 0.2 s beyond the bounce, so that it is over when IsBouncing() is asked.
  for (int f = 0; f < static_cast<int>((bounce.duration + 0.2f) / kFrame); ++f) {
    Frame();
    highest = std::max(highest, log.GetTransform().GetPosition().y - landed.y);
    ASSERT_EQ(piece.GetTransform().GetPosition(), landed) << "the piece's pick-up volume moved";
  }
  // Heights are sampled once a frame and can miss the very top, so the lower limit is loose while
  // the upper one is nearly exact.
  EXPECT_GT(highest, 0.8f * bounce.height) << "no bounce on landing";
  EXPECT_LT(highest, bounce.height + 1e-4f);
  EXPECT_FALSE(bounce.IsBouncing());
  EXPECT_EQ(LocalPose(log.GetTransform()), rest);
}

TEST_F(Motion, ASheepHopsAsHighAsItRunsFastAndLandsWhenItStops) {
  SceneObject& sheep = SceneObject::Create("Sheep");
  auto& gait = Child(sheep, "Model").AddComponent<HopGait>();
  const Pose rest = LocalPose(gait.GetTransform());
  auto run = [&](float seconds, float speed) {
    float highest = 0.0f;
    for (int f = 0; f < static_cast<int>(seconds / kFrame); ++f) {
      // The gait is told no speed. The sheep's change of place before the frame is its one clue,
      // 0.025 units a frame at 1.5 per second, and it must work out the pace from that.
      sheep.GetTransform().Translate(Vec3(speed * kFrame, 0.0f, 0.0f));
      Frame();
      highest = std::max(highest, gait.GetLift());
    }
    return highest;
  };
  EXPECT_EQ(run(1.0f, 0.0f), 0.0f);
  const float walking = run(2.0f, 1.5f);
  const float running = run(2.0f, gait.fullPace);
  EXPECT_GT(walking, 0.0f);
  EXPECT_GT(running, 0.9f * gait.height);
  EXPECT_LT(walking, 0.5f * running);
  run(1.0f, 0.0f);
  // Exactly zero, not nearly: a sheep that stops in mid-hop has to come down fully within the
  // second.
  EXPECT_EQ(gait.GetLift(), 0.0f);
  EXPECT_EQ(LocalPose(gait.GetTransform()), rest);
}

TEST_F(Motion, ABeesWingsBeatAsMirrorImagesAndItsBodyBobs) {
  SceneObject& bee = SceneObject::Create("Bee");
  bee.GetTransform().SetPosition(Vec3(3.0f, 0.0f, -2.0f));
  SceneObject& body = Child(bee, "Body", Vec3(0.0f, 1.3f, 0.0f));
  auto& right = Child(body, "Wing", Vec3(0.28f, 0.3f, -0.05f)).GetTransform();
  auto& left = Child(body, "Wing", Vec3(-0.28f, 0.3f, -0.05f)).GetTransform();
  right.SetLocalEulerAngles(Vec3(0.0f, 20.0f, 25.0f));
  // Both wings have the same name and differ in side and angles. The angles mirror the right
  // wing's, and so do the tip points below, so equal tip heights mean a mirrored beat; wings
  // turned the same way would send one tip up as the other goes down.
  left.SetLocalEulerAngles(Vec3(0.0f, -20.0f, -25.0f));
  auto& flap = body.AddComponent<WingFlap>();
  float tipLow = 1e9f, tipHigh = -1e9f, bobLow = 1e9f, bobHigh = -1e9f;
  for (int f = 0; f < 120; ++f) {
    Frame();
    const float rightTip = right.TransformPoint(Vec3(0.5f, 0.0f, 0.0f)).y;
    const float leftTip = left.TransformPoint(Vec3(-0.5f, 0.0f, 0.0f)).y;
    ASSERT_NEAR(rightTip, leftTip, 1e-4f) << "the wings beat out of step";
    tipLow = std::min(tipLow, rightTip), tipHigh = std::max(tipHigh, rightTip);
    const float y = body.GetTransform().GetLocalPosition().y - 1.3f;
    bobLow = std::min(bobLow, y), bobHigh = std::max(bobHigh, y);
  }
  EXPECT_GT(tipHigh - tipLow, 0.3f);
  // A body that only rose by bobHeight from rest and came back would span 1.0 times bobHeight and
  // fail; it has to go further than that.
  EXPECT_GT(bobHigh - bobLow, 1.5f * flap.bobHeight);
  EXPECT_EQ(bee.GetTransform().GetPosition(), Vec3(3.0f, 0.0f, -2.0f));
}

// --- cost ------------------------------------------------------------------------------

TEST_F(Motion, NothingInMotionAllocatesPerFrame) {
  NodeMotion& tree = Node(NodeMotion::Kind::Tree, Vec3(0.0f));
  NodeMotion& rock = Node(NodeMotion::Kind::Rock, Vec3(5.0f, 0.0f, 0.0f));
  SceneObject& worker = SceneObject::Create("Worker");
  auto& anim = worker.AddComponent<engine::AnimationController>();
  Child(Child(worker, "Graphic"), "Tool").AddComponent<ToolSwing>();
  SceneObject& truck = SceneObject::Create("Truck");
  Child(truck, "Model").AddComponent<TruckSway>();
  SceneObject& sheep = SceneObject::Create("Sheep");
  Child(sheep, "Model").AddComponent<HopGait>();
  SceneObject& body = Child(SceneObject::Create("Bee"), "Body");
  Child(body, "Wing", Vec3(0.3f, 0.0f, 0.0f));
  Child(body, "Wing", Vec3(-0.3f, 0.0f, 0.0f));
  body.AddComponent<WingFlap>();
  SceneObject& piece = SceneObject::Create("Piece");
  auto& bounce = Child(piece, "Log").AddComponent<LandBounce>();
  anim.SetBool(anim_params::Interact, true);
  Drive drive{&truck.GetTransform()};

  // Everything moving at once: blows on the nodes, a bounce, the axe, the truck
  // turning, the sheep running, the bee in the air.
  auto frames = [&](int n) {
    const long long before = g_allocations.load();
    for (int f = 0; f < n; ++f) {
      // `f` starts at zero in each call, so the two counted runs of 300 frames get the same
      // events: eleven blows on each node (0, 29, up to 290) and eight landings (0, 40, up to
      // 280).
      if (f % 29 == 0) tree.Hit(Vec3(1.0f, 0.0f, 0.0f)), rock.Hit(Vec3(0.0f, 0.0f, 1.0f));
      if (f % 40 == 0) bounce.Land();
      drive.Step(8.0f, 60.0f);
      sheep.GetTransform().Translate(Vec3(6.0f * kFrame, 0.0f, 0.0f));
      Frame();
    }
    return g_allocations.load() - before;
  };
  // A warm-up whose count is dropped: what is allocated once, on first use, stays out of the
  // measured frames.
  frames(120);
  ASSERT_TRUE(tree.IsMoving() && rock.IsMoving());
  const long long moving = frames(300);
  // The same frames with every motion switched off: what the engine's frame costs.
  for (engine::Component* c : std::initializer_list<engine::Component*>{
           &tree, &rock, &bounce, body.GetComponent<WingFlap>(), sheep.GetComponentInChildren<HopGait>(),
           truck.GetComponentInChildren<TruckSway>(), worker.GetComponentInChildren<ToolSwing>()})
    c->SetEnabled(false);
  // Frames after the switch-off are run uncounted as well, so that both measurements start from a
  // settled state.
  frames(60);
  const long long still = frames(300);
  // Compared with the same frames without motion instead of with zero, since the engine's own
  // frame may allocate.
  EXPECT_LE(moving, still) << "motion allocated " << moving << " times in 300 frames";
}

// --- the game with and without ------------------------------------------------------------

// Each mode's bot plays ten minutes twice, each run in a child process of its own:
// once as it is, once with every motion taken out as the scene starts and as objects
// appear. What the game reports comes out the same, and the truck drives the same
// path to the last bit.
TEST(MotionInPlay, EveryModePlaysTheSameWithAndWithoutIt) {
  // Returns the run's report as text. A failure to start comes back as a short message in its
  // place, which the search for "log" below turns into a test failure.
  auto play = [](const char* scene, bool withMotion) -> std::string {
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    const pid_t pid = fork();
    if (pid < 0) return "no fork";
    if (pid == 0) {
      close(fds[0]);
      // The child's own process id names the folder, so no run reads what another one saved.
      const fs::path data = fs::temp_directory_path() / ("islehaul-motion-" + std::to_string(getpid()));
      fs::remove_all(data);
      fs::create_directories(data);
      engine::Log::SetPrinting(false);
      engine::DataFolder::SetOverride(data);
      engine::KeyValueStore::ResetForTests(data / "prefs.json");
      engine::AssetStore::SetRoot(GAME_ASSETS_DIR);
      engine::AssetStore::ResetForTests();
      engine::SceneLoader::Instance().Clear();
      islehaul::RegisterScenes();
      // Both runs start from the same random state. A motion that drew from this generator would
      // shift the game's later draws and make the reports differ.
      engine::Random::InitState(0x15e4a01u);
      std::string out = "no scene";
      {
        engine::App app;
        islehaul::AttachBots(app);
        uint64_t path = 1469598103934665603ull;  // the truck's every pose, hashed
        auto mix = [&path](const void* bytes, size_t n) {
          // Each byte is mixed in and the product wraps at 64 bits, so the result depends on the
          // order of the poses as well as on their values.
          for (size_t i = 0; i < n; ++i) path = (path ^ static_cast<const uint8_t*>(bytes)[i]) * 1099511628211ull;
        };
        if (app.LoadScene(scene)) {
          const double end = engine::Time::GetUnscaledTimeAsDouble() + 600.0;
          // Ten minutes at 60 frames a second is 36000 frames. The small margin keeps a sum of
          // rounded steps that ends just short of 600 from adding one more.
          while (engine::Time::GetUnscaledTimeAsDouble() + 1e-9 < end) {
            // Repeated before every frame because play creates objects: one that appeared in the
            // last frame loses its motion before the next is stepped.
            if (!withMotion)
              app.GetWorld().ForEachObject([](SceneObject& o) {
                if (auto* cues = o.GetComponent<islehaul::look::MotionCues>()) engine::Destroy(*cues);
                for (engine::Component* c : std::initializer_list<engine::Component*>{
                         o.GetComponent<NodeMotion>(), o.GetComponent<ToolSwing>(), o.GetComponent<TruckSway>(),
                         o.GetComponent<LandBounce>(), o.GetComponent<HopGait>(), o.GetComponent<WingFlap>()})
                  if (c && c->IsEnabled()) c->SetEnabled(false);
              });
            app.Frame(1.0f / 60.0f);
            if (const Truck* truck = Truck::Instance()) {
              const Vec3 p = truck->GetTransform().GetPosition();
              const Quat q = truck->GetTransform().GetRotation();
              // The raw bytes go in, so a difference in the last bit of one coordinate in one
              // frame changes the final number. While there is no truck nothing is mixed in.
              mix(&p, sizeof p);
              mix(&q, sizeof q);
            }
          }
          size_t objects = 0;
          app.GetWorld().ForEachObject([&](SceneObject&) { ++objects; });
          out = engine::StateReport::Collect().dump() + " truck path " + std::to_string(path) + " objects " +
                std::to_string(objects);
        }
      }
      // A pipe may take fewer bytes than offered, so writing goes on from where the last call
      // stopped.
      for (size_t done = 0; done < out.size();) {
        const ssize_t n = write(fds[1], out.data() + done, out.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
      }
      close(fds[1]);
      std::error_code ec;
      fs::remove_all(data, ec);
      // Leaves at once, without the exit handlers and buffered output copied from the parent at
      // the fork; a normal return would carry on with the parent's tests in the child.
      _exit(0);
    }
    // The parent must drop its own writing end: while one is open the read loop below never sees
    // the end of the data and would wait forever.
    close(fds[1]);
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    // Comes after the reading. Waiting first could lock both processes, with the child stuck
    // writing a report larger than the pipe holds.
    waitpid(pid, &status, 0);
    return out;
  };
  for (const char* scene : {"WoodCollect", "BeeColony", "AntColony", "SheepHerding"}) {
    SCOPED_TRACE(scene);
    const std::string with = play(scene, true);
    const std::string without = play(scene, false);
    // Two runs that both failed to load would return equal texts, so the first is checked for a
    // real report before the two are compared.
    ASSERT_NE(with.find("\"log\""), std::string::npos) << with;
    EXPECT_EQ(with, without);
  }
}

}  // namespace
