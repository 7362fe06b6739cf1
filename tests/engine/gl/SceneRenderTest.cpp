// The whole picture: a lit island of boxes under a sky, and the HUD over it.
#include <gtest/gtest.h>

#include "GlFixture.h"
#include "engine/gl/Pixels.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"

namespace gltest {
namespace {

using namespace engine;

const Color kSky{0.53f, 0.75f, 0.92f, 1.0f};
const Color kGrass{0.35f, 0.7f, 0.3f, 1.0f};
const Color kCrate{0.9f, 0.55f, 0.2f, 1.0f};

class DemoSceneTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (IsSkipped()) return;
    SceneObject& cam = SceneObject::Create("Main Camera");
    cam.SetTag("MainCamera");
    camera_ = &cam.AddComponent<Camera>();
    camera_->SetBackgroundColor(kSky);
    cam.GetTransform().SetPosition({0, 4, -8});
    cam.GetTransform().LookAt({0, 0.8f, 0});

    SceneObject& ground = SceneObject::Create("Ground");
    ground.AddComponent<MeshRenderer>(PrimitiveType::Plane, kGrass);
    ground.GetTransform().SetLocalScale({12, 1, 12});

    SceneObject& box = SceneObject::Create("Crate");
    box.AddComponent<MeshRenderer>(PrimitiveType::Box, kCrate);
    box.GetTransform().SetPosition({0, 1, 0});
    box.GetTransform().SetLocalScale(Vec3(2.0f));
    box.GetTransform().SetEulerAngles({0, 35, 0});
    box_ = &box;
    for (int i = 0; i < 3; ++i) {
      SceneObject& b = SceneObject::Create("Box" + std::to_string(i));
      b.AddComponent<MeshRenderer>(PrimitiveType::Box, Color(0.6f, 0.6f, 0.65f));
      b.GetTransform().SetPosition({-4.0f + 4.0f * static_cast<float>(i), 0.5f, 4});
    }

    SceneObject& canvas = SceneObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    UiRect& label = UiRect::CreateObject("Title", canvas.GetTransform());
    label.SetAnchors({0, 1}, {0, 1});
    label.SetPivot({0, 1});
    label.SetAnchoredPosition({16, -12});
    label.SetSize({300, 50});
    TextLabel& text = label.GetSceneObject().AddComponent<TextLabel>("<color=#E02020>WOOD</color> 12", 40.0f);
    text.SetColor(Color(0.05f, 0.05f, 0.1f));
    text.SetAlignment(TextLabel::Alignment::MiddleLeft);
    label_ = &label;

    UiRect& icon = UiRect::CreateObject("Coin", canvas.GetTransform());
    icon.SetAnchors({1, 1}, {1, 1});
    icon.SetPivot({1, 1});
    icon.SetAnchoredPosition({-16, -12});
    icon.SetSize({64, 64});
    icon.GetSceneObject().AddComponent<Image>("coin");
    icon_ = &icon;
  }

  Camera* camera_ = nullptr;
  SceneObject* box_ = nullptr;
  UiRect* label_ = nullptr;
  UiRect* icon_ = nullptr;
};

