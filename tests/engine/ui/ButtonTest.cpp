#include <algorithm>

#include "UiFixture.h"
#include "engine/input/ScriptedInput.h"
#include "engine/runtime/Log.h"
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
    TearDown();  // a fresh app and canvas per case
    SetUp();
    if (c.cover == Cover::TargetBehind) ImageBox(GetCanvasT(), "Behind", {0, 0}, {640, 720});
    Button& b = MakeButton(GetCanvasT(), "Button", {100, 100}, {200, 100});
    switch (c.cover) {
      case Cover::TargetInFront:
        ImageBox(GetCanvasT(), "Panel", {150, 120}, {400, 400});
        break;
      case Cover::NonTargetInFront:
        ImageBox(GetCanvasT(), "Glow", {150, 120}, {400, 400}, false);
        break;
      case Cover::FrontCanvas:
      case Cover::BackCanvas: {
        SceneObject& o = SceneObject::Create("Overlay");
        o.AddComponent<Canvas>().SetSortOrder(c.cover == Cover::FrontCanvas ? 5 : -5);
        ImageBox(o.GetTransform(), "Blocker", {0, 0}, {1280, 720});
        break;
      }
      case Cover::ChildLabel: {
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
  b.SetInteractable(false);
  Up({200, 150});
  EXPECT_EQ(Clicks(b), 0);
}

TEST_F(Buttons, ClickNeedsDownAndUpOnTheSameButton) {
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
  Frame();
  EXPECT_EQ(Clicks(b), 1);
}

TEST_F(Buttons, DestroyedBetweenDownAndUpIsNoClick) {
  Button& a = MakeButton(GetCanvasT(), "A", {100, 100}, {200, 100});
  Frame();
  Down({200, 150});
  Destroy(a.GetSceneObject());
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
  probe.counter = a.GetSceneObject().GetComponent<ClickCounter>();
  Frame();
  Down({200, 150});
  Up({200, 150});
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
  EXPECT_TRUE(ui.PressBeganOnUi());
  Up({900, 500});
  EXPECT_FALSE(ui.PressBeganOnUi());
  Down({900, 500});
  EXPECT_FALSE(ui.PressBeganOnUi());
}

TEST_F(Buttons, TapByPath) {
  Button& shop = MakeButton(GetCanvasT(), "ShopButton", {100, 100}, {200, 100});
  Button& locked = MakeButton(GetCanvasT(), "Locked", {400, 100}, {200, 100});
  locked.SetInteractable(false);
  Button& hidden = MakeButton(GetCanvasT(), "Hidden", {700, 100}, {200, 100});
  hidden.GetSceneObject().SetActive(false);
  ImageBox(GetCanvasT(), "Picture", {0, 400}, {10, 10});
  Frame();
  UiSystem& ui = UiSystem::Current();

  struct Case {
    const char* path;
    bool ok;
    const char* log;
  };
  const Case cases[] = {
      {"Canvas/ShopButton", true, nullptr},
      {"Canvas/Nope", false, "UI tap: no object at 'Canvas/Nope'"},
      {"Canvas/Hidden", false, "UI tap: 'Canvas/Hidden' is inactive"},
      {"Canvas/Locked", false, "UI tap: the button at 'Canvas/Locked' is not interactable"},
      {"Canvas/Picture", false, "UI tap: 'Canvas/Picture' has no button"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_EQ(ui.Tap(c.path), c.ok) << c.path;
    if (c.log)
      EXPECT_TRUE(log.Contains(c.log)) << c.path;
    else
      EXPECT_TRUE(log.GetLines().empty()) << c.path;
  }
  EXPECT_EQ(Clicks(shop), 1);
  EXPECT_EQ(Clicks(locked) + Clicks(hidden), 0);

  // A script's tap events reach the button through the same path.
  std::vector<ScriptEvent> events;
  std::string error;
  ASSERT_TRUE(ScriptedInput::Parse(R"([{"at": 0, "tap": "Canvas/ShopButton"}])", events, error)) << error;
  ScriptedInput script(events);
  UiSystem::ConnectTaps(script);
  GetApp().SetInputSource(&script);
  Frame();
  EXPECT_EQ(Clicks(shop), 2);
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
