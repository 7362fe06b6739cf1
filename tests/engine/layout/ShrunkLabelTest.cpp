// Labels that a hide animation has shrunk to nothing draw nothing: a UI label takes
// no place among the world labels and is not in the record of the screen, a 3D sign
// is not drawn; so neither pushes another label away nor counts as too small to read.
// The same labels at their own size are laid out and recorded as usual.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/layout/LayoutCheck.h"
#include "engine/layout/ScreenLayout.h"
#include "engine/layout/WorldLabelLayout.h"
#include "engine/render/Camera.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/App.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"

namespace {

using namespace engine;

class CollapsedLabels : public ::testing::TestWithParam<float> {
 protected:
  void SetUp() override {
    Input::SetScreenSize({1280.0f, 720.0f});
    app_ = std::make_unique<App>();
    SceneObject& cam = SceneObject::Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.GetTransform().SetPosition(Vec3(0.0f, 0.0f, -10.0f));
    cam.AddComponent<Camera>();
    SceneObject& canvasObject = SceneObject::Create("Canvas");
    canvasObject.AddComponent<Canvas>();
    // A UI label over a thing in the world: a bubble with a number.
    UiRect& label = UiRect::CreateObject("Label", canvasObject.GetTransform());
    label.SetRole(UiRole::WorldLabel);
    label.SetAnchors(Vec2(0.0f), Vec2(0.0f));
    label.SetAnchoredPosition(Vec2(400.0f, 300.0f));
    label.SetSizeDelta(Vec2(120.0f, 40.0f));
    label.GetSceneObject().AddComponent<Image>();
    label.GetSceneObject().AddComponent<TextLabel>("12", 24.0f);
    label.GetTransform().SetLocalScale(Vec3(GetParam()));
    uiLabel_ = &label.GetSceneObject();
    // A billboard sign in front of the camera.
    SceneObject& sign = SceneObject::Create("Sign");
    sign.GetTransform().SetPosition(Vec3(3.0f, 0.0f, 0.0f));
    sign.GetTransform().SetLocalScale(Vec3(GetParam()));
    auto& text = sign.AddComponent<TextLabel3D>("#7", 1.0f);
    text.SetFacing(Facing::Billboard);
    app_->Frame(1.0f / 60.0f);
  }
  void TearDown() override { app_.reset(); }

  std::unique_ptr<App> app_;
  SceneObject* uiLabel_ = nullptr;
};

TEST_P(CollapsedLabels, TakeNoPlaceAndAreNotRecorded) {
  const bool collapsed = GetParam() == 0.0f;
  const ScreenLayout layout = ScreenLayout::Capture();
  int uiLabels = 0, signsShown = 0, elements = 0;
  for (const auto& l : layout.labels) {
    uiLabels += l.path == "Canvas/Label";
    signsShown += l.path == "Sign" && l.shown;
  }
  for (const auto& e : layout.elements) elements += e.path == "Canvas/Label";
  EXPECT_EQ(uiLabels, collapsed ? 0 : 1);
  EXPECT_EQ(signsShown, collapsed ? 0 : 1);
  EXPECT_EQ(elements, collapsed ? 0 : 2) << "its bubble and its number";
  LayoutRules rules;
  rules.minTextMm = 1.0f;
  rules.minLabelMm = 0.5f;
  EXPECT_EQ(FormatFindings(CheckLayout(layout, rules)), "");
}

INSTANTIATE_TEST_SUITE_P(Scales, CollapsedLabels, ::testing::Values(1.0f, 0.0f),
                         [](const auto& info) { return info.param == 0.0f ? "ShrunkAway" : "AtTheirSize"; });

}  // namespace
