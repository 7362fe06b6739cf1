// Roles of screen pieces: drawing order inside a canvas, an open panel that takes
// every press, pieces hidden under panels or by the world-label layout; and the
// canvas that scales with the screen's shorter side.
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"

using namespace engine;
using uitest::ClickCounter;
using uitest::UiTest;

namespace {

class Roles : public UiTest {
 protected:
  // Positions count from the parent's bottom-left corner, so a button at (20, 20) in a panel at
  // (400, 200) starts at (420, 220). The counter goes on the button's own object, which lets
  // Clicks find it from the Button alone.
  Button& MakeButton(Transform& parent, const char* name, Vec2 pos, Vec2 size) {
    Image& img = ImageBox(parent, name, pos, size);
    Button& b = img.GetSceneObject().AddComponent<Button>();
    auto& c = img.GetSceneObject().AddComponent<ClickCounter>();
    b.onClick.Add(&c, &ClickCounter::OnClicked);
    return b;
  }
  // Works only for buttons made by MakeButton: the counter is dereferenced without a null check.
  static int Clicks(const Button& b) { return b.GetSceneObject().GetComponent<ClickCounter>()->clicks; }
  // Gives one name per graphic, in drawing order from back to front, so an object with two
  // graphics would be listed twice.
  std::vector<std::string> DrawnNames() {
    std::vector<std::string> out;
    for (const Graphic* g : UiSystem::Current().DrawList()) out.push_back(g->GetSceneObject().GetName());
    return out;
  }
};

}  // namespace

TEST_F(Roles, InsideACanvasRolesDrawBackToFrontWhateverTheHierarchyOrder) {
  // Made in the reverse of the order they draw in.
  ImageBox(GetCanvasT(), "Effect", {0, 0}, {10, 10}).GetRect().SetRole(UiRole::Effect);
  ImageBox(GetCanvasT(), "Panel", {0, 0}, {10, 10}).GetRect().SetRole(UiRole::Panel);
  // Hud is given no role, and its expected place is between the world label and the panel. Its
  // child has none either and comes right after it, still behind Panel.
  UiRect& hud = Box(GetCanvasT(), "Hud", {0, 0}, {10, 10});
  hud.GetSceneObject().AddComponent<Image>();
  ImageBox(hud.GetTransform(), "HudChild", {0, 0}, {5, 5});
  ImageBox(GetCanvasT(), "Label", {0, 0}, {10, 10}).GetRect().SetRole(UiRole::WorldLabel);
  ImageBox(GetCanvasT(), "Backdrop", {0, 0}, {10, 10}).GetRect().SetRole(UiRole::Backdrop);
  Frame();
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Backdrop", "Label", "Hud", "HudChild", "Panel", "Effect"}));
}

TEST_F(Roles, AnOpenPanelTakesEveryPressOutsideItAndHidesWhatItMakesPointless) {
  Button& standing = MakeButton(GetCanvasT(), "Standing", {20, 20}, {120, 120});
  Button& pointless = MakeButton(GetCanvasT(), "Pointless", {200, 20}, {120, 120});
  // Apart from its place, this mark is the only difference between Pointless and Standing, so the
  // drawn counts below show its effect alone.
  pointless.GetSceneObject().GetComponent<UiRect>()->SetHiddenUnderPanels(true);
  Joystick& stick = Joystick::Create(GetCanvasT());
  UiRect& panel = Box(GetCanvasT(), "Panel", {400, 200}, {400, 300});
  panel.SetRole(UiRole::Panel);
  panel.GetSceneObject().AddComponent<Image>().SetRaycastTarget(false);  // its card ignores touches itself
  Button& inside = MakeButton(panel.GetTransform(), "Inside", {20, 20}, {120, 120});

  // The three numbers are the clicks gained in one round, not running totals.
  struct Case {
    const char* name;
    bool open;
    int standing, pointless, inside;
    bool stickDrags;
  };
  const Case cases[] = {{"panel closed: everything as usual", false, 1, 1, 0, true},
                        {"panel open: only its own button", true, 0, 0, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    panel.GetSceneObject().SetActive(c.open);
    // The counters carry over from one round to the next, so each round compares against its own
    // starting values.
    const int s0 = Clicks(standing), p0 = Clicks(pointless), i0 = Clicks(inside);
    // The three clicks hit the button centres: Standing spans 20 to 140 on both axes, Pointless
    // 200 to 320 across, and Inside 420 to 540 by 220 to 340.
    Click({80, 80});
    Click({260, 80});
    Click({480, 280});
    EXPECT_EQ(Clicks(standing) - s0, c.standing);
    EXPECT_EQ(Clicks(pointless) - p0, c.pointless);
    EXPECT_EQ(Clicks(inside) - i0, c.inside);
    // A drag on the open world behind the panel steers only while it is closed.
    Down({1000, 600});
    // The drag starts at (1000, 600), outside the panel's 400 to 800 by 200 to 500, so an open
    // panel has to stop it by its role and not by covering the point. The stick is read before the
    // release, while the press is still held.
    Move({1080, 600});
    EXPECT_EQ(stick.IsDragging(), c.stickDrags);
    Up({1080, 600});
    const auto drawn = DrawnNames();
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "Pointless"), c.open ? 0 : 1);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "Standing"), 1) << "a piece not marked stays in view";
  }
  // What a press at a covered button would reach, as a tap's aim reports it.
  panel.GetSceneObject().SetActive(true);
  Frame();
  EXPECT_EQ(UiSystem::Current().ButtonAt({80, 80}), nullptr);
  // The point is well outside the card, and the card is no raycast target, yet the hit is still
  // reported as the panel's own image.
  EXPECT_EQ(UiSystem::Current().Raycast({80, 80}), panel.GetSceneObject().GetComponent<Image>())
      << "the panel takes it";
  EXPECT_EQ(UiSystem::Current().OpenPanels(), (std::vector<SceneObject*>{&panel.GetSceneObject()}));
}

