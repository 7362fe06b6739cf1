// The world-label layout (sizes, who stays where labels meet, the HUD kept clear)
// and the record of a whole screen that the audit's checks judge.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/layout/LayoutCheck.h"
#include "engine/layout/ScreenLayout.h"
#include "engine/layout/WorldLabelLayout.h"
#include "engine/render/Camera.h"
#include "engine/render/TextLabel3D.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/App.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

// A world with one camera and one canvas, in which each test places labels and boxes, calls
// Arrange() and reads the outcome from the labels themselves or from PlacedAt().
class Labels : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize({1280.0f, 720.0f});
    // The app comes before the objects, because SceneObject::Create is handed no world to put them
    // in.
    app_ = std::make_unique<App>();
    SceneObject& cam = SceneObject::Create("Camera");
    camera_ = &cam.AddComponent<Camera>();
    camera_->SetFieldOfView(50.0f);
    cam.GetTransform().SetPosition({0, 0, -10});  // looking along +Z
    SceneObject& c = SceneObject::Create("Canvas");
    // The reference size equals the screen size, so one canvas unit is one pixel and the tests can
    // reason in pixels.
    c.AddComponent<Canvas>().ScaleWithShortSide({1280.0f, 720.0f});
    canvas_ = &c.GetTransform();
    app_->Frame(1.0f / 60.0f);
  }
  void TearDown() override { app_.reset(); }

  // The text is the same for all, so labels differ on screen only by distance, size and place.
  // They face the camera because the layout leaves a Fixed label alone.
  TextLabel3D& Label(const char* name, Vec3 at, float size = 1.0f, int priority = 0) {
    SceneObject& o = SceneObject::Create(name);
    o.GetTransform().SetPosition(at);
    auto& l = o.AddComponent<TextLabel3D>("120", size);
    l.SetFacing(Facing::Billboard);
    l.SetLayoutPriority(priority);
    return l;
  }
  // A bottom-left anchored rect on the canvas, in canvas units (= pixels here).
  UiRect& Box(const char* name, Vec2 pos, Vec2 size, Transform* parent = nullptr) {
    UiRect& r = UiRect::CreateObject(name, parent ? *parent : *canvas_);
    r.SetAnchors(Vec2(0.0f), Vec2(0.0f));
    r.SetPivot(Vec2(0.0f));
    r.SetAnchoredPosition(pos);
    r.SetSizeDelta(size);
    return r;
  }
  static float Mm() { return PixelsPerMm(); }
  // Null when the layout has no entry for the path, as for a Fixed label. The pointer leads into
  // the layout's own list, so read it at once and do not keep it across an Arrange().
  const WorldLabelLayout::Placed* PlacedAt(const std::string& path) {
    for (const auto& p : WorldLabelLayout::Current().GetPlaced())
      if (p.path == path) return &p;
    return nullptr;
  }
  // The order matters: the frame takes in what the test has just changed, the UI layout then
  // settles the rects, and only after that can the labels be kept off them.
  void Arrange() {
    app_->Frame(1.0f / 60.0f);
    UiSystem::Current().Layout();
    WorldLabelLayout::Current().Arrange();
  }

  std::unique_ptr<App> app_;
  // Both point into the scene and own nothing; they are good only while app_ lives.
  Camera* camera_ = nullptr;
  Transform* canvas_ = nullptr;
};

}  // namespace

TEST_F(Labels, AFarLabelIsDrawnLargerANearOneSmallerOneTooFarNotAtAllAndAPaintedOneIsLeftAlone) {
  // The camera stands at z -10, so Far is 110 units deep, Near 5 and TooFar 1510. They are spread
  // over the view so that none is hidden for meeting another.
  TextLabel3D& far = Label("Far", {-40, 0, 100});
  TextLabel3D& near = Label("Near", {0, 0, -5});
  TextLabel3D& painted = Label("Painted", {40, 0, 100});
  TextLabel3D& tooFar = Label("TooFar", {0, 150, 1500});
  // Painted has the same size and depth as Far, so the way it faces is all that sets them apart.
  painted.SetFacing(Facing::Fixed);
  Arrange();
  EXPECT_GT(far.GetLayoutScale(), 2.0f);
  EXPECT_NEAR(PlacedAt("Far")->pixelFontSize, WorldLabelLayout::kMinLabelMm * Mm(), 0.5f);
  EXPECT_LT(near.GetLayoutScale(), 1.0f);
  EXPECT_NEAR(PlacedAt("Near")->pixelFontSize, WorldLabelLayout::kMaxLabelMm * Mm(), 0.5f);
  EXPECT_EQ(painted.GetLayoutScale(), 1.0f);
  EXPECT_EQ(PlacedAt("Painted"), nullptr);
  EXPECT_FALSE(far.IsHiddenByLayout() || near.IsHiddenByLayout());
  EXPECT_TRUE(tooFar.IsHiddenByLayout()) << "too small to read even at the largest";
  EXPECT_EQ(PlacedAt("TooFar")->hiddenBy, "too far off to read");
}

