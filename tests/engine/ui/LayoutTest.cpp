#include <functional>

#include "UiFixture.h"
#include "engine/scene/World.h"
#include "engine/ui/TextLabel.h"

using namespace engine;
using uitest::UiTest;

namespace {

void ExpectRect(const Rect& r, Vec2 min, Vec2 max, const std::string& what) {
  EXPECT_NEAR(r.min.x, min.x, 1e-3f) << what;
  EXPECT_NEAR(r.min.y, min.y, 1e-3f) << what;
  EXPECT_NEAR(r.max.x, max.x, 1e-3f) << what;
  EXPECT_NEAR(r.max.y, max.y, 1e-3f) << what;
}

struct LayoutCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Vec2 min, max;  // expected screen rect
};

class Layout : public UiTest {};

// A graphic of the game's own, derived from an engine one.
class Badge : public ComponentOf<Badge, Image> {};

// Runs a check in its destroy step, amid the frame's other destroys.
class DestroyProbe : public ComponentOf<DestroyProbe> {
 public:
  std::function<void()> check;

 protected:
  void OnDestroy() override {
    if (check) check();
  }
};

// A rect stretched over its parent, 10 units in from each side.
UiRect& Inset(Transform& parent, const char* name) {
  UiRect& r = UiRect::CreateObject(name, parent);
  r.Stretch();
  r.SetSizeDelta({-20, -20});
  return r;
}

}  // namespace

TEST_F(Layout, AnchorsPivotAndSizeGiveTheScreenRect) {
  // Screen 1280 x 720, canvas scale 1.
  const LayoutCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {590, 335}, {690, 385}},
      {"bottom left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20}, {110, 70}},
      {"top right, pivot at the corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1170, 660}, {1270, 710}},
      {"centred anchor, off-centre pivot",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 1},
       {0, 0},
       {100, 50},
       {640, 310},
       {740, 360}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20}, {1270, 700}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}, {0, 620}, {1280, 720}},
      {"stretched and shifted", {0, 0}, {1, 0.5f}, {0, 0}, {5, 5}, {0, 0}, {5, 5}, {1285, 365}},
  };
  for (const LayoutCase& c : cases) {
    UiRect& r = UiRect::CreateObject(c.name, GetCanvasT());
    r.SetAnchors(c.anchorMin, c.anchorMax);
    r.SetPivot(c.pivot);
    r.SetAnchoredPosition(c.anchoredPosition);
    r.SetSizeDelta(c.sizeDelta);
    ExpectRect(r.GetScreenRect(), c.min, c.max, c.name);
    Frame();  // the frame's own layout agrees with the on-demand one
    ExpectRect(r.GetScreenRect(), c.min, c.max, std::string(c.name) + " after a frame");
  }
}

TEST_F(Layout, NestedRectsSitInTheirParentRect) {
  UiRect& panel = Box(GetCanvasT(), "Panel", {100, 100}, {200, 200});
  UiRect& corner = UiRect::CreateObject("Corner", panel.GetTransform());
  corner.SetAnchors({1, 0}, {1, 0});
  corner.SetPivot({1, 0});
  corner.SetSizeDelta({50, 50});
  UiRect& inset = UiRect::CreateObject("Inset", panel.GetTransform());
  inset.SetAnchors({0, 0}, {1, 1});
  inset.SetSizeDelta({-20, -20});
  Frame();
  ExpectRect(panel.GetScreenRect(), {100, 100}, {300, 300}, "panel");
  ExpectRect(corner.GetScreenRect(), {250, 100}, {300, 150}, "corner");
  ExpectRect(inset.GetScreenRect(), {110, 110}, {290, 290}, "inset");

  // Moving and resizing the parent carries the children along.
  panel.SetAnchoredPosition({400, 200});
  panel.SetSizeDelta({300, 100});
  Frame();
  ExpectRect(corner.GetScreenRect(), {650, 200}, {700, 250}, "corner after the move");
  ExpectRect(inset.GetScreenRect(), {410, 210}, {690, 290}, "inset after the move");
}

