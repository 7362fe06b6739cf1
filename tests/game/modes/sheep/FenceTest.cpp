// Fence drawing through the pointer, and the fence tutorial that freezes the game.
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/core/Tags.h"
#include "game/modes/sheep/DrawFence.h"
#include "game/modes/sheep/DrawFenceTutorial.h"
#include "game/modes/sheep/LevelManager.h"
#include "game/modes/sheep/TargetPos.h"
#include "game/modes/sheep/TutorialDB.h"
#include "game/modes/sheep/TutorialManager.h"
#include "game/wallet/CurrencyIds.h"
#include "tests/game/modes/sheep/SheepWorld.h"

namespace sheep_test {
namespace {
using engine::Vec2;

// The pointer of the next frame, set by the test.
struct Pointer : engine::InputSource {
  engine::InputFrame next;
  // Press and release are events of a single frame and are cleared once handed over. The position
  // stays, so a later frame without a move samples the pointer at the same place.
  void Sample(engine::InputFrame& frame) override {
    frame = next;
    next.pointerPressed = next.pointerReleased = false;
  }
};

class Fence : public SheepWorld {
 protected:
  // A camera straight above the meadow, the wood panel and the fence drawer.
  void Build(int wood = 50) {
    // The camera is 60 units up with a pitch of 90 degrees, so it looks straight down and a world
    // point on the meadow maps to one screen point for the helpers below.
    Meadow(120.0f, 20.0f);
    SceneObject& cam = SceneObject::Create("Camera");
    cam.GetTransform().SetPosition(Vec3(0.0f, 60.0f, -30.0f));
    cam.GetTransform().SetEulerAngles(Vec3(90.0f, 0.0f, 0.0f));
    camera = &cam.AddComponent<engine::Camera>();
    camera->SetClipPlanes(1.0f, 200.0f);
    // Not ground: a crate standing on the meadow.
    SceneObject& crate = SceneObject::Create("Crate");
    crate.GetTransform().SetPosition(Vec3(-12.0f, 0.0f, -30.0f));
    auto& box = crate.AddComponent<engine::BoxCollider>();
    // With its centre at 0.5 the crate's top is at y = 1. It covers x from -16 to -8 and z from
    // -34 to -26.
    box.SetSize(Vec3(8.0f, 1.0f, 8.0f));
    box.SetCentre(Vec3(0.0f, 0.5f, 0.0f));
    woodCurrency = CurrencyDB::Instance()->GetCurrencyByID(currency_ids::Wood);
    // The limit is raised before the amount is set, so the amount a test asks for lies below it.
    woodCurrency->SetMax(1000);
    woodCurrency->SetAmount(wood);
    SceneObject& panelObject = SceneObject::Create("WoodPanel");
    auto& label = panelObject.AddComponent<engine::TextLabel>("{0}");
    auto& panel = panelObject.AddComponent<BasePanelUI>();
    panel._currency = woodCurrency;
    panel._uiTextTMP = &label;
    // The piece carries the tag that Pieces() looks for, so it sits in a separate template scene.
    // The tests count on finding no piece before the first stroke.
    templates = engine::World::Current().CreateTemplateScene("Templates");
    SceneObject& piece = SceneObject::Create("FencePiece", templates.get());
    piece.SetTag(tags::Fence);
    fence = &SceneObject::Create("Fence").AddComponent<DrawFence>();
    fence->_camera = camera;
    fence->fencePrefab = &piece;
    fence->_woodPanel = &panel;
    app->SetInputSource(&pointer);
    Frames(1);
  }
  // The app holds the address of a fixture member, so the pointer is detached first. The template
  // scene is released while the world still exists, before the base class takes the rest down.
  void TearDown() override {
    app->SetInputSource(nullptr);
    templates.reset();
    SheepWorld::TearDown();
  }
  Vec2 Screen(const Vec3& world) const { return Vec2(camera->WorldToScreenPoint(world)); }
  // Press, MoveTo and Release each run exactly one frame, so every step of a stroke is seen on its
  // own. Points are given in world space and turned into screen positions.
  void Press(const Vec3& at) {
    pointer.next.pointerPressed = true;
    pointer.next.pointerPosition = Screen(at);
    Frames(1);
  }
  void MoveTo(const Vec3& at) {
    pointer.next.pointerPosition = Screen(at);
    Frames(1);
  }
  // The pointer is lifted where it last was; no new position is set.
  void Release() {
    pointer.next.pointerReleased = true;
    Frames(1);
  }
  std::vector<SceneObject*> Pieces() const { return engine::FindAllWithTag(tags::Fence); }
  // The frame after the Destroy calls lets the pieces go before the next stroke is counted.
  void ClearPieces() {
    for (SceneObject* p : Pieces()) engine::Destroy(*p);
    Frames(1);
  }

