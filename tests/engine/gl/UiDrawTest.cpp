// The HUD: fills, button states, the floating joystick, rotated graphics.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "GlFixture.h"
#include "engine/gl/RenderTarget.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "tests/support/ManualInput.h"

namespace gltest {
namespace {

using namespace engine;

const Vec4 kBlack{0, 0, 0, 1};

class HudTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (IsSkipped()) return;
    // No camera: the world clears to black, so the HUD's colours read plainly.
    SceneObject& canvas = SceneObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    canvas_ = &canvas;
    app_->SetInputSource(&input_);
  }
  // A plain coloured image with its rect at `min` of `size` pixels.
  Image& Box(const char* name, Vec2 min, Vec2 size, const Color& color, const std::string& sprite = "") {
    UiRect& r = UiRect::CreateObject(name, canvas_->GetTransform());
    r.SetAnchors({0, 0}, {0, 0});
    r.SetPivot({0, 0});
    r.SetAnchoredPosition(min);
    r.SetSize(size);
    Image& img = r.GetSceneObject().AddComponent<Image>(sprite);
    img.SetColor(color);
    return img;
  }
  static bool IsRed(const Vec4& c) { return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f; }

  SceneObject* canvas_ = nullptr;
  ManualInput input_;
};

TEST_F(HudTest, HorizontalAndRadialFillsShowTheirPart) {
  Image& bar = Box("Bar", {20, 20}, {200, 40}, Color(1, 0, 0));
  bar.SetFillMethod(FillMethod::Horizontal);
  bar.SetFillAmount(0.6f);
  Image& dial = Box("Dial", {300, 100}, {200, 200}, Color(1, 0, 0), "white");
  dial.SetFillMethod(FillMethod::Radial360);
  dial.SetFillOrigin(FillOrigin::Top);
  dial.SetFillAmount(0.25f);
  gl::PixelImage img = Draw();

  EXPECT_TRUE(IsRed(img.AtBottomUp(30, 40)));
  EXPECT_TRUE(IsRed(img.AtBottomUp(135, 40)));   // just inside 60 %
  EXPECT_FALSE(IsRed(img.AtBottomUp(145, 40)));  // just past it
  EXPECT_FALSE(IsRed(img.AtBottomUp(210, 40)));

  // A quarter turn clockwise from the top: the upper right quarter only, corner included.
  EXPECT_TRUE(IsRed(img.AtBottomUp(450, 250)));
  EXPECT_TRUE(IsRed(img.AtBottomUp(497, 297)));
  EXPECT_FALSE(IsRed(img.AtBottomUp(350, 250)));  // upper left
  EXPECT_FALSE(IsRed(img.AtBottomUp(450, 150)));  // lower right
  EXPECT_FALSE(IsRed(img.AtBottomUp(350, 150)));

  // Counter-clockwise, three quarters: everything but the upper right.
  dial.SetFillClockwise(false);
  dial.SetFillAmount(0.75f);
  img = Draw();
  EXPECT_FALSE(IsRed(img.AtBottomUp(450, 250)));
  EXPECT_TRUE(IsRed(img.AtBottomUp(350, 250)));
  EXPECT_TRUE(IsRed(img.AtBottomUp(450, 150)));
  EXPECT_TRUE(IsRed(img.AtBottomUp(350, 150)));

  // Empty fills draw nothing.
  bar.SetFillAmount(0.0f);
  dial.SetFillAmount(0.0f);
  img = Draw();
  EXPECT_LT(ColorDistance(img.AtBottomUp(30, 40), kBlack), 0.01f);
  EXPECT_LT(ColorDistance(img.AtBottomUp(350, 150), kBlack), 0.01f);
}

