#include <algorithm>

#include "UiFixture.h"
#include "engine/input/ScriptedInput.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/StateReport.h"
#include "engine/runtime/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

using namespace engine;
using uitest::ClickCounter;
using uitest::UiTest;

namespace {

// Records, in its own OnFrame, how many clicks had arrived by then.
class FrameProbe : public ComponentOf<FrameProbe> {
 public:
  // Must be set before the first frame, since OnFrame reads through it unchecked.
  ClickCounter* counter = nullptr;
  std::vector<int> seen;
  void OnFrame() override { seen.push_back(counter->clicks); }
};

class Buttons : public UiTest {
 protected:
  // A button with a touch-target image at a bottom-left rect, and a counter listening.
  Button& MakeButton(Transform& parent, const char* name, Vec2 pos, Vec2 size) {
    Image& img = ImageBox(parent, name, pos, size);
    Button& b = img.GetSceneObject().AddComponent<Button>();
    ClickCounter& c = img.GetSceneObject().AddComponent<ClickCounter>();
    // The counter sits on the button's own object, which is where Clicks looks it up.
    b.onClick.Add(&c, &ClickCounter::OnClicked);
    return b;
  }
  static int Clicks(const Button& b) { return b.GetSceneObject().GetComponent<ClickCounter>()->clicks; }
};

}  // namespace