TEST_F(Labels, WhereLabelsMeetTheHigherPriorityThenTheNearerStays) {
  // In line behind one another from the camera.
  TextLabel3D& back = Label("Back", {0, 0, 20});
  TextLabel3D& front = Label("Front", {0, 0, 10});
  // The farthest of the three, at 40 units against 30 and 20, so only its priority can win it the
  // place.
  TextLabel3D& important = Label("Important", {0, 0, 30}, 1.0f, 2);
  TextLabel3D& apart = Label("Apart", {12, 0, 20});
  Arrange();
  EXPECT_FALSE(important.IsHiddenByLayout());
  EXPECT_TRUE(front.IsHiddenByLayout());
  EXPECT_TRUE(back.IsHiddenByLayout());
  // Back also meets Front, but Front is itself left out; the name given is that of the label that
  // holds the place.
  EXPECT_EQ(PlacedAt("Back")->hiddenBy, "Important");
  EXPECT_FALSE(apart.IsHiddenByLayout());
  important.GetSceneObject().SetActive(false);
  Arrange();
  EXPECT_FALSE(front.IsHiddenByLayout()) << "the nearer one takes the place";
  EXPECT_TRUE(back.IsHiddenByLayout());
  EXPECT_TRUE(back.GetSceneObject().IsActiveSelf()) << "only its drawing is left out";
}

TEST_F(Labels, LabelsKeepOffTheHudAndComeBackWhenItMoves) {
  // Projects to the middle of the screen, (640, 360), which the gauge below covers with x 560 to
  // 1120 and y 300 to 420.
  TextLabel3D& label = Label("Price", {0, 0, 20});
  UiRect& follower = Box("Follower", {900, 300}, {120, 50});
  follower.SetRole(UiRole::WorldLabel);
  follower.GetSceneObject().AddComponent<Image>();
  UiRect& gauge = Box("Gauge", {560, 300}, {560, 120});  // over both
  gauge.GetSceneObject().AddComponent<Image>();
  Arrange();
  EXPECT_TRUE(label.IsHiddenByLayout());
  EXPECT_EQ(PlacedAt("Price")->hiddenBy, "Canvas/Gauge");
  EXPECT_TRUE(follower.IsHiddenByLayout());
  const auto& drawn = UiSystem::Current().DrawList();
  // Arrange() lays out the UI before it places the labels, so another pass is needed for the draw
  // list to leave out the follower just hidden.
  UiSystem::Current().Layout();
  EXPECT_TRUE(std::none_of(drawn.begin(), drawn.end(), [&](const Graphic* g) {
    return &g->GetSceneObject() == &follower.GetSceneObject();
  })) << "a UI label left out is not drawn";
  gauge.GetSceneObject().SetActive(false);
  Arrange();
  EXPECT_FALSE(label.IsHiddenByLayout());
  EXPECT_FALSE(follower.IsHiddenByLayout());
}

TEST_F(Labels, TheRecordOfAScreenGivesTheAuditWhatItJudges) {
  auto button = [&](const char* name, Vec2 pos, Vec2 size, Transform* parent = nullptr) -> UiRect& {
    UiRect& r = Box(name, pos, size, parent);
    r.GetSceneObject().AddComponent<Image>();
    r.GetSceneObject().AddComponent<Button>();
    return r;
  };
  UiRect& shop = button("Shop", {1100, 16}, {110, 110});
  UiRect& coins = Box("Coins", {16, 620}, {200, 60});
  coins.GetSceneObject().AddComponent<Image>();
  UiRect& amount = Box("Amount", {10, 5}, {170, 50}, &coins.GetTransform());
  TextLabel& text = amount.GetSceneObject().AddComponent<TextLabel>("12345", 30.0f);
  // Faded out between its animations: nothing there to read, and nothing to judge.
  Box("Faded", {300, 620}, {200, 60}).GetSceneObject().AddComponent<TextLabel>("tiny", 8.0f).SetAlpha(0.0f);
  UiRect& panel = Box("Panel", {400, 150}, {480, 400});
  panel.GetSceneObject().AddComponent<Image>().SetRaycastTarget(false);
  button("Close", {370, 290}, {100, 100}, &panel.GetTransform());
  TextLabel3D& price = Label("Price", {0, -1, 40});  // under the panel's middle

  LayoutRules rules;
  rules.openedPanels = {"Canvas/Panel"};
  std::vector<std::string> found;
  // Capture() brings the layout up to date itself: no frame or Arrange() runs in this test after
  // the objects are made. Sorting below frees the comparison from the order of the checks.
  for (const LayoutFinding& f : CheckLayout(ScreenLayout::Capture(), rules)) found.push_back(f.check + " " + f.subject);
  std::sort(found.begin(), found.end());
  // Opened without the panel role: the audit cannot take it for a panel.
  EXPECT_EQ(found, (std::vector<std::string>{"panel-missing Canvas/Panel"}));

  panel.SetRole(UiRole::Panel);
  // Ten digits in the 170 px box that held five at the same font size.
  text.SetText("1234567890");
  found.clear();
  for (const LayoutFinding& f : CheckLayout(ScreenLayout::Capture(), rules)) found.push_back(f.check + " " + f.subject);
  std::sort(found.begin(), found.end());
  // A panel now: it takes the presses, so SHOP beside it shows without a use; the
  // price keeps off it; the longer amount no longer fits.
  EXPECT_EQ(found, (std::vector<std::string>{"button-unreachable Canvas/Shop",
                                             "text-overflow Canvas/Coins/Amount \"1234567890\""}));
  EXPECT_TRUE(price.IsHiddenByLayout());

  // Marked this way, SHOP is no longer reported while the panel is open. The price is still kept
  // off the panel, and a label the layout has hidden is not a finding, so the record comes out
  // empty.
  shop.SetHiddenUnderPanels(true);
  text.SetText("12345");
  EXPECT_EQ(FormatFindings(CheckLayout(ScreenLayout::Capture(), rules)), "");
}