TEST_F(HudTest, PressedButtonDrawsWithItsPressedTint) {
  Image& img = Box("Buy", {100, 100}, {160, 60}, Color(1, 1, 1));
  Button& button = img.GetSceneObject().AddComponent<Button>();
  int clicks = 0;
  struct Counter : public ComponentOf<Counter> {
    int* n = nullptr;
    void Count() { ++*n; }
  };
  Counter& counter = img.GetSceneObject().AddComponent<Counter>();
  counter.n = &clicks;
  button.onClick.Add(&counter, &Counter::Count);

  Vec4 normal = Draw().AtBottomUp(180, 130);
  input_.Down({180, 130});
  Vec4 held = Draw().AtBottomUp(180, 130);
  ASSERT_TRUE(button.IsPressed());
  EXPECT_NEAR(held.r, button.pressedTint.r * normal.r, 0.02f);
  EXPECT_LT(held.r, normal.r - 0.1f);
  input_.Up({180, 130});
  Vec4 released = Draw().AtBottomUp(180, 130);
  EXPECT_EQ(clicks, 1);
  EXPECT_LT(ColorDistance(released, normal), 0.01f);

  button.SetInteractable(false);
  Vec4 disabled = Draw().AtBottomUp(180, 130);
  EXPECT_NEAR(disabled.r, button.disabledTint.r * button.disabledTint.a, 0.03f);
}

TEST_F(HudTest, FloatingJoystickAppearsWhereThePressStarts) {
  Joystick& stick = Joystick::Create(canvas_->GetTransform(), 60.0f, true);
  Vec2 press{200, 150};
  auto brightAround = [](const gl::PixelImage& img, Vec2 c, float r) {
    int n = 0;
    for (int y = static_cast<int>(c.y - r); y < static_cast<int>(c.y + r); y += 2)
      for (int x = static_cast<int>(c.x - r); x < static_cast<int>(c.x + r); x += 2)
        if (Luminance(img.AtBottomUp(x, y)) > 0.2f) ++n;
    return n;
  };
  EXPECT_EQ(brightAround(Draw(), press, 50), 0) << "an idle floating joystick is hidden";
  input_.Down(press);
  Draw();
  input_.Move(press + Vec2(80, 0));
  gl::PixelImage img = Draw();
  EXPECT_TRUE(stick.IsDragging());
  EXPECT_GT(stick.Horizontal(), 0.9f);
  EXPECT_GT(brightAround(img, press, 50), 100) << "the background shows at the press";
  // The handle sits at the end of its travel, to the right: brighter than the background alone.
  Vec2 handle = Vec2(stick.GetHandle()->GetRect().GetPosition());
  EXPECT_GT(handle.x, press.x + 30);
  EXPECT_GT(Luminance(img.AtBottomUp(static_cast<int>(handle.x), static_cast<int>(handle.y))),
            Luminance(img.AtBottomUp(static_cast<int>(press.x - 30), static_cast<int>(press.y))) + 0.2f);
  input_.Up(press + Vec2(80, 0));
  Draw();
  EXPECT_EQ(brightAround(Draw(), press, 50), 0) << "released, the joystick hides again";
}

TEST_F(HudTest, RotatedImageTurnsAboutItsPivot) {
  Image& bar = Box("Needle", {300, 150}, {200, 20}, Color(1, 0, 0));
  UiRect& r = bar.GetRect();
  r.SetPivot({0, 0.5f});
  r.SetAnchoredPosition({300, 160});
  bar.GetTransform().SetLocalEulerAngles({0, 0, 90});
  gl::PixelImage img = Draw();
  // Turned a quarter counter-clockwise about its left end: it now points up.
  EXPECT_TRUE(IsRed(img.AtBottomUp(300, 300)));
  EXPECT_FALSE(IsRed(img.AtBottomUp(450, 160)));
}