TEST_F(Layout, QueriesMoveNothingAndLayoutIsAStep) {
  UiRect& panel = Box(GetCanvasT(), "Panel", {100, 100}, {200, 200});
  UiRect& corner = UiRect::CreateObject("Corner", panel.GetTransform());
  corner.SetAnchors({1, 0}, {1, 0});
  corner.SetPivot({1, 0});
  corner.SetSizeDelta({50, 50});
  Frame();
  // A wider parent moves the corner's anchor; until a layout runs, reading leaves it be.
  panel.SetSizeDelta({400, 200});
  const uint64_t stamp = corner.GetTransform().GetChangeStamp();
  const UiRect& reader = corner;
  ExpectRect(reader.GetScreenRect(), {250, 100}, {300, 150}, "before the layout");
  EXPECT_EQ(reader.GetAnchoredPosition(), Vec2(0.0f));
  (void)reader.GetPosition();
  EXPECT_EQ(corner.GetTransform().GetChangeStamp(), stamp);
  corner.Layout();
  ExpectRect(corner.GetScreenRect(), {450, 100}, {500, 150}, "laid out by hand");
  panel.SetSizeDelta({300, 200});
  Frame();
  ExpectRect(corner.GetScreenRect(), {350, 100}, {400, 150}, "laid out by the frame");
}

