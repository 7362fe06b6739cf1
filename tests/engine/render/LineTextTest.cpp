/*
 * Checks gradient evaluation, the points, widths and bounds of a polyline, and the anchoring of a
 * text block. Colours go through one helper that allows a small error per channel. The gradient
 * cases need no scene, while the line and label cases create an App first and then attach the
 * component to a scene object. The line case changes one renderer step by step, so later
 * expectations rest on the earlier setters.
 */
#include <gtest/gtest.h>

#include "engine/render/Gradient.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/App.h"
#include "engine/scene/SceneObject.h"

using namespace engine;

namespace {

void ExpectColor(const Color& c, const Color& want) {
  EXPECT_NEAR(c.r, want.r, 1e-5f);
  EXPECT_NEAR(c.g, want.g, 1e-5f);
  EXPECT_NEAR(c.b, want.b, 1e-5f);
  EXPECT_NEAR(c.a, want.a, 1e-5f);
}

TEST(GradientTest, ColourAndAlphaKeysBlendSeparately) {
  Gradient g;
  // Keys given out of order; colour and alpha keys at different times.
  g.SetKeys({{colors::kBlue, 1.0f}, {colors::kRed, 0.0f}, {colors::kGreen, 0.5f}}, {{0.2f, 0.25f}, {1.0f, 0.75f}});
  // Worked example at t = 0.625: a quarter of the way from green (0.5) to blue (1.0) gives {0,
  // 0.75, 0.25}, while alpha is three quarters of the way from 0.25 to 0.75, so 0.2 + 0.8 * 0.75 =
  // 0.8.
  struct Case {
    float t;
    Color want;
  } cases[] = {
      {-1.0f, {1, 0, 0, 0.2f}},  // clamped to 0; before the first alpha key it holds
      {0.0f, {1, 0, 0, 0.2f}},           {0.25f, {0.5f, 0.5f, 0, 0.2f}},
      {0.5f, {0, 1, 0, 0.6f}},  // alpha half-way between its keys
      {0.625f, {0, 0.75f, 0.25f, 0.8f}}, {0.75f, {0, 0.5f, 0.5f, 1.0f}},
      {1.0f, {0, 0, 1, 1.0f}},           {3.0f, {0, 0, 1, 1.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    ExpectColor(g.Evaluate(c.t), c.want);
  }
}

TEST(GradientTest, DefaultsAndReplacingAlphaKeysKeepsColour) {
  ExpectColor(Gradient().Evaluate(0.3f), colors::kWhite);
  Gradient empty;
  empty.SetKeys({}, {});
  ExpectColor(empty.Evaluate(0.7f), colors::kWhite);

  // A fading line swaps its alpha keys for two equal ones each frame.
  Gradient g(colors::kRed, colors::kBlue.WithAlpha(0.0f));
  ExpectColor(g.Evaluate(0.5f), {0.5f, 0, 0.5f, 0.5f});
  g.SetAlphaKeys({{0.25f, 0.0f}, {0.25f, 1.0f}});
  ExpectColor(g.Evaluate(0.0f), {1, 0, 0, 0.25f});
  ExpectColor(g.Evaluate(1.0f), {0, 0, 1, 0.25f});
  ASSERT_EQ(g.GetColorKeys().size(), 2u);
}

TEST(LineRendererTest, PointsWidthAndSpaces) {
  App app;
  SceneObject& o = SceneObject::Create("Fence");
  o.GetTransform().SetPosition({0, 0, 5});
  LineRenderer& line = o.AddComponent<LineRenderer>();
  line.SetPositionCount(2);
  line.SetPosition(0, {1, 0, 0});
  line.SetPosition(1, {1, 2, 0});
  line.SetPosition(7, {9, 9, 9});  // out of range: ignored
  EXPECT_EQ(line.GetPosition(7), Vec3(0));
  line.SetPositionCount(3);
  EXPECT_EQ(line.GetPosition(2), Vec3(1, 2, 0));  // grows with copies of the last point

  EXPECT_EQ(line.WorldPositions()[0], Vec3(1, 0, 0));
  // The stored points are reinterpreted, not converted: {1, 0, 0} now counts as local, so the
  // object's z of 5 is added.
  line.SetUseWorldSpace(false);
  EXPECT_EQ(line.WorldPositions()[0], Vec3(1, 0, 5));

  line.SetWidth(0.5f, 0.1f);
  EXPECT_NEAR(line.WidthAt(0.5f), 0.3f, 1e-6f);
  EXPECT_NEAR(line.WidthAt(2.0f), 0.1f, 1e-6f);
  // The box is padded by half the widest width, 0.5 / 2 = 0.25, even at the end where the line is
  // only 0.1 wide.
  Bounds b = line.WorldBounds();
  EXPECT_NEAR(b.min.x, 1.0f - 0.25f, 1e-5f);
  EXPECT_NEAR(b.max.y, 2.0f + 0.25f, 1e-5f);

  line.SetColors(colors::kWhite, colors::kBlack);
  ExpectColor(line.ColorAt(0.5f), {0.5f, 0.5f, 0.5f, 1});
  line.SetPositionCount(1);
  EXPECT_EQ(line.GetPositionCount(), 1);
}

TEST(TextLabel3DTest, AnchorPlacesTheBlock) {
  App app;
  TextLabel3D& t = SceneObject::Create("Label").AddComponent<TextLabel3D>("#12\nab", 2.0f);
  Vec2 size = t.ApproximateSize();
  // The width comes from the longest line, the three characters of "#12"; the height is two lines
  // of size 2.
  EXPECT_NEAR(size.x, 0.6f * 2.0f * 3, 1e-5f);
  EXPECT_NEAR(size.y, 4.0f, 1e-5f);
  t.SetAnchor(TextAnchor::UpperLeft);
  // The offset leads from the anchor to the block's upper-left corner with y up, so centring a 4 x
  // 2 block moves it 2 left and 1 up.
  EXPECT_EQ(t.AnchorOffset({4, 2}), Vec2(0, 0));
  t.SetAnchor(TextAnchor::MiddleCenter);
  EXPECT_EQ(t.AnchorOffset({4, 2}), Vec2(-2, 1));
  t.SetAnchor(TextAnchor::LowerRight);
  EXPECT_EQ(t.AnchorOffset({4, 2}), Vec2(-4, 2));
  Bounds b = t.WorldBounds();
  EXPECT_NEAR(b.max.x, 0.0f, 1e-5f);
  EXPECT_NEAR(b.min.y, 0.0f, 1e-5f);
}

}  // namespace