TEST_F(HudTest, LabelsFollowTheCanvasScaleAndAlignment) {
  canvas_->GetComponent<Canvas>()->SetConstantScaleFactor(2.0f);
  UiRect& r = UiRect::CreateObject("Label", canvas_->GetTransform());
  r.SetAnchors({0, 0}, {0, 0});
  r.SetPivot({0, 0});
  r.SetAnchoredPosition({10, 10});
  r.SetSize({300, 40});
  TextLabel& label = r.GetSceneObject().AddComponent<TextLabel>("MMMM", 30.0f);
  label.SetAlignment(TextLabel::Alignment::MiddleRight);
  gl::PixelImage img = Draw();
  // Bright pixels only in the right part of the 600 x 80 pixel rect, and as tall as 2 x 30 units allow.
  int left = 0, right = 0, minY = 10000, maxY = -1;
  for (int y = 20; y < 100; ++y)
    for (int x = 20; x < 620; ++x)
      if (Luminance(img.AtBottomUp(x, y)) > 0.5f) {
        (x < 320 ? left : right)++;
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
  EXPECT_EQ(left, 0);
  EXPECT_GT(right, 500);
  EXPECT_GT(maxY - minY, 30) << "capital letters of a 60 px line";
  EXPECT_LT(maxY - minY, 62);
}

TEST_F(HudTest, IconRowsWithFillsAndColourRunCounts) {
  // The game's resource rows: an icon (whole, half filled across, half filled round)
  // beside a count whose middle run is coloured.
  const char* icons[] = {"coin", "wood", "rock"};
  for (int row = 0; row < 3; ++row) {
    const float y = 30.0f + 100.0f * static_cast<float>(row);
    Image& icon = Box("Icon", {20, y}, {64, 64}, Color(1, 1, 1), icons[row]);
    if (row == 1) {
      icon.SetFillMethod(FillMethod::Horizontal);
      icon.SetFillAmount(0.5f);
    } else if (row == 2) {
      icon.SetFillMethod(FillMethod::Radial360);
      icon.SetFillOrigin(FillOrigin::Bottom);
      icon.SetFillAmount(0.5f);
    }
    UiRect& r = UiRect::CreateObject("Count", canvas_->GetTransform());
    r.SetAnchors({0, 0}, {0, 0});
    r.SetPivot({0, 0});
    r.SetAnchoredPosition({100, y});
    r.SetSize({400, 64});
    auto& label = r.GetSceneObject().AddComponent<TextLabel>("Wood <color=#FFE000>120</color>/200", 40.0f);
    label.SetAlignment(TextLabel::Alignment::MiddleLeft);
  }
  gl::PixelImage img = Draw();
  auto lit = [&](int x0, int x1, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += ColorDistance(img.AtBottomUp(x, y), kBlack) > 0.2f;
    return n;
  };
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    const int y = 30 + 100 * row;
    // The count: white text with the yellow run between its white parts.
    int whiteMin = 1 << 30, whiteMax = -1, yellowMin = 1 << 30, yellowMax = -1, yellow = 0;
    for (int py = y; py < y + 64; ++py)
      for (int px = 100; px < 500; ++px) {
        Vec4 c = img.AtBottomUp(px, py);
        if (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f)
          whiteMin = std::min(whiteMin, px), whiteMax = std::max(whiteMax, px);
        if (c.r > 0.9f && c.g > 0.75f && c.b < 0.2f) {
          ++yellow;
          yellowMin = std::min(yellowMin, px), yellowMax = std::max(yellowMax, px);
        }
      }
    EXPECT_GT(yellow, 40);
    EXPECT_LT(whiteMin, yellowMin);
    EXPECT_GT(whiteMax, yellowMax);
    EXPECT_EQ(lit(100, 500, y + 64, y + 100), 0) << "nothing drawn between rows";
  }
  // Filled across by half: the left half of the icon shows, the right half not at all.
  EXPECT_GT(lit(20, 52, 130, 194), 200);
  EXPECT_EQ(lit(53, 84, 130, 194), 0);
  // Half a turn from the bottom, clockwise: the left half.
  EXPECT_GT(lit(20, 52, 230, 294), 200);
  EXPECT_EQ(lit(53, 84, 230, 294), 0);
}