TEST_F(Buttons, ClickGoesToTheFrontMostTouchTarget) {
  // Each case builds a fresh scene: a button at (100,100)-(300,200), and maybe something over it.
  enum class Cover { None, TargetInFront, NonTargetInFront, TargetBehind, FrontCanvas, BackCanvas, ChildLabel };
  struct Case {
    const char* name;
    Cover cover;
    int clicks;
  };
  const Case cases[] = {
      {"bare button", Cover::None, 1},
      {"touch target drawn after it blocks", Cover::TargetInFront, 0},
      {"image that ignores touches does not block", Cover::NonTargetInFront, 1},
      {"touch target drawn before it is behind", Cover::TargetBehind, 1},
      {"touch target on a canvas sorted in front blocks", Cover::FrontCanvas, 0},
      {"touch target on a canvas sorted behind does not", Cover::BackCanvas, 1},
      {"touchable child label passes the press to its button", Cover::ChildLabel, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The test framework has already run SetUp once and will run TearDown once more after the
    // body, so tearing down first keeps the calls paired.
    TearDown();  // a fresh app and canvas per case
    SetUp();
    // Siblings draw in the order they are created, so this one has to exist before the button to
    // lie behind it.
    if (c.cover == Cover::TargetBehind) ImageBox(GetCanvasT(), "Behind", {0, 0}, {640, 720});
    Button& b = MakeButton(GetCanvasT(), "Button", {100, 100}, {200, 100});
    switch (c.cover) {
      case Cover::TargetInFront:
        // Covers (150,120) to (550,520), so the click at (200,150) falls inside both this and the
        // button.
        ImageBox(GetCanvasT(), "Panel", {150, 120}, {400, 400});
        break;
      case Cover::NonTargetInFront:
        ImageBox(GetCanvasT(), "Glow", {150, 120}, {400, 400}, false);
        break;
      case Cover::FrontCanvas:
      case Cover::BackCanvas: {
        SceneObject& o = SceneObject::Create("Overlay");
        // 5 and -5 put the overlay on either side of the fixture's canvas, whatever the order of
        // creation.
        o.AddComponent<Canvas>().SetSortOrder(c.cover == Cover::FrontCanvas ? 5 : -5);
        ImageBox(o.GetTransform(), "Blocker", {0, 0}, {1280, 720});
        break;
      }
      case Cover::ChildLabel: {
        // The label fills the whole button and takes touches, so it is hit first. The click counts
        // only if the press is handed up to the button on its parent.
        UiRect& r = Box(b.GetTransform(), "Price", {0, 0}, {200, 100});
        r.GetSceneObject().AddComponent<TextLabel>("12").SetRaycastTarget(true);
        break;
      }
      default:
        break;
    }
    Frame();
    Click({200, 150});
    EXPECT_EQ(Clicks(b), c.clicks);
  }
}

TEST_F(Buttons, LaterCanvasOfTheSameSortOrderIsInFront) {
  Button& back = MakeButton(GetCanvasT(), "Back", {100, 100}, {200, 100});
  SceneObject& o = SceneObject::Create("Second");
  // Both canvases keep the default sort order, so creation order breaks the tie.
  o.AddComponent<Canvas>();
  Button& front = MakeButton(o.GetTransform(), "Front", {100, 100}, {200, 100});
  Frame();
  Click({200, 150});
  EXPECT_EQ(Clicks(back), 0);
  EXPECT_EQ(Clicks(front), 1);
  // Raising the first canvas brings its button to the front.
  GetCanvas().SetSortOrder(1);
  Click({200, 150});
  EXPECT_EQ(Clicks(back), 1);
  EXPECT_EQ(Clicks(front), 1);
}

TEST_F(Buttons, InactiveAndNonInteractableButtonsGetNothing) {
  Button& behind = MakeButton(GetCanvasT(), "Behind", {100, 100}, {200, 100});
  Button& b = MakeButton(GetCanvasT(), "Front", {100, 100}, {200, 100});
  b.SetInteractable(false);
  Frame();
  Click({200, 150});
  EXPECT_EQ(Clicks(b), 0);
  EXPECT_EQ(Clicks(behind), 0) << "a non-interactable button still lies in front";
  // The tint is compared with the button's own field, so the test does not depend on a particular
  // colour.
  EXPECT_EQ(b.GetTint(), b.disabledTint);

  b.SetInteractable(true);
  b.GetSceneObject().SetActive(false);
  Click({200, 150});
  EXPECT_EQ(Clicks(b), 0);
  EXPECT_EQ(Clicks(behind), 1) << "an inactive button is not there at all";

  // Switched off between down and up: the press is lost.
  b.GetSceneObject().SetActive(true);
  Down({200, 150});
  EXPECT_TRUE(b.IsPressed());
  // The pointer has not moved, so the release still lands on the button. Being interactable at the
  // press is not enough; it must still hold at the release.
  b.SetInteractable(false);
  Up({200, 150});
  EXPECT_EQ(Clicks(b), 0);
}

TEST_F(Buttons, ClickNeedsDownAndUpOnTheSameButton) {
  // A spans x 100 to 300 and B spans 400 to 600, so (200,150) is on A, (500,150) is on B and
  // (700,500) is on neither.
  Button& a = MakeButton(GetCanvasT(), "A", {100, 100}, {200, 100});
  Button& b = MakeButton(GetCanvasT(), "B", {400, 100}, {200, 100});
  Frame();
  Down({200, 150});
  Up({500, 150});
  EXPECT_EQ(Clicks(a) + Clicks(b), 0) << "down on A, up on B";

  Down({700, 500});
  Up({200, 150});
  EXPECT_EQ(Clicks(a), 0) << "down outside, up on A";

  // Sliding off and back on before the release still clicks; the pressed look follows the pointer.
  Down({200, 150});
  EXPECT_TRUE(a.IsPressed());
  EXPECT_EQ(a.GetTint(), a.pressedTint);
  EXPECT_EQ(a.GetTargetGraphic()->GetDrawColor(), a.pressedTint) << "the drawing side sees the pressed look";
  // Leaving the button clears the pressed look but not the press itself, or the release below
  // would not count as a click.
  Move({700, 500});
  EXPECT_FALSE(a.IsPressed());
  Move({210, 160});
  EXPECT_TRUE(a.IsPressed());
  Up({210, 160});
  EXPECT_EQ(Clicks(a), 1);
  EXPECT_FALSE(a.IsPressed());

  // Down and up within one frame.
  input_.next.pointerPressed = input_.next.pointerReleased = true;
  input_.next.pointerPosition = Vec2(500, 150);
  // Press and release arrive in a single frame, so the button must handle the press first; the
  // other order would lose the click.
  Frame();
  EXPECT_EQ(Clicks(b), 1);
}

TEST_F(Buttons, DestroyedBetweenDownAndUpIsNoClick) {
  Button& a = MakeButton(GetCanvasT(), "A", {100, 100}, {200, 100});
  Frame();
  Down({200, 150});
  Destroy(a.GetSceneObject());
  // The destroy is carried out during this frame. From here on the reference to the button is
  // dead, so the last check asks the UI system instead.
  Frame();
  Up({200, 150});  // nothing to click, nothing to crash
  EXPECT_FALSE(UiSystem::Current().PressBeganOnUi());
}

TEST_F(Buttons, GameOnFrameSeesTheClickOfItsOwnFrame) {
  // The game object exists before any UI, so only the UI's execution order puts it first.
  canvasObject_->SetActive(false);
  FrameProbe& probe = SceneObject::Create("Game").AddComponent<FrameProbe>();
  SceneObject& hud = SceneObject::Create("Hud");
  hud.AddComponent<Canvas>();
  Button& a = MakeButton(hud.GetTransform(), "A", {100, 100}, {200, 100});
  // Set after the probe is created but before any frame has run, so OnFrame never sees it null.
  probe.counter = a.GetSceneObject().GetComponent<ClickCounter>();
  Frame();
  Down({200, 150});
  Up({200, 150});
  // The plain frame, the press and the release each step at least one frame. Asserting this also
  // keeps back() from running on an empty list.
  ASSERT_GE(probe.seen.size(), 3u);
  EXPECT_EQ(probe.seen.back(), 1) << "the click landed before the game's frame step";
}

TEST_F(Buttons, PointerOverUiAndDragsThatBeganOnIt) {
  MakeButton(GetCanvasT(), "A", {100, 100}, {200, 100});
  ImageBox(GetCanvasT(), "Decor", {600, 100}, {100, 100}, false);
  Frame();
  UiSystem& ui = UiSystem::Current();
  Move({200, 150});
  EXPECT_TRUE(ui.IsPointerOverUi());
  Move({650, 150});
  EXPECT_FALSE(ui.IsPointerOverUi()) << "an image that ignores touches is not UI for the pointer";
  Down({200, 150});
  Move({900, 500});
  EXPECT_FALSE(ui.IsPointerOverUi());
  // The two queries differ here: one follows the pointer, now at (900,500) over nothing, while the
  // other remembers where the press went down, which was on A.
  EXPECT_TRUE(ui.PressBeganOnUi());
  Up({900, 500});
  EXPECT_FALSE(ui.PressBeganOnUi());
  Down({900, 500});
  // A new press replaces the old answer, so a drag that starts on empty ground does not count as
  // one from the UI.
  EXPECT_FALSE(ui.PressBeganOnUi());
}

// A script's tap is a finger's: pressed and released through the pointer at the
// centre of the part of the button on screen, and only where the button is the
// front-most touch target. Any tap no finger could make fails: a warning, a count.
TEST_F(Buttons, ScriptedTapsGoWhereAFingerWould) {
  enum class Setup { Plain, HalfOffScreen, OffScreen, Covered, CoveredBesideTheCentre, Inactive, Locked, NoButton };
  struct Case {
    const char* name;
    const char* path;
    Setup setup;
    bool clicks;
    const char* warning;
  };
  const Case cases[] = {
      {"a bare button", "Canvas/Target", Setup::Plain, true, nullptr},
      {"half off the right edge: its visible part is pressed", "Canvas/Target", Setup::HalfOffScreen, true, nullptr},
      {"below the screen", "Canvas/Target", Setup::OffScreen, false, "'Canvas/Target' is off screen"},
      {"under a panel", "Canvas/Target", Setup::Covered, false,
       "'Canvas/Target' is covered at 200,150 by 'Canvas/Panel'"},
      {"a panel beside the centre leaves it free", "Canvas/Target", Setup::CoveredBesideTheCentre, true, nullptr},
      {"inactive", "Canvas/Target", Setup::Inactive, false, "'Canvas/Target' is inactive"},
      {"not interactable", "Canvas/Target", Setup::Locked, false, "the button at 'Canvas/Target' is not interactable"},
      {"a picture", "Canvas/Target", Setup::NoButton, false, "'Canvas/Target' has no button"},
      {"nothing there", "Canvas/Nope", Setup::Plain, false, "no object at 'Canvas/Nope'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    const Vec2 at = c.setup == Setup::HalfOffScreen ? Vec2(1180, 100)
                    : c.setup == Setup::OffScreen   ? Vec2(100, -300)
                                                    : Vec2(100, 100);
    Button* b = nullptr;
    if (c.setup == Setup::NoButton)
      ImageBox(GetCanvasT(), "Target", at, {200, 100});
    else
      b = &MakeButton(GetCanvasT(), "Target", at, {200, 100});
    if (c.setup == Setup::Covered) ImageBox(GetCanvasT(), "Panel", {150, 120}, {400, 400});
    if (c.setup == Setup::CoveredBesideTheCentre) ImageBox(GetCanvasT(), "Panel", {250, 50}, {400, 400});
    if (c.setup == Setup::Inactive) b->GetSceneObject().SetActive(false);
    if (c.setup == Setup::Locked) b->SetInteractable(false);
    Frame();

    LogCapture log;
    ScriptedInput script;
    script.Add({Time::GetUnscaledTimeAsDouble(), ScriptEvent::Kind::Tap, Key::None, Vec2(0.0f), c.path});
    UiSystem::ConnectTaps(script);
    GetApp().SetInputSource(&script);
    Frame();
    if (c.clicks) {
      EXPECT_TRUE(Input::GetPointerDown()) << "pressed through the pointer";
      EXPECT_FALSE(b && Clicks(*b) > 0) << "a click comes with the release, not before";
    }
    Frame();
    Frame();
    EXPECT_EQ(b && Clicks(*b) == 1, c.clicks);
    EXPECT_EQ(UiSystem::Current().GetFailedTapCount(), c.clicks ? 0 : 1);
    if (c.warning) {
      EXPECT_TRUE(log.Contains(c.warning)) << (log.GetLines().empty() ? "" : log.GetLines().back().text);
      ASSERT_EQ(UiSystem::Current().GetFailedTapReasons().size(), 1u);
      EXPECT_NE(UiSystem::Current().GetFailedTapReasons()[0].find(c.warning), std::string::npos);
    } else {
      EXPECT_TRUE(log.GetLines().empty());
    }
    GetApp().SetInputSource(&input_);
  }
}

// An aimed tap is followed to its end: a press that never comes, one that lands
// elsewhere, or a release after the button went away all fail; the dump counts them.
TEST_F(Buttons, AimedTapsThatDoNotEndInAClickFail) {
  Button& a = MakeButton(GetCanvasT(), "A", {100, 100}, {200, 100});
  MakeButton(GetCanvasT(), "B", {400, 100}, {200, 100});
  Frame();
  UiSystem& ui = UiSystem::Current();
  LogCapture log;

  std::optional<Vec2> at = ui.AimTap("Canvas/A");
  ASSERT_TRUE(at.has_value());
  EXPECT_EQ(*at, Vec2(200, 150));
  Click(*at);
  EXPECT_EQ(Clicks(a), 1);
  EXPECT_EQ(ui.GetFailedTapCount(), 0);

  ASSERT_TRUE(ui.AimTap("Canvas/A"));
  Click({500, 150});  // pressed on B
  EXPECT_EQ(ui.GetFailedTapCount(), 1);
  EXPECT_TRUE(log.Contains("the press for 'Canvas/A' at 200,150 did not land on it"));

  ASSERT_TRUE(ui.AimTap("Canvas/A"));
  Down(*at);
  a.GetSceneObject().SetActive(false);
  Up(*at);
  EXPECT_EQ(ui.GetFailedTapCount(), 2);
  EXPECT_TRUE(log.Contains("the tap on 'Canvas/A' was released without a click"));
  a.GetSceneObject().SetActive(true);
  Frame();

  ASSERT_TRUE(ui.AimTap("Canvas/A"));
  for (int i = 0; i < 12; ++i) Frame();
  EXPECT_EQ(ui.GetFailedTapCount(), 3);
  EXPECT_TRUE(log.Contains("the tap on 'Canvas/A' was never pressed"));
  EXPECT_EQ(Clicks(a), 1);
  EXPECT_EQ(StateReport::Collect()["failedTaps"], 3) << "--dump-state reports them";

  // A drag may start only where no touch target is, and only on screen.
  EXPECT_FALSE(ui.IsFreeForDrag({200, 150}));
  EXPECT_TRUE(ui.IsFreeForDrag({900, 500}));
  EXPECT_FALSE(ui.IsFreeForDrag({-5, 500}));
}

// A price that cannot be paid: the button still takes its taps (the game answers them),
// and it and everything on it draw without colour; nothing beside it changes.
TEST_F(Buttons, DimmedButtonStillClicksAndDrawsGreyedWithWhatIsOnIt) {
  Button& b = MakeButton(GetCanvasT(), "Buy", {100, 100}, {200, 100});
  Image& back = *b.GetSceneObject().GetComponent<Image>();
  back.SetColor(Color::FromHex(0x4CAF50));
  Image& icon = ImageBox(b.GetTransform(), "Coin", {10, 10}, {40, 40}, false);
  icon.SetColor(Color(1.0f, 0.8f, 0.1f));
  TextLabel& price = Box(b.GetTransform(), "Price", {60, 10}, {100, 40}).GetSceneObject().AddComponent<TextLabel>("40");
  price.SetColor(Color(1.0f, 0.95f, 0.6f));
  Image& beside = ImageBox(GetCanvasT(), "Beside", {400, 100}, {100, 100}, false);
  beside.SetColor(Color(0.2f, 0.4f, 0.9f));
  auto colourless = [](const Color& c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 1e-4f; };

  Frame();
  EXPECT_FALSE(colourless(back.GetDrawColor()));
  b.SetDimmed(true);
  Frame();
  for (const Graphic* g : std::initializer_list<const Graphic*>{&back, &icon, &price}) {
    EXPECT_TRUE(colourless(g->GetDrawColor())) << g->GetSceneObject().GetName();
    EXPECT_EQ(g->GetGrey(), 1.0f) << g->GetSceneObject().GetName();
  }
  // Brightness kept, then the dimmed tint on the button's own graphic.
  const Color green = Color::FromHex(0x4CAF50);
  const float lum = 0.2126f * green.r + 0.7152f * green.g + 0.0722f * green.b;
  EXPECT_NEAR(back.GetDrawColor().g, lum * b.dimmedTint.g, 1e-4f);
  EXPECT_NEAR(icon.GetDrawColor().r, 0.2126f + 0.7152f * 0.8f + 0.0722f * 0.1f, 1e-4f);
  EXPECT_EQ(beside.GetDrawColor(), Color(0.2f, 0.4f, 0.9f));
  EXPECT_TRUE(b.LooksUnavailable());
  Click({200, 150});
  EXPECT_EQ(Clicks(b), 1) << "dimming is a look: the tap still reaches the game";

  b.SetDimmed(false);
  Frame();
  EXPECT_EQ(back.GetDrawColor(), green);
  EXPECT_EQ(icon.GetDrawColor(), Color(1.0f, 0.8f, 0.1f));
  // A button that takes no taps at all looks the same way.
  b.SetInteractable(false);
  Frame();
  EXPECT_TRUE(colourless(icon.GetDrawColor()));
}

// Held down, the button and what is on it draw smaller about its centre; the touch
// area stays where it was, so the release still lands on it.
TEST_F(Buttons, HeldButtonDrawsPressedDownWhileHeldOnly) {
  Button& b = MakeButton(GetCanvasT(), "Buy", {100, 100}, {200, 100});
  UiRect& caption = Box(b.GetTransform(), "Caption", {20, 20}, {160, 60});
  Frame();
  const Rect before = b.GetSceneObject().GetComponent<UiRect>()->GetScreenRect();
  EXPECT_TRUE(caption.GetVisualMotion().IsStill());

  Down({103, 102});  // a corner the drawn button leaves out while it is down
  ASSERT_TRUE(b.IsPressed());
  const VisualMotion held = caption.GetVisualMotion();
  EXPECT_FLOAT_EQ(held.scale, b.pressedScale);
  EXPECT_LT(held.scale, 1.0f);
  const Vec2 centre(200.0f, 150.0f);
  EXPECT_NEAR(held.Apply(centre).x, centre.x, 1e-3f) << "about the button's centre";
  EXPECT_NEAR(held.Apply(centre).y, centre.y, 1e-3f);
  EXPECT_LT(held.Apply(Vec2(100.0f, 100.0f)).x, 100.0f + 200.0f * (1.0f - b.pressedScale) * 0.5f + 1e-3f);
  EXPECT_GT(held.Apply(Vec2(100.0f, 100.0f)).x, 100.0f);
  EXPECT_EQ(b.GetSceneObject().GetComponent<UiRect>()->GetScreenRect(), before) << "the layout stays";

  Move({900, 500});  // off the button: no longer drawn down
  EXPECT_TRUE(caption.GetVisualMotion().IsStill());
  Move({103, 102});
  EXPECT_FALSE(caption.GetVisualMotion().IsStill());
  Up({103, 102});
  EXPECT_EQ(Clicks(b), 1);
  EXPECT_TRUE(caption.GetVisualMotion().IsStill());
}
