/*
 * Checks how a joystick turns drags, keys and scripted axes into a direction no longer than 1. The
 * fixture puts a floating joystick on the canvas, and the tests move the pointer by known pixel
 * distances and compare the axes with the distance divided by the radius. A drag takes over from
 * the keys while it lasts. Further tests cover presses that belong to a button, a joystick fixed
 * in place, and game code reading the axes within the same frame.
 */
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"

using namespace engine;
using uitest::UiTest;

namespace {

// Reads the joystick in its own OnFrame, as the truck's steering does.
class SteeringProbe : public ComponentOf<SteeringProbe> {
 public:
  // Must be set before the first frame, since OnFrame reads through it unchecked.
  Joystick* stick = nullptr;
  Vec2 seen{0.0f};
  void OnFrame() override { seen = stick->Direction(); }
};

class JoystickTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The radius of 100 canvas units is what the expected axes rest on: at canvas scale 1, a drag
    // of 50 pixels gives 0.5.
    stick_ = &Joystick::Create(GetCanvasT(), 100.0f, true);
    Frame();
  }
  Joystick& GetStick() { return *stick_; }
  bool BackgroundShown() { return stick_->GetBackground()->GetSceneObject().IsActiveInHierarchy(); }
  void ExpectAxes(Vec2 expected, const char* what) {
    EXPECT_NEAR(stick_->Horizontal(), expected.x, 1e-4f) << what;
    EXPECT_NEAR(stick_->Vertical(), expected.y, 1e-4f) << what;
  }
  Joystick* stick_ = nullptr;
};

}  // namespace

TEST_F(JoystickTest, DragGivesClampedAxesAndReleaseResets) {
  EXPECT_FALSE(BackgroundShown()) << "a floating joystick hides while idle";
  Down({400, 300});
  EXPECT_TRUE(GetStick().IsDragging());
  EXPECT_TRUE(BackgroundShown());
  EXPECT_NEAR(GetStick().GetBackground()->GetRect().GetPosition().x, 400.0f, 1e-3f)
      << "appears where the press went down";
  ExpectAxes({0, 0}, "at the press point");

  struct Step {
    Vec2 pointer, axes, handle;
  };
  // Each axis of a diagonal of length 1. The pointer at (700,600) is (300,300) from the press, or
  // (3,3) in radii, which is cut back to (d,d).
  const float d = std::sqrt(0.5f);
  const Step steps[] = {
      {{450, 300}, {0.5f, 0}, {450, 300}},
      {{400, 250}, {0, -0.5f}, {400, 250}},
      {{400, 500}, {0, 1}, {400, 400}},                      // past the radius: clamped
      {{700, 600}, {d, d}, {400 + 100 * d, 300 + 100 * d}},  // diagonal, magnitude 1
      {{340, 220}, {-0.6f, -0.8f}, {340, 220}},
  };
  for (const Step& s : steps) {
    Move(s.pointer);
    ExpectAxes(s.axes, "drag");
    Vec3 h = GetStick().GetHandle()->GetRect().GetPosition();
    EXPECT_NEAR(h.x, s.handle.x, 1e-3f);
    EXPECT_NEAR(h.y, s.handle.y, 1e-3f);
    // The small slack allows for rounding when the vector is scaled to length 1.
    EXPECT_LE(glm::length(GetStick().Direction()), 1.0f + 1e-5f);
  }
  Up({340, 220});
  ExpectAxes({0, 0}, "released");
  EXPECT_FALSE(GetStick().IsDragging());
  EXPECT_FALSE(BackgroundShown());
  Frame();
  ExpectAxes({0, 0}, "stays at rest");
}

TEST_F(JoystickTest, DeadZone) {
  GetStick().SetDeadZone(0.2f);
  Down({400, 300});
  // 10 pixels of 100 is 0.1, below the dead zone of 0.2, so the axes read zero.
  Move({410, 300});
  ExpectAxes({0, 0}, "inside the dead zone");
  Move({400, 330});
  // Past the dead zone the value is passed on as it is: 30 of 100 gives 0.3, not a range restarted
  // from zero at the edge.
  ExpectAxes({0, 0.3f}, "just outside it");
}