TEST_F(HudTest, HudHoldingStillComesFromItsLayerPixelForPixel) {
  // Over a world backdrop, so the layer's blending over it is what is compared.
  SceneObject& cam = SceneObject::Create("Camera");
  cam.AddComponent<Camera>().SetBackgroundColor(Color(0.3f, 0.6f, 0.2f));
  Image& bar = Box("Bar", {20, 20}, {200, 40}, Color(1, 0.2f, 0.1f, 0.6f));
  bar.SetFillMethod(FillMethod::Horizontal);
  bar.SetFillAmount(0.7f);
  Box("Coin", {240, 20}, {64, 64}, Color(1, 1, 1), "coin");
  UiRect& r = UiRect::CreateObject("Count", canvas_->GetTransform());
  r.SetAnchors({0, 0}, {0, 0});
  r.SetPivot({0, 0});
  r.SetAnchoredPosition({20, 120});
  r.SetSize({400, 64});
  r.GetSceneObject().AddComponent<TextLabel>("Coins <color=#FFE000AA>4,512</color>", 40.0f);

  const uint64_t before = GetRenderer().GetHudLayer().GetRedraws();
  gl::PixelImage straight = Draw();  // new this frame: drawn straight
  EXPECT_EQ(GetRenderer().GetHudLayer().GetRedraws(), before);
  gl::PixelImage layered = Draw();  // unchanged: the layer is drawn and laid over
  EXPECT_EQ(GetRenderer().GetHudLayer().GetRedraws(), before + 1);
  gl::PixelImage again = Draw();  // laid over from the layer as it is
  EXPECT_EQ(GetRenderer().GetHudLayer().GetRedraws(), before + 1);
  EXPECT_TRUE(straight.rgba == layered.rgba);
  EXPECT_TRUE(straight.rgba == again.rgba);

  // A change shows at once: the bar's part of the layer is drawn again.
  const uint64_t parts = GetRenderer().GetHudLayer().GetPartRedraws();
  bar.SetFillAmount(0.2f);
  gl::PixelImage changed = Draw();
  EXPECT_LT(ColorDistance(changed.AtBottomUp(150, 40), Vec4(0.3f, 0.6f, 0.2f, 1.0f)), 0.02f);
  EXPECT_EQ(GetRenderer().GetHudLayer().GetRedraws(), before + 1);
  EXPECT_EQ(GetRenderer().GetHudLayer().GetPartRedraws(), parts + 1);
}

TEST_F(HudTest, ChangingPartsOfTheLayerMatchTheHudDrawnStraight) {
  // Counters over icons and under a half-clear panel, so a redrawn rect has graphics
  // of its own below and above the changed one; texts grow and shrink.
  SceneObject& cam = SceneObject::Create("Camera");
  cam.AddComponent<Camera>().SetBackgroundColor(Color(0.3f, 0.6f, 0.2f));
  std::vector<TextLabel*> counts;
  for (int i = 0; i < 4; ++i) {
    const float x = 20.0f + 150.0f * static_cast<float>(i);
    Box("Icon", {x, 200}, {64, 64}, Color(1, 1, 1), "coin");
    UiRect& r = UiRect::CreateObject("Count", canvas_->GetTransform());
    r.SetAnchors({0, 0}, {0, 0});
    r.SetPivot({0, 0});
    r.SetAnchoredPosition({x + 10.0f, 210});
    r.SetSize({140, 40});
    counts.push_back(&r.GetSceneObject().AddComponent<TextLabel>("0", 32.0f));
  }
  Box("Panel", {0, 180}, {640, 30}, Color(0.1f, 0.1f, 0.8f, 0.5f));
  Image& fill = Box("Fill", {20, 40}, {300, 30}, Color(1, 0.8f, 0.1f));
  fill.SetFillMethod(FillMethod::Horizontal);
  const char* texts[] = {"7", "1,204", "<color=#FF4040>88</color>/200", "3", "Wood 12,345,678", "0"};
  auto step = [&](size_t frame) {
    // Two counters change each frame, the others hold still.
    counts[frame % 4]->SetText(texts[frame % 6]);
    counts[(frame + 1) % 4]->SetText(texts[(frame + 3) % 6]);
    fill.SetFillAmount(0.1f + 0.15f * static_cast<float>(frame % 6));
  };
  auto reset = [&] {
    for (TextLabel* c : counts) c->SetText("0");
  };
  constexpr size_t kFrames = 8;
  GetRenderer().GetHudLayer().SetLayered(false);
  reset();
  std::vector<gl::PixelImage> straight;
  for (size_t f = 0; f < kFrames; ++f) {
    step(f);
    straight.push_back(Draw());
  }
  GetRenderer().GetHudLayer().SetLayered(true);
  reset();
  const uint64_t parts = GetRenderer().GetHudLayer().GetPartRedraws();
  for (size_t f = 0; f < kFrames; ++f) {
    SCOPED_TRACE(f);
    step(f);
    gl::PixelImage layered = Draw();
    ASSERT_EQ(layered.rgba.size(), straight[f].rgba.size());
    // The layer holds the HUD premultiplied in 8 bits, so where translucent edges
    // stack a channel may round one step apart; anything more is a fault.
    size_t differing = 0;
    for (size_t i = 0; i < layered.rgba.size(); ++i)
      differing += std::abs(static_cast<int>(layered.rgba[i]) - static_cast<int>(straight[f].rgba[i])) > 1;
    EXPECT_EQ(differing, 0u) << "channels unlike the straight drawing";
  }
  // The first frame is drawn straight, the second draws the whole layer, the rest only parts.
  EXPECT_EQ(GetRenderer().GetHudLayer().GetPartRedraws(), parts + kFrames - 2);
}