TEST_F(DemoSceneTest, SkyBoxesAndHudShow) {
  gl::PixelImage img = Draw(2);
  ASSERT_EQ(img.width, kWidth);

  // Sky: the top middle of the screen shows the camera's background colour.
  Vec4 sky = img.AtBottomUp(kWidth / 2, kHeight - 4);
  EXPECT_LT(ColorDistance(sky, kSky.ToVec4()), 0.02f) << "top of the screen should be sky";

  // The crate: two faces turned to the camera, each lit differently, neither sky nor grass.
  Transform& t = box_->GetTransform();
  Vec3 faceX = camera_->WorldToScreenPoint(t.TransformPoint({0.5f, 0, 0}));
  Vec3 faceZ = camera_->WorldToScreenPoint(t.TransformPoint({0, 0, -0.5f}));
  Vec4 a = img.AtBottomUp(static_cast<int>(faceX.x), static_cast<int>(faceX.y));
  Vec4 b = img.AtBottomUp(static_cast<int>(faceZ.x), static_cast<int>(faceZ.y));
  EXPECT_GT(ColorDistance(a, kSky.ToVec4()), 0.2f);
  EXPECT_GT(ColorDistance(b, kSky.ToVec4()), 0.2f);
  EXPECT_GT(std::fabs(Luminance(a) - Luminance(b)), 0.04f) << "the two faces should be shaded differently";
  // Both are the crate's orange, lit: red above green above blue.
  for (const Vec4& c : {a, b}) {
    EXPECT_GT(c.r, c.g);
    EXPECT_GT(c.g, c.b);
  }
  // Grass below the crate, lit green.
  Vec3 grass = camera_->WorldToScreenPoint({4.0f, 0.0f, -2.0f});
  Vec4 g = img.AtBottomUp(static_cast<int>(grass.x), static_cast<int>(grass.y));
  EXPECT_GT(g.g, g.r);
  EXPECT_GT(g.g, g.b);

  // HUD text: dark glyph pixels and red run pixels inside the label's rect, sky around them.
  Rect r = label_->GetScreenRect();
  int dark = 0, red = 0, skyish = 0;
  for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.max.y); ++y)
    for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.max.x); ++x) {
      Vec4 c = img.AtBottomUp(x, y);
      if (Luminance(c) < 0.15f) ++dark;
      if (c.r > 0.7f && c.g < 0.3f && c.b < 0.3f) ++red;
      if (ColorDistance(c, kSky.ToVec4()) < 0.02f) ++skyish;
    }
  EXPECT_GT(dark, 150) << "the plain part of the label should draw dark glyphs";
  EXPECT_GT(red, 150) << "the <color> run should draw red glyphs";
  EXPECT_GT(skyish, 3000) << "the sky should show between the glyphs";
  // The same area on the other side of the screen holds no glyphs.
  int strayDark = 0;
  for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.max.y); ++y)
    for (int x = kWidth / 2; x < kWidth / 2 + 200; ++x)
      if (Luminance(img.AtBottomUp(x, y)) < 0.15f) ++strayDark;
  EXPECT_EQ(strayDark, 0);

  // The coin icon: gold in the middle of its rect.
  Vec2 coin = icon_->GetScreenRect().GetCenter();
  Vec4 c = img.AtBottomUp(static_cast<int>(coin.x) - 12, static_cast<int>(coin.y));
  EXPECT_GT(c.r, 0.8f);
  EXPECT_GT(c.r, c.b + 0.4f);
}

TEST_F(DemoSceneTest, OrthographicCameraSeesTheCrateFromAbove) {
  camera_->SetOrthographic(true);
  camera_->SetOrthographicSize(4.0f);
  camera_->GetTransform().SetPosition({0, 20, 0});
  camera_->GetTransform().SetEulerAngles({90, 0, 0});
  gl::PixelImage img = Draw();
  // Looking straight down: the crate's top in the middle, grass at the side, no sky.
  Vec4 top = img.AtBottomUp(kWidth / 2, kHeight / 2);
  EXPECT_GT(top.r, top.g);
  EXPECT_GT(top.g, top.b);
  Vec4 side = img.AtBottomUp(kWidth / 2 + 200, kHeight / 2);
  EXPECT_GT(side.g, side.r);
  Vec3 p = camera_->WorldToScreenPoint(box_->GetTransform().GetPosition());
  EXPECT_NEAR(p.x, kWidth / 2.0f, 1.0f);
}

TEST_F(DemoSceneTest, HiddenAndDisabledRenderersAreNotDrawn) {
  Transform& t = box_->GetTransform();
  Vec3 face = camera_->WorldToScreenPoint(t.TransformPoint({0, 0, -0.5f}));
  auto at = [&](const gl::PixelImage& img) {
    return img.AtBottomUp(static_cast<int>(face.x), static_cast<int>(face.y));
  };
  Vec4 shown = at(Draw());
  box_->GetComponent<MeshRenderer>()->SetVisible(false);
  Vec4 hidden = at(Draw());
  EXPECT_GT(ColorDistance(shown, hidden), 0.2f);
  box_->GetComponent<MeshRenderer>()->SetVisible(true);
  box_->SetActive(false);
  EXPECT_LT(ColorDistance(at(Draw()), hidden), 0.01f);
}

TEST_F(DemoSceneTest, CameraClearModesAndDepthOrder) {
  // A second camera drawn later, clearing depth only, over the first camera's picture.
  SceneObject& overlay = SceneObject::Create("Overlay Camera");
  Camera& c2 = overlay.AddComponent<Camera>();
  c2.SetDepth(1.0f);
  c2.SetClearMode(ClearMode::DepthOnly);
  overlay.GetTransform().SetPosition({0, 4, -8});
  overlay.GetTransform().LookAt({0, 0.8f, 0});
  gl::PixelImage img = Draw();
  EXPECT_LT(ColorDistance(img.AtBottomUp(kWidth / 2, kHeight - 4), kSky.ToVec4()), 0.02f);
  // Now the later camera clears to red: the first camera's sky is gone.
  c2.SetClearMode(ClearMode::SolidColor);
  c2.SetBackgroundColor(Color(1, 0, 0));
  img = Draw();
  EXPECT_LT(ColorDistance(img.AtBottomUp(kWidth / 2, kHeight - 4), Vec4(1, 0, 0, 1)), 0.02f);
}

}  // namespace
}  // namespace gltest