TEST_F(Roles, OfTwoOpenPanelsTheFrontOneTakesThePresses) {
  // Back fills the whole screen and Front only its middle. Both have the same role and parent, and
  // Front is in front because it was created later.
  UiRect& back = Box(GetCanvasT(), "Back", {0, 0}, {1280, 720});
  back.SetRole(UiRole::Panel);
  back.GetSceneObject().AddComponent<Image>();
  Button& backButton = MakeButton(back.GetTransform(), "BackButton", {20, 20}, {120, 120});
  UiRect& front = Box(GetCanvasT(), "Front", {400, 200}, {400, 300});
  front.SetRole(UiRole::Panel);
  front.GetSceneObject().AddComponent<Image>();
  Button& frontButton = MakeButton(front.GetTransform(), "FrontButton", {20, 20}, {120, 120});
  // This point is over BackButton and outside Front's rect, so the button stays at zero only
  // because Front takes presses everywhere.
  Click({80, 80});
  Click({480, 280});
  EXPECT_EQ(Clicks(backButton), 0);
  EXPECT_EQ(Clicks(frontButton), 1);
}

TEST_F(Roles, ARectHiddenByTheLabelLayoutIsNeitherDrawnNorPressed) {
  Button& label = MakeButton(GetCanvasT(), "Label", {20, 20}, {120, 120});
  UiRect& rect = *label.GetSceneObject().GetComponent<UiRect>();
  rect.SetRole(UiRole::WorldLabel);
  // The flag is set by hand here, so the test does not depend on label placement deciding to hide
  // anything.
  rect.SetHiddenByLayout(true);
  Click({80, 80});
  EXPECT_EQ(Clicks(label), 0);
  EXPECT_TRUE(DrawnNames().empty());
  EXPECT_TRUE(label.GetSceneObject().IsActiveInHierarchy()) << "the object itself is left as it was";
  rect.SetHiddenByLayout(false);
  Click({80, 80});
  // A total of one also shows that the press made while hidden was dropped and not delivered
  // later.
  EXPECT_EQ(Clicks(label), 1);
}

TEST_F(Roles, AShortSideCanvasKeepsItsShorterSideAtTheReferencesInEveryShape) {
  GetCanvas().ScaleWithShortSide({1280.0f, 720.0f});
  struct Case {
    Vec2 screen;
    float scale;
  };
  // The scale is the screen's shorter side over the reference's, 720: 2340 x 1080 gives 1080 / 720
  // = 1.5 and a canvas of 1560 x 720. Turning the screen on its side leaves the scale unchanged.
  for (const Case& c : {Case{{1280, 720}, 1.0f}, Case{{720, 1280}, 1.0f}, Case{{1024, 768}, 768.0f / 720.0f},
                        Case{{2340, 1080}, 1.5f}, Case{{1080, 2340}, 1.5f}, Case{{640, 360}, 0.5f}}) {
    // No frame runs before the checks, so the scale and size must follow the new screen size as
    // soon as they are read.
    Input::SetScreenSize(c.screen);
    EXPECT_FLOAT_EQ(GetCanvas().GetScaleFactor(), c.scale) << c.screen.x << " x " << c.screen.y;
    EXPECT_FLOAT_EQ(std::min(GetCanvas().GetSize().x, GetCanvas().GetSize().y), 720.0f);
  }
}