TEST_F(HudTest, LabelShowsEachChangeOfWhatItsGlyphsComeFrom) {
  // Its glyphs are kept between frames: each change must still show at once.
  UiRect& r = UiRect::CreateObject("Count", canvas_->GetTransform());
  r.SetAnchors({0, 0}, {0, 0});
  r.SetPivot({0, 0});
  r.SetAnchoredPosition({20, 20});
  r.SetSize({600, 80});
  auto& label = r.GetSceneObject().AddComponent<TextLabel>("11", 48.0f);
  label.SetAlignment(TextLabel::Alignment::MiddleLeft);
  struct Seen {
    int lit, red, right;  // lit pixels, red ones, lit ones right of x = 320
  };
  auto look = [&] {
    gl::PixelImage img = Draw();
    Seen s{0, 0, 0};
    for (int y = 20; y < 100; ++y)
      for (int x = 20; x < 620; ++x) {
        Vec4 c = img.AtBottomUp(x, y);
        bool lit = ColorDistance(c, kBlack) > 0.5f;
        s.lit += lit;
        s.red += IsRed(c);
        s.right += lit && x > 320;
      }
    return s;
  };
  const Seen two = look();
  ASSERT_GT(two.lit, 50);
  EXPECT_EQ(two.right, 0);
  label.SetText("1111");
  const Seen four = look();
  EXPECT_GT(four.lit, two.lit * 3 / 2) << "new text";
  label.SetColor(Color(1, 0, 0));
  EXPECT_GT(look().red, four.lit / 2) << "new colour";
  label.SetAlignment(TextLabel::Alignment::MiddleRight);
  EXPECT_GT(look().right, four.lit / 2) << "new alignment";
  label.SetText("<color=#FFFFFF>1111</color>");
  EXPECT_EQ(look().red, 0) << "new colour run";
  label.SetRichText(false);
  EXPECT_GT(look().lit, four.lit * 2) << "tags shown as characters";
}

TEST_F(HudTest, MostOfTheHudChangingIsDrawnStraight) {
  std::vector<Image*> bars;
  for (int i = 0; i < 6; ++i)
    bars.push_back(&Box("Bar", {20, 20.0f + 50.0f * static_cast<float>(i)}, {300, 30}, Color(1, 0, 0)));
  Draw(2);  // held still: the layer is drawn
  const uint64_t whole = GetRenderer().GetHudLayer().GetRedraws(), parts = GetRenderer().GetHudLayer().GetPartRedraws();
  for (Image* b : bars) b->GetRect().SetAnchoredPosition(b->GetRect().GetAnchoredPosition() + Vec2(100, 0));
  gl::PixelImage moved = Draw();
  EXPECT_EQ(GetRenderer().GetHudLayer().GetRedraws(), whole);
  EXPECT_EQ(GetRenderer().GetHudLayer().GetPartRedraws(), parts);
  EXPECT_TRUE(IsRed(moved.AtBottomUp(400, 35)));
  EXPECT_FALSE(IsRed(moved.AtBottomUp(60, 35)));
}