  Pointer pointer;
  engine::Camera* camera = nullptr;
  Currency* woodCurrency = nullptr;
  DrawFence* fence = nullptr;
  std::unique_ptr<engine::Scene> templates;
};

// A piece lies along its segment, at the segment's midpoint, in any direction and
// anywhere on the meadow, its yaw rounded to 15 degree steps.
TEST_F(Fence, PiecesLieAlongTheStrokeWhereverItIsDrawn) {
  // The default 50 wood covers the 18 strokes below, two starts times nine headings at one piece
  // each.
  Build();
  // The second start lies away from the world's origin in both axes, so a piece turned by its
  // position instead of its stroke's direction would show.
  const Vec3 starts[] = {Vec3(0.0f, 0.0f, -20.0f), Vec3(10.0f, 0.0f, -45.0f)};
  const float headings[] = {0.0f, 90.0f, 180.0f, 270.0f, 45.0f, 135.0f, 50.0f, 200.0f, 310.0f};
  for (const Vec3& start : starts)
    for (float heading : headings) {
      SCOPED_TRACE(testing::Message() << "from " << start.x << "," << start.z << " heading " << heading);
      // Heading 0 runs along +z and 90 along +x, the same sense as the yaw it is compared with.
      const float rad = glm::radians(heading);
      const Vec3 dir(std::sin(rad), 0.0f, std::cos(rad));
      Press(start);
      // A move of 3.5 is past the range of 3, so it lays one piece, whose midpoint is 1.75 from
      // the start.
      MoveTo(start + dir * 3.5f);
      Release();
      const std::vector<SceneObject*> pieces = Pieces();
      ASSERT_EQ(pieces.size(), 1u);
      const engine::Transform& t = pieces[0]->GetTransform();
      EXPECT_NEAR(engine::math::Distance(t.GetPosition(), start + dir * 1.75f), 0.0f, 0.05f);
      const float yaw = t.GetEulerAngles().y;
      // The remainder is the signed distance to the nearest multiple of 15, so a yaw of 359.999
      // counts as close to 0.
      EXPECT_NEAR(std::remainder(yaw, 15.0f), 0.0f, 0.01f) << yaw;
      // Within half a rounding step of the stroke's line.
      EXPECT_GT(std::abs(glm::dot(t.GetForward(), dir)), std::cos(glm::radians(7.6f))) << yaw;
      ClearPieces();
    }
}

TEST_F(Fence, LaysPiecesPastTheRangeOverGroundOnlyAndWhileWoodLasts) {
  // Two pieces of wood are enough for one ordinary stroke and one that uses up the last piece; the
  // try on the crate must cost nothing.
  Build(2);
  const Vec3 a(0.0f, 0.0f, -20.0f);
  Press(a);
  // point1 is the stroke's start in world space, and the zero vector stands for no stroke.
  EXPECT_NEAR(engine::math::Distance(fence->point1, a), 0.0f, 0.05f);
  MoveTo(a + Vec3(2.9f, 0.0f, 0.0f));
  EXPECT_TRUE(Pieces().empty()) << "2.9 units is within the range";
  MoveTo(a + Vec3(3.1f, 0.0f, 0.0f));
  ASSERT_EQ(Pieces().size(), 1u);
  // The piece is at half of 3.1, which shows that the 2.9 move before it did not shift the start
  // point.
  EXPECT_NEAR(Pieces()[0]->GetTransform().GetPosition().x, 1.55f, 0.05f);
  EXPECT_EQ(woodCurrency->Amount(), 1);
  Release();
  EXPECT_EQ(fence->point1, Vec3(0.0f)) << "released: no start point";

  // Pressing on the crate sets a start point there; moving over it lays nothing.
  const Vec3 crate(-12.0f, 0.0f, -30.0f);
  Press(crate);
  const Vec3 onCrate = fence->point1;
  // The height of 1 is the crate's top, so the press hit the crate and not the meadow under it.
  EXPECT_NEAR(onCrate.y, 1.0f, 0.05f);
  // This point, z = -26.5, is still on the crate and past the range of 3, so the surface is what
  // keeps a piece from being laid.
  MoveTo(crate + Vec3(0.0f, 0.0f, 3.5f));
  EXPECT_EQ(Pieces().size(), 1u);
  EXPECT_EQ(fence->point1, onCrate);
  Release();
  ClearPieces();

  // The last piece of wood: one piece, then drawing stops and the start point stays.
  Press(a);
  MoveTo(a + Vec3(0.0f, 0.0f, -3.5f));
  EXPECT_EQ(Pieces().size(), 1u);
  EXPECT_EQ(woodCurrency->Amount(), 0);
  // The start point is kept to compare after the release, which would clear it if there were wood
  // left, as it did for the first stroke.
  const Vec3 last = fence->point1;
  // This is 4 units beyond the last position and so past the range; the missing wood is what stops
  // a second piece.
  MoveTo(a + Vec3(0.0f, 0.0f, -7.5f));
  Release();
  EXPECT_EQ(Pieces().size(), 1u);
  EXPECT_EQ(fence->point1, last) << "nothing of the drawing runs without wood";
}

// A stroke is a finger held on the grass: a press that a button takes (the Start
// button over the meadow), or one lifted in the frame it came, lays nothing after.
TEST_F(Fence, PressesOnButtonsAndLiftedTapsStartNoStroke) {
  Build();
  SceneObject& canvas = SceneObject::Create("Canvas");
  canvas.AddComponent<engine::Canvas>();
  engine::UiRect& start = engine::UiRect::CreateObject("StartButton", canvas.GetTransform());
  // With anchors and pivot in the lower left corner, the position is that corner in screen units.
  // Going back by 40 centres the 80 by 80 button on the point that gets pressed.
  start.SetAnchors(Vec2(0.0f), Vec2(0.0f));
  start.SetPivot(Vec2(0.0f));
  const Vec3 a(0.0f, 0.0f, -20.0f);
  start.SetAnchoredPosition(Screen(a) - Vec2(40.0f));
  start.SetSizeDelta(Vec2(80.0f));
  start.GetSceneObject().AddComponent<engine::Image>();
  start.GetSceneObject().AddComponent<engine::Button>();
  Frames(1);
  Press(a);
  EXPECT_EQ(fence->point1, Vec3(0.0f)) << "the button took the press";
  // Both moves cover 4 units, more than the range, so a stroke wrongly begun under the button
  // would lay pieces and spend wood.
  MoveTo(a + Vec3(4.0f, 0.0f, 0.0f));
  MoveTo(a + Vec3(8.0f, 0.0f, 0.0f));
  Release();
  EXPECT_TRUE(Pieces().empty());
  EXPECT_EQ(woodCurrency->Amount(), 50) << "no wood spent";

  // Down and up in one frame on the grass, then the mouse moves on unpressed.
  start.GetSceneObject().SetActive(false);
  // Both events arrive in one frame, so the drawer has to let the release win over the press.
  pointer.next.pointerPressed = pointer.next.pointerReleased = true;
  pointer.next.pointerPosition = Screen(a);
  Frames(1);
  MoveTo(a + Vec3(4.0f, 0.0f, 0.0f));
  EXPECT_TRUE(Pieces().empty()) << "a hovering mouse draws nothing";
  EXPECT_EQ(woodCurrency->Amount(), 50);
}

// The level's target point opens the fence tutorial: the first sheep at the spot
// freezes the game behind the explanation; the draw button completes it.
class FenceTutorial : public SheepWorld {
 protected:
  // The base setup comes first. The tutorial is then fetched before the templates are registered,
  // because their builders read the member when a template is built.
  void SetUp() override {
    SheepWorld::SetUp();
    tutorial = Fenceway::GameTutorial::TutorialDB::Instance()->GetTutorialByID("draw_fence");
    ASSERT_NE(tutorial, nullptr);
    // The tutorial comes from a shared database, so its state is reset here and again in
    // TearDown() to keep one test's completion out of the next.
    tutorial->ResetState();
    tutorial->tutorialPrefab = engine::TemplateRef<Fenceway::GameTutorial::BaseTutorial>("Test/TutorialScreen");
    engine::AssetStore::RegisterTemplate("Test/TutorialScreen", [this](SceneObject& root) {
      // Children are created in the root's own scene, so the whole screen stays together in the
      // scene it is built in.
      SceneObject& panel = SceneObject::Create("Panel", &root.GetScene());
      panel.GetTransform().SetParent(&root.GetTransform(), false);
      SceneObject& text = SceneObject::Create("Text", &root.GetScene());
      text.GetTransform().SetParent(&panel.GetTransform(), false);
      SceneObject& button = SceneObject::Create("DrawButton", &root.GetScene());
      button.GetTransform().SetParent(&panel.GetTransform(), false);
      auto& screen = root.AddComponent<Fenceway::GameTutorial::DrawFenceTutorial>();
      screen.tutorial = tutorial;
      screen._tutorialObj = &panel;
      screen._tutorialTMP = &text.AddComponent<engine::TextLabel>("");
      screen._drawButton = &button.AddComponent<engine::Button>();
    });
    engine::AssetStore::RegisterTemplate("Test/TutorialLevel", [this](SceneObject& root) {
      SceneObject& spot = SceneObject::Create("Spot", &root.GetScene());
      spot.GetTransform().SetParent(&root.GetTransform(), false);
      spot.SetTag(Fenceway::GameTutorial::DrawFenceTutorial::kSpotTag);
      // The filter limits the spot to objects tagged as sheep.
      spot.AddComponent<HitDetector>()._tagFilter = "AnimalUnit";
      SceneObject& target = SceneObject::Create("Target", &root.GetScene());
      target.GetTransform().SetParent(&root.GetTransform(), false);
      target.GetTransform().SetLocalPosition(Vec3(0.0f, 0.0f, -60.0f));
      // The level refers to the tutorial through its target point, so loading the level is what
      // brings up the screen.
      target.AddComponent<TargetPos>()._tutorial = tutorial;
    });
    // The shared level list is replaced by this one level before any LevelManager is created.
    LevelData::Instance()->_levels = {engine::TemplateRef<>("Test/TutorialLevel")};
    LevelData::Instance()->currentLevel = 1;
  }
  void TearDown() override {
    tutorial->ResetState();
    SheepWorld::TearDown();
  }
  // The services, a canvas with a screen left from before, the level manager.
  void Build() {
    Meadow();
    Services(0);
    SceneObject& canvas = SceneObject::Create("Tutorials");
    // This child stands for an old screen; Screen() finds the level's own screen only if this one
    // has been cleared away.
    SceneObject::Create("Leftover").GetTransform().SetParent(&canvas.GetTransform());
    auto& tutorials = SceneObject::Create("TutorialManager").AddComponent<Fenceway::GameTutorial::TutorialManager>();
    tutorials._tutorialCanvasTransform = &canvas.GetTransform();
    canvasTransform = &canvas.GetTransform();
    SceneObject& levelGroup = SceneObject::Create("Level");
    levels = &SceneObject::Create("Levels").AddComponent<LevelManager>();
    levels->levelGroupTransform = &levelGroup.GetTransform();
    for (int i = 0; i < 3; ++i) Sheep(Vec3(static_cast<float>(i), 0.0f, 0.0f));
    // Objects are wired before these frames run, so the managers start with their canvas and level
    // group set.
    Frames(2);
  }
  // Returns null unless the canvas has exactly one child, so a non-null result proves both that
  // the leftover is gone and that the new screen has come.
  Fenceway::GameTutorial::DrawFenceTutorial* Screen() const {
    if (canvasTransform->GetChildCount() != 1) return nullptr;
    return canvasTransform->GetChild(0)->GetSceneObject().GetComponent<Fenceway::GameTutorial::DrawFenceTutorial>();
  }
  // The spot is looked up anew on each call because InitLevel() loads the level again, and a kept
  // reference would point into the old one.
  HitDetector& Spot() const {
    return *engine::FindWithTag(Fenceway::GameTutorial::DrawFenceTutorial::kSpotTag)->GetComponent<HitDetector>();
  }