TEST_F(JoystickTest, RadiusIsInCanvasUnits) {
  GetCanvas().ScaleWithScreen({640, 360}, 0.0f);  // 2 pixels per unit: radius 100 is 200 px
  Frame();
  Down({400, 300});
  Move({500, 300});
  ExpectAxes({0.5f, 0}, "100 px on a x2 canvas");
}

TEST_F(JoystickTest, PressOnAButtonDoesNotGrabIt) {
  // Created after the joystick, so it lies in front and takes the press.
  Image& img = ImageBox(GetCanvasT(), "Shop", {0, 0}, {200, 200});
  img.GetSceneObject().AddComponent<Button>();
  Frame();
  Down({100, 100});
  Move({200, 200});
  EXPECT_FALSE(GetStick().IsDragging());
  ExpectAxes({0, 0}, "drag that began on a button");
  Up({200, 200});
}

TEST_F(JoystickTest, KeysAndScriptFeedTheAxesWhenIdle) {
  input_.next.pressed = {Key::Right};
  Frame();
  ExpectAxes({1, 0}, "right arrow");
  // Right is not sent again; it counts as held until it is released, so both keys act together
  // here.
  input_.next.pressed = {Key::Up};
  Frame();
  const float d = std::sqrt(0.5f);
  ExpectAxes({d, d}, "right and up, clamped to length 1");
  // A drag wins over the keys while it lasts.
  Down({400, 300});
  Move({400, 250});
  ExpectAxes({0, -0.5f}, "drag while keys are held");
  Up({400, 250});
  ExpectAxes({d, d}, "keys again after the release");
  input_.next.released = {Key::Right, Key::Up};
  Frame();
  ExpectAxes({0, 0}, "keys released");

  input_.next.scriptedAxes = Vec2(0, 1);
  Frame();
  ExpectAxes({0, 1}, "scripted axes");
  // Length 5, so each axis is divided by 5.
  input_.next.scriptedAxes = Vec2(3, 4);
  Frame();
  ExpectAxes({0.6f, 0.8f}, "scripted axes clamped");
  input_.next.scriptedAxes.reset();
  Frame();
  ExpectAxes({0, 0}, "script cleared");
}

TEST_F(JoystickTest, GameOnFrameSeesThisFramesAxes) {
  // The game object exists before this joystick and its canvas.
  canvasObject_->SetActive(false);
  SteeringProbe& probe = SceneObject::Create("Truck").AddComponent<SteeringProbe>();
  SceneObject& hud = SceneObject::Create("Hud");
  hud.AddComponent<Canvas>();
  probe.stick = &Joystick::Create(hud.GetTransform());
  Frame();
  Down({400, 300});
  Move({450, 300});
  // The probe's object is older than the joystick, so plain creation order would show it the axes
  // of the frame before.
  EXPECT_NEAR(probe.seen.x, 0.5f, 1e-4f);
  Up({450, 300});
  EXPECT_EQ(probe.seen, Vec2(0.0f)) << "the release is seen in the same frame";
}

TEST_F(JoystickTest, FixedJoystickTakesPressesOnItsBackgroundOnly) {
  GetStick().SetFloating(false);
  GetStick().GetBackground()->GetRect().SetPosition(Vec2(200, 200));
  Frame();
  EXPECT_TRUE(BackgroundShown());
  Down({800, 500});
  EXPECT_FALSE(GetStick().IsDragging()) << "away from the background";
  Up({800, 500});
  Down({250, 200});
  EXPECT_TRUE(GetStick().IsDragging());
  // No move is needed: the press itself lies 50 pixels from the centre at (200,200), giving 0.5. A
  // floating joystick would read zero here, as it centres on the press.
  ExpectAxes({0.5f, 0}, "measured from the background's centre");
  Up({250, 200});
  EXPECT_TRUE(BackgroundShown()) << "a fixed joystick stays visible";
}