// A rounded panel is drawn from its outline's distance function: at every size and
// scale each pixel's cover follows the pixel's distance to the true outline, going
// from all to nothing within a pixel or so, corners included.
TEST_F(HudTest, RoundedPanelCornersAreSharpAtAnySize) {
  struct Case {
    const char* name;
    Vec2 min, size;  // canvas units
    float scale;     // the panel's own local scale
    float radius;    // canvas units; negative: the panel default
  };
  const Case cases[] = {
      {"small", {40, 40}, {120, 60}, 1.0f, -1.0f},
      {"large, scaled", {200, 60}, {150, 90}, 2.5f, 24.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image& panel = Box(c.name, c.min, c.size, Color(1, 1, 1), Image::kRoundedSprite);
    panel.SetRaycastTarget(false);
    if (c.radius >= 0.0f) panel.SetCornerRadius(c.radius);
    panel.GetTransform().SetLocalScale({c.scale, c.scale, 1.0f});
    gl::PixelImage img = Draw();

    // The outline in screen pixels: the rect scaled about its bottom-left pivot.
    const Vec2 lo = c.min, size = c.size * c.scale;
    const float r = panel.GetCornerRadius() * c.scale;
    ASSERT_GT(r, 10.0f);
    const Vec2 centre = lo + size * 0.5f, inner = size * 0.5f - Vec2(r);
    int edgePixels = 0;
    float worst = 0.0f, sumError = 0.0f;
    for (int y = static_cast<int>(lo.y) - 3; y < static_cast<int>(lo.y + size.y) + 3; ++y)
      for (int x = static_cast<int>(lo.x) - 3; x < static_cast<int>(lo.x + size.x) + 3; ++x) {
        const Vec2 q = glm::abs(Vec2(x + 0.5f, y + 0.5f) - centre) - inner;
        const float d = glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
        const float lum = img.AtBottomUp(x, y).r;
        if (d <= -1.0f) {
          ASSERT_GT(lum, 0.96f) << "inside at " << x << "," << y;
        } else if (d >= 1.0f) {
          ASSERT_LT(lum, 0.04f) << "outside at " << x << "," << y;
        } else {
          // On the outline: the cover a one-pixel-wide ramp across it gives.
          const float error = std::fabs(lum - std::clamp(0.5f - d, 0.0f, 1.0f));
          worst = std::max(worst, error);
          sumError += error;
          ++edgePixels;
        }
      }
    ASSERT_GT(edgePixels, 100);
    EXPECT_LT(sumError / static_cast<float>(edgePixels), 0.08f);
    EXPECT_LT(worst, 0.35f);
    // Along the diagonal through a corner the step from panel to background is short.
    const Vec2 corner = lo + Vec2(r) - Vec2(r) * 0.70710678f;  // the outline's point at 45 degrees
    int full = 0, empty = 0;
    for (int k = -6; k <= 6; ++k) {
      const Vec2 p = corner + Vec2(static_cast<float>(k)) * 0.70710678f;
      const float lum = img.AtBottomUp(static_cast<int>(p.x), static_cast<int>(p.y)).r;
      if (lum > 0.95f) ++full;
      if (lum < 0.05f) ++empty;
    }
    EXPECT_GE(full + empty, 10) << "at most three of thirteen steps along the diagonal are in between";
    panel.GetSceneObject().SetActive(false);
  }
}

// A high-density screen: the same HUD on twice the pixels each way (the window's
// drawable at 2x). The canvas scales by two, and text and icons are drawn at that
// size, not drawn small and blown up: the soft rim round a glyph or an icon stays
// about one pixel wide, so against the solid inside it is half as much as at 1x.
TEST_F(HudTest, OnATwiceDenseScreenTextAndIconsAreDrawnAtItsScaleWithSharpEdges) {
  Canvas& canvas = *canvas_->GetComponent<Canvas>();
  canvas.ScaleWithShortSide({640.0f, 360.0f});
  UiRect& r = UiRect::CreateObject("Label", canvas_->GetTransform());
  r.SetAnchors({0, 0}, {0, 0});
  r.SetPivot({0, 0});
  r.SetAnchoredPosition({20, 200});
  r.SetSize({400, 60});
  r.GetSceneObject().AddComponent<TextLabel>("Mwg 123", 40.0f);
  // As large as HUD icons come: 128 pixels at 2x, the size the icons are painted at.
  Image& icon = Box("Icon", {20, 40}, {64, 64}, Color(1, 1, 1), "circle");
  icon.SetRaycastTarget(false);

  struct Edges {
    float scale = 0.0f;
    int textSolid = 0, textRim = 0, iconSolid = 0, iconRim = 0;
  };
  auto measure = [&](int k) {
    gl::RenderTarget target;
    EXPECT_TRUE(target.Create(kWidth * k, kHeight * k));
    engine::Screen::SetSize({static_cast<float>(kWidth * k), static_cast<float>(kHeight * k)});
    target.Bind();
    app_->Frame(1.0f / 60.0f);
    const gl::PixelImage img = target.Read();
    Edges e;
    e.scale = canvas.GetScaleFactor();
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) {
        const float lum = Luminance(img.AtBottomUp(x, y));
        const bool text = y >= 190 * k;
        if (lum > 0.9f) ++(text ? e.textSolid : e.iconSolid);
        if (lum > 0.1f && lum <= 0.9f) ++(text ? e.textRim : e.iconRim);
      }
    return e;
  };
  const Edges one = measure(1), two = measure(2);
  engine::Screen::SetSize({kWidth, kHeight});
  SharedGpu().target.Bind();

  EXPECT_FLOAT_EQ(one.scale, 1.0f);
  EXPECT_FLOAT_EQ(two.scale, 2.0f);
  // Four times the solid pixels: the same HUD, twice the size each way.
  ASSERT_GT(one.textSolid, 300);
  EXPECT_NEAR(static_cast<float>(two.textSolid) / static_cast<float>(one.textSolid), 4.0f, 0.8f);
  EXPECT_NEAR(static_cast<float>(two.iconSolid) / static_cast<float>(one.iconSolid), 4.0f, 0.5f);
  // The rim only twice as large (it runs twice as long, one pixel wide): blown up, it
  // would be four times as large and as soft against the inside as at 1x.
  const float textSoftness1 = static_cast<float>(one.textRim) / static_cast<float>(one.textSolid);
  const float textSoftness2 = static_cast<float>(two.textRim) / static_cast<float>(two.textSolid);
  const float iconSoftness1 = static_cast<float>(one.iconRim) / static_cast<float>(one.iconSolid);
  const float iconSoftness2 = static_cast<float>(two.iconRim) / static_cast<float>(two.iconSolid);
  EXPECT_LT(textSoftness2, 0.7f * textSoftness1) << textSoftness1 << " at 1x, " << textSoftness2 << " at 2x";
  EXPECT_LT(iconSoftness2, 0.7f * iconSoftness1) << iconSoftness1 << " at 1x, " << iconSoftness2 << " at 2x";
}