  Fenceway::GameTutorial::Tutorial* tutorial = nullptr;
  engine::Transform* canvasTransform = nullptr;
  LevelManager* levels = nullptr;
};

TEST_F(FenceTutorial, CanvasIsClearedBeforeTheScreenComesAndTheScreenFreezesTheGameUntilTapped) {
  Build();
  auto* screen = Screen();
  ASSERT_NE(screen, nullptr) << "the old screen is gone, the level's own is there";
  EXPECT_TRUE(screen->GetSceneObject().IsActiveSelf());
  EXPECT_FALSE(screen->_tutorialObj->IsActiveSelf()) << "hidden until a sheep reaches the spot";
  EXPECT_EQ(screen->_tutorialTMP->GetText(), tutorial->desc);

  manager->StartRun();
  Frames(10);
  // The detector is told of the sheep directly, so the test does not depend on when the flock
  // would walk there.
  Spot().NotifyTriggerEnter(*sheep[0]->GetComponent<engine::BoxCollider>());
  EXPECT_EQ(engine::Time::GetTimeScale(), 0.0f);
  EXPECT_TRUE(screen->_tutorialObj->IsActiveSelf());
  // Another sheep than the one at the spot is watched, to show that the whole game stops. The
  // positions must match exactly, since no game time passes.
  const Vec3 frozen = sheep[1]->GetTransform().GetPosition();
  Frames(30);
  EXPECT_EQ(sheep[1]->GetTransform().GetPosition(), frozen) << "sheep stand still while the screen is up";

  // The click completes the tutorial, restores the time scale and hides the screen within the
  // call, before another frame runs.
  ASSERT_TRUE(screen->_drawButton->Click());
  EXPECT_TRUE(tutorial->IsDone());
  EXPECT_EQ(engine::Time::GetTimeScale(), 1.0f);
  EXPECT_FALSE(screen->GetSceneObject().IsActiveSelf());
  Frames(30);
  EXPECT_NE(sheep[1]->GetTransform().GetPosition(), frozen) << "the run goes on";

  // Loaded again, the done tutorial's screen takes itself away at once.
  levels->InitLevel();
  Frames(3);
  // The same trigger as before must now leave time running, because the tutorial is already done.
  Spot().NotifyTriggerEnter(*sheep[0]->GetComponent<engine::BoxCollider>());
  EXPECT_EQ(engine::Time::GetTimeScale(), 1.0f);
  // A screen may be gone from the canvas or still there but inactive; both count as taken away.
  for (engine::Transform* child : canvasTransform->GetChildren())
    EXPECT_FALSE(child->GetSceneObject().IsActiveSelf()) << child->GetSceneObject().GetName();
}

}  // namespace
}  // namespace sheep_test
