// The game's button on the engine's UI: its own target graphic, clicks and taps by path.
#include "game/core/BaseButton.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using uitest::ClickCounter;
using uitest::UiTest;

namespace {
using BaseButtonTest = UiTest;
}  // namespace

TEST_F(BaseButtonTest, BehavesAsTheEngineButton) {
  // Drawn by a child image: the first-active step must pick that as its target graphic.
  UiRect& r = Box(GetCanvasT(), "Open", {100, 100}, {200, 100});
  BaseButton& b = r.GetSceneObject().AddComponent<BaseButton>();
  Image& face = ImageBox(r.GetTransform(), "Face", {0, 0}, {200, 100});
  ClickCounter& c = r.GetSceneObject().AddComponent<ClickCounter>();
  b.onClick.Add(&c, &ClickCounter::OnClicked);
  EXPECT_EQ(b.GetTargetGraphic(), nullptr);
  Frame();
  EXPECT_EQ(b.GetTargetGraphic(), &face);
  Click({200, 150});
  EXPECT_EQ(c.clicks, 1);
  const std::optional<Vec2> at = UiSystem::Current().AimTap("Canvas/Open");
  ASSERT_TRUE(at.has_value()) << "a finger can tap it through its face";
  Click(*at);
  EXPECT_EQ(c.clicks, 2);
  b.onClick.Remove(&c, &ClickCounter::OnClicked);
  Click({200, 150});
  EXPECT_EQ(c.clicks, 2);
}