// Held down, a button draws smaller about its centre, and a price that cannot be paid
// draws grey, its icon's own colours included.
TEST_F(HudTest, HeldButtonsPressDownAndDimmedOnesGrey) {
  Image& back = Box("Buy", {100, 100}, {160, 60}, Color(0.3f, 0.69f, 0.31f));
  Button& button = back.GetSceneObject().AddComponent<Button>();
  UiRect& iconRect = UiRect::CreateObject("Coin", back.GetTransform());
  iconRect.SetAnchors({0, 0}, {0, 0});
  iconRect.SetPivot({0, 0});
  iconRect.SetAnchoredPosition({50, 5});
  iconRect.SetSize({50, 50});
  Image& icon = iconRect.GetSceneObject().AddComponent<Image>("coin");
  icon.SetRaycastTarget(false);
  auto saturation = [](const Vec4& c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); };

  const gl::PixelImage normal = Draw();
  EXPECT_GT(normal.AtBottomUp(103, 130).g, 0.5f) << "the button's edge";
  EXPECT_GT(saturation(normal.AtBottomUp(175, 130)), 0.3f) << "a gold coin";
  input_.Down({180, 130});
  const gl::PixelImage held = Draw();
  ASSERT_TRUE(button.IsPressed());
  EXPECT_LT(ColorDistance(held.AtBottomUp(103, 130), kBlack), 0.01f) << "the edge moved in";
  EXPECT_GT(held.AtBottomUp(120, 130).g, 0.3f);
  input_.Up({180, 130});
  EXPECT_LT(ColorDistance(Draw().AtBottomUp(103, 130), normal.AtBottomUp(103, 130)), 0.01f);

  button.SetDimmed(true);
  const gl::PixelImage dimmed = Draw();
  EXPECT_LT(saturation(dimmed.AtBottomUp(175, 130)), 0.02f) << "the coin greyed";
  EXPECT_LT(saturation(dimmed.AtBottomUp(110, 130)), 0.02f) << "the button greyed";
  EXPECT_GT(dimmed.AtBottomUp(110, 130).r, 0.25f) << "grey, not gone";
}

}  // namespace
}  // namespace gltest