TEST_F(Layout, CanvasScaleFactorFollowsTheScreen) {
  struct Case {
    Vec2 screen, reference;
    float match, scale;
  };
  const Case cases[] = {
      {{1280, 720}, {640, 360}, 0.0f, 2.0f},
      {{1280, 1440}, {640, 360}, 0.0f, 2.0f},  // width decides
      {{1280, 1440}, {640, 360}, 1.0f, 4.0f},  // height decides
      {{1280, 1440}, {640, 360}, 0.5f, std::sqrt(8.0f)},
      {{540, 960}, {1080, 1920}, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    Input::SetScreenSize(c.screen);
    GetCanvas().ScaleWithScreen(c.reference, c.match);
    EXPECT_NEAR(GetCanvas().GetScaleFactor(), c.scale, 1e-4f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
    EXPECT_NEAR(GetCanvas().GetSize().x, c.screen.x / c.scale, 1e-2f);
  }
  // Each setting on its own, at the same screen size (540 x 960).
  GetCanvas().SetReferenceResolution({270, 960});  // the width fits 2x, the height 1x
  EXPECT_NEAR(GetCanvas().GetScaleFactor(), std::sqrt(2.0f), 1e-4f);
  GetCanvas().SetMatchWidthOrHeight(1.0f);
  EXPECT_NEAR(GetCanvas().GetScaleFactor(), 1.0f, 1e-4f);
  GetCanvas().SetScaleMode(CanvasScaleMode::ConstantPixelSize);
  GetCanvas().SetConstantScaleFactor(1.5f);
  EXPECT_FLOAT_EQ(GetCanvas().GetScaleFactor(), 1.5f);
  GetCanvas().SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
  EXPECT_NEAR(GetCanvas().GetScaleFactor(), 1.0f, 1e-4f);
}

TEST_F(Layout, ScaledCanvasMapsCanvasUnitsToPixels) {
  GetCanvas().ScaleWithScreen({640, 360}, 0.0f);  // 1280 x 720 screen: 2 pixels per unit
  UiRect& box = Box(GetCanvasT(), "Box", {10, 10}, {100, 50});
  UiRect& topRight = UiRect::CreateObject("TopRight", GetCanvasT());
  topRight.SetAnchors({1, 1}, {1, 1});
  topRight.SetPivot({1, 1});
  topRight.SetSizeDelta({40, 20});
  Frame();
  ExpectRect(box.GetScreenRect(), {20, 20}, {220, 120}, "box");
  ExpectRect(topRight.GetScreenRect(), {1200, 680}, {1280, 720}, "top right");
  EXPECT_NEAR(box.GetSize().x, 100.0f, 1e-4f) << "size stays in canvas units";

  // A new screen size re-lays out at the next frame; anchors keep the corner.
  Input::SetScreenSize({1920, 1080});
  Frame();
  EXPECT_NEAR(GetCanvas().GetScaleFactor(), 3.0f, 1e-4f);
  ExpectRect(topRight.GetScreenRect(), {1800, 1020}, {1920, 1080}, "top right on the larger screen");
  ExpectRect(box.GetScreenRect(), {30, 30}, {330, 180}, "box on the larger screen");
}

TEST_F(Layout, LocalScaleAppliesToTheRectAndItsChildren) {
  UiRect& r = UiRect::CreateObject("Scaled", GetCanvasT());
  r.SetSizeDelta({100, 50});
  r.GetTransform().SetLocalScale({2, 2, 1});
  UiRect& child = Box(r.GetTransform(), "Child", {0, 0}, {10, 10});  // bottom-left corner of the parent
  Frame();
  ExpectRect(r.GetScreenRect(), {540, 310}, {740, 410}, "scaled");
  ExpectRect(child.GetScreenRect(), {540, 310}, {560, 330}, "child of the scaled rect");
}

TEST_F(Layout, PositionIsThePivotInScreenPixels) {
  GetCanvas().ScaleWithScreen({640, 360}, 0.0f);  // scale 2
  UiRect& icon = Box(GetCanvasT(), "Icon", {0, 0}, {50, 50});
  icon.SetPivot({0.5f, 0.5f});
  icon.SetPosition(Vec2(400, 300));
  Frame();
  EXPECT_NEAR(icon.GetPosition().x, 400.0f, 1e-3f);
  EXPECT_NEAR(icon.GetPosition().y, 300.0f, 1e-3f);
  EXPECT_NEAR(icon.GetAnchoredPosition().x, 200.0f, 1e-3f) << "canvas units under the scaled canvas";
  EXPECT_NEAR(icon.GetAnchoredPosition().y, 150.0f, 1e-3f);
  ExpectRect(icon.GetScreenRect(), {350, 250}, {450, 350}, "icon");
  EXPECT_NEAR(icon.GetTransform().GetPosition().x, 400.0f, 1e-3f) << "the Transform mirrors the rect";
}

TEST_F(Layout, OutsideTransformMovesBecomeTheAnchoredPosition) {
  UiRect& mark = UiRect::CreateObject("Mark", GetCanvasT());
  mark.SetAnchors({1, 1}, {1, 1});
  mark.SetSizeDelta({20, 20});
  // Game code moves the Transform directly (as a label following a world object does).
  mark.GetTransform().SetPosition({1000, 500, 0});
  Frame();
  EXPECT_NEAR(mark.GetPosition().x, 1000.0f, 1e-3f) << "layout does not snap it back";
  EXPECT_NEAR(mark.GetAnchoredPosition().x, -280.0f, 1e-3f);
  EXPECT_NEAR(mark.GetAnchoredPosition().y, -220.0f, 1e-3f);
  // The move now holds relative to the anchors: a wider screen keeps the offset from the right.
  Input::SetScreenSize({1480, 720});
  Frame();
  EXPECT_NEAR(mark.GetPosition().x, 1200.0f, 1e-3f);
}

// A label placed every frame rests on the rects above it; whatever changes above
// must show in its next placement, or the frame's layout pulls it off the point.
TEST_F(Layout, PlacingARectTakesInWhatChangedAbove) {
  struct Case {
    const char* name;
    std::function<void(UiRect& group, UiRect& other, UiRect& label)> change;
  };
  const Case cases[] = {
      {"the group's size",
       [](UiRect& g, UiRect&, UiRect&) {
         g.SetSizeDelta({300, 240});
       }},
      {"the group's anchors",
       [](UiRect& g, UiRect&, UiRect&) {
         g.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
       }},
      {"the group moved by hand",
       [](UiRect& g, UiRect&, UiRect&) {
         g.GetTransform().SetPosition({500, 400, 0});
       }},
      {"the canvas scale",
       [this](UiRect&, UiRect&, UiRect&) {
         GetCanvas().ScaleWithScreen({640, 360}, 0.0f);
       }},
      {"the screen size",
       [](UiRect&, UiRect&, UiRect&) {
         Input::SetScreenSize({1480, 820});
       }},
      {"a new parent", [](UiRect&, UiRect& o, UiRect& l) { l.GetTransform().SetParent(&o.GetTransform(), true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Input::SetScreenSize({1280, 720});
    GetCanvas().SetScaleMode(CanvasScaleMode::ConstantPixelSize);
    UiRect& group = Box(GetCanvasT(), "Group", {100, 100}, {200, 200});
    UiRect& other = Box(GetCanvasT(), "Other", {700, 300}, {100, 100});
    UiRect& label = UiRect::CreateObject("Label", group.GetTransform());
    label.SetAnchors({1, 1}, {1, 1});  // the group's size sets where its anchor is
    label.SetSizeDelta({40, 20});
    label.SetPosition(Vec2(600, 500));
    Frame();
    label.SetPosition(Vec2(610, 505));  // settled on the rects above
    c.change(group, other, label);
    label.SetPosition(Vec2(620, 510));
    const Vec2 placed = label.GetAnchoredPosition();
    EXPECT_NEAR(label.GetPosition().x, 620.0f, 1e-3f);
    EXPECT_NEAR(label.GetPosition().y, 510.0f, 1e-3f);
    Frame();
    EXPECT_NEAR(label.GetPosition().x, 620.0f, 1e-3f) << "the frame's layout keeps it on the point";
    EXPECT_NEAR(label.GetPosition().y, 510.0f, 1e-3f);
    EXPECT_NEAR(label.GetAnchoredPosition().x, placed.x, 1e-3f);
    EXPECT_NEAR(label.GetAnchoredPosition().y, placed.y, 1e-3f);
    Destroy(group.GetSceneObject());
    Destroy(other.GetSceneObject());
    Frame();
  }
}

TEST_F(Layout, ReparentingKeepsTheScreenPoint) {
  GetCanvas().ScaleWithScreen({640, 360}, 0.0f);
  UiRect& emitter = Box(GetCanvasT(), "Emitter", {300, 100}, {10, 10});
  Frame();
  // A new icon placed on screen, then put under the emitter keeping its place,
  // then given its image: the way the reward effect builds its icons.
  SceneObject& icon = SceneObject::Create("Icon");
  icon.GetTransform().SetPosition({500, 400, 0});
  icon.GetTransform().SetParent(&emitter.GetTransform(), true);
  Image& img = icon.AddComponent<Image>("coin");
  img.GetRect().SetSize({50, 50});
  Frame();
  EXPECT_NEAR(img.GetRect().GetPosition().x, 500.0f, 1e-3f);
  EXPECT_NEAR(img.GetRect().GetPosition().y, 400.0f, 1e-3f);
  // Keeping the world pose keeps the world scale too (local 0.5 under the x2 canvas).
  ExpectRect(img.GetRect().GetScreenRect(), {475, 375}, {525, 425}, "icon with its world scale kept");
  icon.GetTransform().SetLocalScale(Vec3(1.0f));
  ExpectRect(img.GetRect().GetScreenRect(), {450, 350}, {550, 450}, "icon at local scale 1");
  // Per-frame moves through the rect stay where they are put.
  for (int i = 0; i < 3; ++i) {
    Vec3 p = img.GetRect().GetPosition();
    img.GetRect().SetPosition(Vec2(p) + Vec2(10, -5));
    Frame();
  }
  EXPECT_NEAR(img.GetRect().GetPosition().x, 530.0f, 1e-3f);
  EXPECT_NEAR(img.GetRect().GetPosition().y, 385.0f, 1e-3f);
}

TEST_F(Layout, ImageFillAndAspect) {
  Image& bar = ImageBox(GetCanvasT(), "Bar", {100, 100}, {200, 40});
  bar.SetFillMethod(FillMethod::Horizontal);
  bar.SetFillAmount(1.6f);
  EXPECT_FLOAT_EQ(bar.GetFillAmount(), 1.0f) << "clamped";
  bar.SetFillAmount(0.25f);
  Rect full = bar.GetRect().GetScreenRect();
  ExpectRect(bar.FilledPart(full), {100, 100}, {150, 140}, "from the left");
  bar.SetFillOrigin(FillOrigin::Right);
  ExpectRect(bar.FilledPart(full), {250, 100}, {300, 140}, "from the right");
  bar.SetFillMethod(FillMethod::Vertical);
  bar.SetFillOrigin(FillOrigin::Top);
  ExpectRect(bar.FilledPart(full), {100, 130}, {300, 140}, "from the top");
  bar.SetFillMethod(FillMethod::Radial360);
  bar.SetFillOrigin(FillOrigin::Top);
  EXPECT_FLOAT_EQ(bar.RadialStartDegrees(), 90.0f);
  EXPECT_FLOAT_EQ(bar.RadialSweepDegrees(), -90.0f) << "a quarter turn clockwise";

  ExpectRect(bar.DrawRect(1.0f), {100, 100}, {300, 140}, "stretched without preserveAspect");
  bar.SetPreserveAspect(true);
  ExpectRect(bar.DrawRect(1.0f), {180, 100}, {220, 140}, "square sprite in a wide rect");
}

TEST_F(Layout, DrawListRunsBackToFront) {
  SceneObject& top = SceneObject::Create("Top");
  top.AddComponent<Canvas>().SetSortOrder(2);
  Image& popup = ImageBox(top.GetTransform(), "Popup", {0, 0}, {10, 10});
  Image& panel = ImageBox(GetCanvasT(), "Panel", {0, 0}, {10, 10});
  Image& icon = ImageBox(panel.GetTransform(), "Icon", {0, 0}, {10, 10});
  Image& hidden = ImageBox(panel.GetTransform(), "Hidden", {0, 0}, {10, 10});
  hidden.GetSceneObject().SetActive(false);
  Image& off = ImageBox(GetCanvasT(), "Off", {0, 0}, {10, 10});
  off.SetEnabled(false);
  Image& last = ImageBox(GetCanvasT(), "Last", {0, 0}, {10, 10});
  // Several graphics on one object go in the order of its components.
  auto& caption = last.GetSceneObject().AddComponent<TextLabel>("7");
  auto& badge = last.GetSceneObject().AddComponent<Badge>();
  Frame();
  std::vector<Graphic*> expected = {&panel, &icon, &last, &caption, &badge, &popup};
  EXPECT_EQ(UiSystem::Current().DrawList(), expected);
}

// Each rect keeps what it found above it between frames; these changes must show at once.
TEST_F(Layout, RectsFollowReparentingAtOnce) {
  UiRect& a = Box(GetCanvasT(), "A", {100, 100}, {200, 200});
  UiRect& b = Box(GetCanvasT(), "B", {600, 300}, {400, 100});
  UiRect& holder = Box(GetCanvasT(), "Holder", {50, 400}, {300, 300});
  UiRect& fill = Inset(a.GetTransform(), "Fill");
  Frame();
  ExpectRect(fill.GetScreenRect(), {110, 110}, {290, 290}, "in A");

  fill.GetTransform().SetParent(&b.GetTransform(), false);
  EXPECT_EQ(fill.GetSize(), Vec2(380, 80)) << "the new parent's size, before any layout";
  Frame();
  ExpectRect(fill.GetScreenRect(), {610, 310}, {990, 390}, "in B");

  // The parent moves under another rect: the child's own parent is the same.
  b.GetTransform().SetParent(&holder.GetTransform(), false);
  b.SetSizeDelta({100, 50});
  EXPECT_EQ(fill.GetSize(), Vec2(80, 30));
  fill.Layout();
  ExpectRect(fill.GetScreenRect(), {660, 710}, {740, 740}, "laid out by hand in B inside the holder");
  Frame();
  ExpectRect(b.GetScreenRect(), {650, 700}, {750, 750}, "B inside the holder");
  ExpectRect(fill.GetScreenRect(), {660, 710}, {740, 740}, "in B inside the holder");

  // Placing by screen point works out the new parent's frame.
  UiRect& mark = Box(a.GetTransform(), "Mark", {0, 0}, {10, 10});
  mark.SetAnchors({1, 1}, {1, 1});
  mark.SetPosition(Vec2(120, 130));
  mark.GetTransform().SetParent(&holder.GetTransform(), true);
  mark.SetPosition(Vec2(300, 500));
  EXPECT_NEAR(mark.GetAnchoredPosition().x, -50.0f, 1e-3f) << "from the holder's top right corner";
  EXPECT_NEAR(mark.GetAnchoredPosition().y, -200.0f, 1e-3f);
}

TEST_F(Layout, RectsFollowRectsAndCanvasesComingAndGoing) {
  // A plain object between the canvas and a rect: the rect sits at its origin.
  SceneObject& group = SceneObject::Create("Group");
  group.GetTransform().SetParent(&GetCanvasT(), false);
  group.GetTransform().SetLocalPosition({-540, -260, 0});  // (100, 100) on screen
  UiRect& fill = Inset(group.GetTransform(), "Fill");
  Frame();
  EXPECT_EQ(fill.GetSize(), Vec2(-20, -20)) << "nothing to stretch over";

  // The group gains a rect of its own: the child stretches over it at once.
  UiRect& groupRect = UiRect::Of(group);
  groupRect.SetSizeDelta({200, 200});
  EXPECT_EQ(fill.GetSize(), Vec2(180, 180));
  Frame();
  ExpectRect(fill.GetScreenRect(), {10, 10}, {190, 190}, "over the group's new rect");

  // ... and loses it again at the end of the frame.
  Destroy(groupRect);
  Frame();
  EXPECT_EQ(group.GetComponent<UiRect>(), nullptr);
  EXPECT_EQ(fill.GetSize(), Vec2(-20, -20));

  // A top-level rect becomes a root canvas when it gains a canvas, and stops being one when it loses it.
  SceneObject& top = SceneObject::Create("Top");
  UiRect& topRect = UiRect::Of(top);
  topRect.SetSizeDelta({300, 100});
  UiRect& inside = Inset(top.GetTransform(), "Inside");
  EXPECT_EQ(inside.GetSize(), Vec2(280, 80));
  Canvas& second = top.AddComponent<Canvas>();
  second.SetConstantScaleFactor(2.0f);
  EXPECT_EQ(inside.GetSize(), Vec2(620, 340)) << "the canvas in canvas units";
  Frame();
  ExpectRect(inside.GetScreenRect(), {20, 20}, {1260, 700}, "on the scaled canvas");
  Destroy(second);
  Frame();
  EXPECT_EQ(inside.GetSize(), Vec2(280, 80));

  // A canvas set above the fixture's one makes it a plain rect of its own size.
  SceneObject& outer = SceneObject::Create("Outer");
  outer.AddComponent<Canvas>();
  UiRect& panel = Inset(GetCanvasT(), "Panel");
  Frame();
  EXPECT_EQ(panel.GetSize(), Vec2(1260, 700));
  EXPECT_EQ(panel.GetCanvas(), &GetCanvas());
  GetCanvasT().SetParent(&outer.GetTransform(), true);
  EXPECT_FALSE(GetCanvas().IsRoot());
  EXPECT_EQ(panel.GetCanvas(), outer.GetComponent<Canvas>());
  EXPECT_EQ(panel.GetSize(), Vec2(80, 80)) << "inside the canvas object's default 100 x 100";
}

TEST_F(Layout, GraphicsAndCopiesFindTheirOwnRects) {
  Image& img = ImageBox(GetCanvasT(), "Icon", {10, 10}, {40, 40});
  UiRect& first = img.GetRect();
  Destroy(first);
  Frame();
  UiRect& again = img.GetRect();
  EXPECT_FALSE(again.IsDestroyed());
  EXPECT_EQ(&again, img.GetSceneObject().GetComponent<UiRect>());

  // A copy's rects sit in the copy, not in the original.
  UiRect& panel = Box(GetCanvasT(), "Panel", {100, 100}, {200, 200});
  UiRect& fill = Inset(panel.GetTransform(), "Fill");
  Frame();
  SceneObject& copy = Clone(panel.GetSceneObject(), &GetCanvasT());
  UiRect& copyPanel = *copy.GetComponent<UiRect>();
  UiRect& copyFill = *copy.GetTransform().GetChild(0)->GetSceneObject().GetComponent<UiRect>();
  copyPanel.SetSizeDelta({400, 60});
  copyPanel.SetAnchoredPosition({500, 500});
  EXPECT_EQ(copyFill.GetSize(), Vec2(380, 40));
  EXPECT_EQ(fill.GetSize(), Vec2(180, 180));
  Frame();
  ExpectRect(copyFill.GetScreenRect(), {510, 510}, {890, 550}, "copy");
  ExpectRect(fill.GetScreenRect(), {110, 110}, {290, 290}, "original");
}

// A screen built on its own (no parent: the screen is its frame), copied into a rect
// of a scaled canvas and put at local position zero, as a tutorial screen is made:
// it fills that rect, and so does a copy moved by hand under another parent.
TEST_F(Layout, ACopyInANewParentTakesItsPlaceFromThatParent) {
  GetCanvas().ScaleWithScreen({640, 360}, 0.0f);
  UiRect& holder = UiRect::CreateObject("Tutorials", GetCanvasT());
  holder.Stretch();
  UiRect& screen = SceneObject::Create("Screen").AddComponent<UiRect>();
  screen.Stretch();
  UiRect& card = UiRect::CreateObject("Card", screen.GetTransform());
  card.SetSize({320, 130});
  Frame();
  SceneObject& copy = Clone(screen.GetSceneObject(), &holder.GetTransform());
  copy.GetTransform().SetLocalPosition(Vec3(0.0f));
  Frame();
  UiRect& copyCard = *copy.GetTransform().GetChild(0)->GetSceneObject().GetComponent<UiRect>();
  ExpectRect(copy.GetComponent<UiRect>()->GetScreenRect(), {0, 0}, {1280, 720}, "the copy over the whole canvas");
  ExpectRect(copyCard.GetScreenRect(), {320, 230}, {960, 490}, "its card in the middle");

  // Reparented keeping its local place, a rect keeps its anchored position.
  UiRect& side = Box(GetCanvasT(), "Side", {100, 100}, {200, 200});
  Frame();
  copyCard.GetTransform().SetParent(&side.GetTransform(), false);
  Frame();
  ExpectRect(copyCard.GetScreenRect(), {80, 270}, {720, 530}, "centred on the side box");
}

// Destroyed components stay in memory until the destroys are done; the kept links
// must not hand them out in between.
TEST_F(Layout, QueriesAmidTheDestroysSkipDestroyedRects) {
  UiRect& group = Box(GetCanvasT(), "Group", {100, 100}, {200, 200});
  UiRect& fill = Inset(group.GetTransform(), "Fill");
  Image& img = ImageBox(GetCanvasT(), "Icon", {0, 0}, {40, 40});
  Frame();
  EXPECT_EQ(fill.GetSize(), Vec2(180, 180));
  Vec2 fillSize(0.0f);
  UiRect* imgRect = nullptr;
  auto& probe = SceneObject::Create("Probe").AddComponent<DestroyProbe>();
  probe.check = [&] {
    fillSize = fill.GetSize();
    imgRect = &img.GetRect();
  };
  Destroy(group);
  Destroy(img.GetRect());
  Destroy(probe);
  Frame();
  EXPECT_EQ(fillSize, Vec2(-20, -20)) << "the group is a plain object now";
  ASSERT_NE(imgRect, nullptr);
  EXPECT_FALSE(imgRect->IsDestroyed());
  EXPECT_EQ(imgRect, img.GetSceneObject().GetComponent<UiRect>());
}

// A punch or a shake moves only the drawing: each rect's motion acts about its own
// centre on what the rects below it do, offsets in canvas units; layout and touches
// keep the rect where it is.
TEST_F(Layout, VisualMotionMovesTheDrawingNotTheLayout) {
  GetCanvas().ScaleWithScreen({640, 360}, 0.0f);                       // 2 pixels per unit
  UiRect& panel = Box(GetCanvasT(), "Panel", {100, 100}, {200, 100});  // pixels 200..600 x 200..400
  Image& icon = ImageBox(panel.GetTransform(), "Icon", {0, 0}, {20, 20});
  UiRect& iconRect = icon.GetRect();
  Frame();
  const Rect layout = iconRect.GetScreenRect();

  panel.SetVisualScale(1.5f);
  iconRect.SetVisualOffset({5.0f, 0.0f});
  Frame();
  const VisualMotion m = iconRect.GetVisualMotion();
  // The icon's own shift (10 px), then the panel's scale about its centre (400, 300).
  const Vec2 corner = layout.min;  // (200, 200)
  const Vec2 expected = Vec2(400.0f, 300.0f) + (corner + Vec2(10.0f, 0.0f) - Vec2(400.0f, 300.0f)) * 1.5f;
  EXPECT_NEAR(m.Apply(corner).x, expected.x, 1e-3f);
  EXPECT_NEAR(m.Apply(corner).y, expected.y, 1e-3f);
  EXPECT_EQ(iconRect.GetScreenRect(), layout);
  EXPECT_EQ(iconRect.GetAnchoredPosition(), Vec2(0.0f));
  EXPECT_EQ(UiSystem::Current().Raycast(layout.GetCenter()), &icon) << "touches land on the layout";

  panel.SetVisualScale(1.0f);
  iconRect.SetVisualOffset(Vec2(0.0f));
  EXPECT_TRUE(iconRect.GetVisualMotion().IsStill());
}

// A rounded panel's corner radius: its own, the panel default, or none, never more than
// half the shorter side.
TEST_F(Layout, RoundedImagesKeepTheirCornerRadiusInTheRect) {
  Image& panel = ImageBox(GetCanvasT(), "Panel", {0, 0}, {200, 100});
  EXPECT_EQ(panel.GetCornerRadius(), 0.0f);
  panel.SetSprite(Image::kRoundedSprite);
  EXPECT_EQ(panel.GetCornerRadius(), Image::kPanelCornerRadius);
  panel.SetCornerRadius(80.0f);
  EXPECT_EQ(panel.GetCornerRadius(), 50.0f) << "a capsule at most";
  panel.SetCornerRadius(0.0f);
  EXPECT_FALSE(panel.IsRounded());
  Image& bar = ImageBox(GetCanvasT(), "Bar", {0, 200}, {160, 12});
  bar.SetSprite(Image::kRoundedSprite);
  EXPECT_EQ(bar.GetCornerRadius(), 6.0f);
  bar.SetSprite("coin");
  bar.SetCornerRadius(4.0f);
  EXPECT_TRUE(bar.IsRounded()) << "any sprite can be rounded";
}
