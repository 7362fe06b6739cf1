// The herding scene: a long meadow between hedges, the flock in its pen, the
// herding camera rig, the HUD and the three screens. The level itself comes from
// the level list and is loaded under "Level".
#include "scenes/SheepHerding.h"

#include <string>
#include <vector>

#include "engine/animation/AnimationController.h"
#include "engine/assets/AssetStore.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMeshSystem.h"
#include "engine/navigation/NavSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Camera.h"
#include "engine/render/ContactShadow.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/DollyCart.h"
#include "engine/rig/DollyPath.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/scene/App.h"
#include "engine/scene/Scene.h"
#include "engine/scenefile/SceneFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/core/FXManager.h"
#include "game/core/Tags.h"
#include "game/core/TemplatePaths.h"
#include "game/modes/sheep/AnimalController.h"
#include "game/modes/sheep/AnimalStacker.h"
#include "game/modes/sheep/AnimalUnit.h"
#include "game/modes/sheep/AnimalUnitManager.h"
#include "game/modes/sheep/CameraControl.h"
#include "game/modes/sheep/CountBobbleTrigger.h"
#include "game/modes/sheep/DrawFence.h"
#include "game/modes/sheep/EndScreenUI.h"
#include "game/modes/sheep/GameCurrency.h"
#include "game/modes/sheep/GameUIManager.h"
#include "game/modes/sheep/LevelManager.h"
#include "game/modes/sheep/TutorialManager.h"
#include "game/wallet/BasePanelUI.h"
#include "game/wallet/Currency.h"
#include "game/wallet/CurrencyDB.h"
#include "game/wallet/CurrencyIds.h"
#include "game/wallet/CurrencyManager.h"
#include "game/wallet/WoodPanelUI.h"
#include "scenes/ModeHud.h"
#include "scenes/SceneTypes.h"
#include "scenes/Scenes.h"
#include "scenes/SheepHerdingParts.h"
#include "scenes/look/HopGait.h"
#include "scenes/sheep/SheepCameraFit.h"
#include "scenes/sheep/SheepHud.h"
#include "scenes/sheep/SheepSave.h"
#include "scenes/sheep/SheepSceneState.h"

namespace islehaul {
namespace {
using namespace sheep;
using engine::Color;
using engine::PrimitiveType;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

using parts::Root;

// The meadow between its hedges and its walkable part: a scene file.
constexpr const char* kMeadow = "Scenes/SheepHerding/Meadow";

// One sheep (a template file): wool, face, ears and legs; the wool's colour shows
// hits and rewards. Its clips are mapped here, as clips are not fields.
constexpr const char* kSheep = "Sheep/Sheep";

SceneObject* BuildSheep(SceneObject& group, int index, const Vec3& position) {
  SceneObject* sheep = PlaceTemplate(group, kSheep, "Sheep" + std::to_string(index), position);
  SceneObject* model = sheep ? FindChild(*sheep, "Model") : nullptr;
  auto* anim = sheep ? sheep->GetComponent<engine::AnimationController>() : nullptr;
  if (!model || !anim) return nullptr;
  // The body sways and squashes with the animation; the sheep itself (agent, box) stays square.
  anim->SetPoseTarget(&model->GetTransform());
  anim->MapState("SheepBob", engine::PoseClip::Of(engine::PoseKind::Bounce, 0.35f));
  anim->MapState("SheepShrink", engine::PoseClip::Of(engine::PoseKind::Squash, 0.3f));
  anim->MapState("Ejected", engine::PoseClip::Of(engine::PoseKind::Shake, 0.4f));
  anim->MapTrigger("Idle", "SheepIdle");
  anim->MapTrigger("Resting", "SheepRest");
  anim->MapTrigger("Eating", "SheepEat");
  anim->MapState("SheepIdle", engine::PoseClip::Of(engine::PoseKind::Squash, 0.6f));
  anim->MapState("SheepRest", engine::PoseClip::Of(engine::PoseKind::Bounce, 0.6f));
  anim->MapState("SheepEat", engine::PoseClip::Of(engine::PoseKind::Shake, 0.8f));
  return sheep;
}

SceneObject& BuildFlock(engine::Scene& scene) {
  SceneObject& group = Root(scene, "SheepGroup");
  group.SetTag(tags::SheepGroup);
  for (int i = 0; i < kSheepInPen; ++i) {
    const float x = -3.6f + 1.8f * static_cast<float>(i % 5);
    const float z = 5.6f - 1.8f * static_cast<float>(i / 5) + 0.3f * static_cast<float>(i % 2);
    BuildSheep(group, i, Vec3(x, 0.0f, z));
  }
  return group;
}

// The finish, placed behind the target by the camera director: a barn and a stack
// of proud sheep (a scene file); their walk is mapped here, as clips are not fields.
constexpr const char* kEndGroup = "Scenes/SheepHerding/EndGroup";

SceneObject* BuildEndGroup(engine::Scene& scene) {
  const std::vector<SceneObject*> made = engine::SceneFile::LoadObjects(kEndGroup, &scene);
  if (made.empty()) return nullptr;  // the loader said why
  SceneObject& end = *made.front();
  SceneObject* stack = FindChild(end, "Stack");
  if (auto* stacker = stack ? stack->GetComponent<AnimalStacker>() : nullptr)
    for (const auto& animal : stacker->_stack)
      if (animal && animal->_anim) animal->_anim->MapState("Idle", engine::PoseClip::Of(engine::PoseKind::Walk, 0.8f));
  return &end;
}

// The camera and its rig (a scene file): the idle and end cameras swing on their
// carts, the follow and reward cameras are placed by the director. What the file
// cannot name (the flock, the end scenery) is handed over here.
constexpr const char* kCameras = "Scenes/SheepHerding/Cameras";

bool BuildCameras(engine::Scene& scene, SceneObject& flock, SceneObject& endGroup) {
  const std::vector<SceneObject*> made = engine::SceneFile::LoadObjects(kCameras, &scene);
  if (made.empty()) return false;  // the loader said why
  auto* director = made.front()->GetComponent<CameraControl>();
  SceneObject* endLook = FindChild(endGroup, "Look");
  if (!director || !director->_end_VC || !endLook) return false;
  director->_end_VC->SetLookAt(&endLook->GetTransform());
  director->_endGroup = &endGroup;
  director->targetGroup = &flock.GetTransform();
  return true;
}

// --- UI -----------------------------------------------------------------------

using parts::Rect;

constexpr float kPanelWidth = 188.0f;  // room for a purse of six digits
constexpr float kPanelHeight = 64.0f;
constexpr float kTitleWidth = 220.0f;
constexpr float kRestartWidth = 150.0f;

// The label fills its parent, so the parent alone decides where the text goes and how much room it
// has. To place a line of text, give it a Rect of its own and pass that as the parent.
engine::TextLabel& Text(engine::Transform& parent, std::string name, std::string text, float size, const Color& color) {
  engine::UiRect& r = engine::UiRect::CreateObject(std::move(name), parent);
  r.Stretch();
  auto& label = r.GetSceneObject().AddComponent<engine::TextLabel>(std::move(text), size);
  label.SetColor(color);
  return label;
}

engine::Button& ButtonAt(engine::Transform& parent, std::string name, std::string caption, Vec2 anchor, Vec2 position,
                         Vec2 size, const Color& color, float fontSize) {
  engine::UiRect& r = Rect(parent, std::move(name), anchor, Vec2(0.5f), position, size);
  r.GetSceneObject().AddComponent<engine::Image>("rounded").SetColor(color);
  auto& button = r.GetSceneObject().AddComponent<engine::Button>();
  Text(r.GetTransform(), "Caption", std::move(caption), fontSize, engine::colors::kWhite);
  return button;
}

template <class T>
T& Panel(engine::Transform& canvas, std::string name, Vec2 anchor, Vec2 position, const std::string& icon,
         engine::TextLabel*& labelOut) {
  engine::UiRect& r = Rect(canvas, std::move(name), anchor, Vec2(0.5f), position, Vec2(kPanelWidth, kPanelHeight));
  r.GetSceneObject().AddComponent<engine::Image>("rounded").SetColor(Color(0.1f, 0.15f, 0.1f, 0.8f));
  engine::UiRect& iconRect =
      Rect(r.GetTransform(), "Icon", Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f), Vec2(8.0f, 0.0f), Vec2(44.0f, 44.0f));
  iconRect.GetSceneObject().AddComponent<engine::Image>(icon).SetPreserveAspect(true);
  engine::UiRect& textRect = Rect(r.GetTransform(), "Amount", Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f), Vec2(66.0f, 0.0f),
                                  Vec2(kPanelWidth - 76.0f, 56.0f));
  auto& label = textRect.GetSceneObject().AddComponent<engine::TextLabel>("{0}", 34.0f);
  label.SetAlignment(engine::TextLabel::Alignment::MiddleLeft);
  label.SetColor(engine::colors::kWhite);
  labelOut = &label;
  return r.GetSceneObject().AddComponent<T>();
}

// A card in the middle of the screen, solid: nothing of the world shows through it.
engine::UiRect& Screen(engine::Transform& canvas, std::string name, Vec2 size) {
  engine::UiRect& r = Rect(canvas, std::move(name), Vec2(0.5f), Vec2(0.5f), Vec2(0.0f), size);
  r.SetRole(engine::UiRole::Panel);
  r.GetSceneObject().AddComponent<engine::Image>("rounded").SetColor(Color(1.0f, 0.98f, 0.92f, 1.0f));
  return r;
}

// Gives null when there is no currency database, and otherwise passes on the result of the lookup.
// The panels take the pointer as it is, so the database has to be up before this scene is built
// for them to have a currency to show.
Currency* FindCurrency(std::string_view id) {
  const CurrencyDB* db = CurrencyDB::Instance();
  return db ? db->GetCurrencyByID(id) : nullptr;
}

}  // namespace

void BuildSheepHerding(engine::Scene& scene) {
  RegisterSheepTemplates();
  RegisterSceneFileTypes();
  engine::NavMeshSettings nav;
  nav.maxAgents = 512;
  engine::App::Current().System<engine::NavMeshSystem>().SetSettings(nav);

  // The ground, its stripes, hedges and trees, and the walkable meadow.
  if (engine::SceneFile::LoadObjects(kMeadow, &scene).empty()) return;  // the loader said why
  SceneObject& flock = BuildFlock(scene);
  SceneObject& levelGroup = Root(scene, "Level");
  SceneObject* endGroup = BuildEndGroup(scene);
  if (!endGroup) return;
  if (!BuildCameras(scene, flock, *endGroup)) return;

  // --- HUD and screens ---
  SceneObject& canvasObject = Root(scene, "Canvas");
  canvasObject.AddComponent<engine::Canvas>();
  canvasObject.AddComponent<ModeHud>();
  engine::Transform& canvas = canvasObject.GetTransform();
  engine::TextLabel* woodText = nullptr;
  engine::TextLabel* goldText = nullptr;
  auto& woodPanel = Panel<WoodPanelUI>(canvas, "WoodPanel", Vec2(0.0f, 1.0f), Vec2(0.0f), "wood", woodText);
  woodPanel._currency = FindCurrency(currency_ids::Wood);
  woodPanel._uiTextTMP = woodText;
  auto& goldPanel = Panel<BasePanelUI>(canvas, "GoldPanel", Vec2(1.0f, 1.0f), Vec2(0.0f), "coin", goldText);
  goldPanel._currency = FindCurrency(currency_ids::Coin);
  goldPanel._uiTextTMP = goldText;
  // The level, bottom left while the flock runs (the start strip and the end screen
  // say it themselves): the far end of the meadow, with the gate's count, shows at
  // the top of the view.
  engine::UiRect& levelRect = Rect(canvas, "LevelLabel", Vec2(0.0f, 0.0f), Vec2(0.0f, 0.0f), Vec2(ModeHud::kMargin),
                                   Vec2(kTitleWidth, kPanelHeight));
  auto& levelPlate = levelRect.GetSceneObject().AddComponent<engine::Image>("rounded");
  levelPlate.SetColor(Color(0.1f, 0.15f, 0.1f, 0.8f));
  levelPlate.SetRaycastTarget(false);  // a fence may be drawn from under it
  auto& levelLabel = Text(levelRect.GetTransform(), "Text", "Level {0}", 36.0f, engine::colors::kWhite);
  levelLabel.SetRaycastTarget(false);
  auto& restart = ButtonAt(canvas, "RestartButton", "Restart", Vec2(1.0f, 1.0f), Vec2(0.0f),
                           Vec2(kRestartWidth, ModeHud::kFinger), Color::FromHex(0x8D6E63), 30.0f);
  engine::UiRect& restartRect = engine::UiRect::Of(restart.GetSceneObject());
  restartRect.SetHiddenUnderPanels(true);  // the end, fail and tutorial screens have their own way on
  restartRect.SetPivot(Vec2(1.0f, 1.0f));
  restartRect.SetAnchoredPosition(Vec2(-ModeHud::kMargin, -ModeHud::kMargin));
  // The row at the top, from the menu's corner: wood on the left, the coins beside
  // Restart in the top-right corner.
  engine::UiRect& woodRect = engine::UiRect::Of(woodPanel.GetSceneObject());
  engine::UiRect& goldRect = engine::UiRect::Of(goldPanel.GetSceneObject());
  woodRect.SetPivot(Vec2(0.0f, 1.0f));
  woodRect.SetAnchoredPosition(Vec2(ModeHud::kFreeCorner + ModeHud::kMargin, -ModeHud::kMargin));
  goldRect.SetPivot(Vec2(1.0f, 1.0f));
  goldRect.SetAnchoredPosition(Vec2(-2.0f * ModeHud::kMargin - kRestartWidth, -ModeHud::kMargin));

  // A low strip, so the flock in its pen stays in sight above it: the level and
  // what to do on the left, Start on the right.
  engine::UiRect& start =
      Rect(canvas, "StartScreen", Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, 16.0f), Vec2(640.0f, 124.0f));
  start.SetHiddenUnderPanels(true);  // a tutorial or a screen on top has the say
  start.GetSceneObject().AddComponent<engine::Image>("rounded").SetColor(Color(1.0f, 0.98f, 0.92f, 0.95f));
  engine::UiRect& startTitleRect =
      Rect(start.GetTransform(), "Title", Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f), Vec2(30.0f, -8.0f), Vec2(370.0f, 46.0f));
  auto& startTitle = startTitleRect.GetSceneObject().AddComponent<engine::TextLabel>("Level {0}", 36.0f);
  startTitle.SetColor(Color::FromHex(0x3B2A1A));
  startTitle.SetAlignment(engine::TextLabel::Alignment::MiddleLeft);
  engine::UiRect& hintRect =
      Rect(start.GetTransform(), "Hint", Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f), Vec2(30.0f, -56.0f), Vec2(370.0f, 60.0f));
  auto& startHint =
      hintRect.GetSceneObject().AddComponent<engine::TextLabel>("Draw fences on the grass to lead the flock", 24.0f);
  startHint.SetColor(Color::FromHex(0x5D4632));
  startHint.SetAlignment(engine::TextLabel::Alignment::MiddleLeft);
  auto& startButton = ButtonAt(start.GetTransform(), "StartButton", "Start", Vec2(1.0f, 0.5f), Vec2(-130.0f, 0.0f),
                               Vec2(220.0f, ModeHud::kFinger), Color::FromHex(0x388E3C), 40.0f);

  // Behind the end and fail screens, over the world: a shade. The screens are panels:
  // while one is up it takes every press outside it (no fence is drawn, nothing
  // behind is pressed).
  engine::UiRect& shade = engine::UiRect::CreateObject("ScreenShade", canvas);
  shade.Stretch();
  shade.SetRole(engine::UiRole::Backdrop);
  shade.GetSceneObject().AddComponent<engine::Image>().SetColor(Color(0.05f, 0.1f, 0.05f, 0.45f));
  shade.GetSceneObject().SetActive(false);

  engine::UiRect& endScreen = Screen(canvas, "EndScreen", Vec2(560.0f, 400.0f));
  auto& levelLine = Text(Rect(endScreen.GetTransform(), "LevelLine", Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f),
                              Vec2(0.0f, -20.0f), Vec2(520.0f, 64.0f))
                             .GetTransform(),
                         "Text", "Level {0} complete!", 44.0f, Color::FromHex(0x2E7D32));
  auto& savedLine = Text(Rect(endScreen.GetTransform(), "SavedLine", Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f),
                              Vec2(0.0f, -100.0f), Vec2(520.0f, 50.0f))
                             .GetTransform(),
                         "Text", "Sheep saved: {0}", 34.0f, Color::FromHex(0x3B2A1A));
  auto& goldLine = Text(Rect(endScreen.GetTransform(), "GoldLine", Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f),
                             Vec2(0.0f, -160.0f), Vec2(520.0f, 50.0f))
                            .GetTransform(),
                        "Text", "Gold: +{0}", 34.0f, Color::FromHex(0xB8860B));
  auto& nextButton = ButtonAt(endScreen.GetTransform(), "NextButton", "Next level", Vec2(0.5f, 0.0f), Vec2(0.0f, 80.0f),
                              Vec2(300.0f, ModeHud::kFinger), Color::FromHex(0x388E3C), 38.0f);
  auto& endUi = endScreen.GetSceneObject().AddComponent<EndScreenUI>();
  endUi._levelCompleteTmp = &levelLine;
  endUi._saveAmountTmp = &savedLine;
  endUi._goldAmountTmp = &goldLine;
  endScreen.GetSceneObject().SetActive(false);  // shown when the level is won; showing it pays the gold

  engine::UiRect& failScreen = Screen(canvas, "FailScreen", Vec2(560.0f, 320.0f));
  Text(Rect(failScreen.GetTransform(), "Title", Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, -30.0f),
            Vec2(520.0f, 64.0f))
           .GetTransform(),
       "Text", "The flock is lost!", 44.0f, Color::FromHex(0xC62828));
  Text(Rect(failScreen.GetTransform(), "Hint", Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, -100.0f),
            Vec2(520.0f, 64.0f))
           .GetTransform(),
       "Text", "Fence them away from the red traps and wolves", 24.0f, Color::FromHex(0x5D4632));
  auto& retryButton = ButtonAt(failScreen.GetTransform(), "RestartButton", "Try again", Vec2(0.5f, 0.0f),
                               Vec2(0.0f, 80.0f), Vec2(300.0f, ModeHud::kFinger), Color::FromHex(0xE05555), 38.0f);
  failScreen.GetSceneObject().SetActive(false);

  auto& screens = canvasObject.AddComponent<SheepHud>();
  screens.shade = &shade.GetSceneObject();
  screens.endScreen = &endScreen.GetSceneObject();
  screens.failScreen = &failScreen.GetSceneObject();
  screens.startScreen = &start.GetSceneObject();
  screens.title = &levelRect.GetSceneObject();

  engine::UiRect& tutorialCanvas = engine::UiRect::CreateObject("Tutorials", canvas);
  tutorialCanvas.Stretch();

  // --- the mode's services ---
  SceneObject& systems = Root(scene, "HerdingSystems");
  auto& levels = systems.AddComponent<LevelManager>();
  levels.levelGroupTransform = &levelGroup.GetTransform();
  levels._sheepGroup = &flock;
  levels.sheepAmount = 18;
  auto& units = systems.AddComponent<AnimalUnitManager>();
  units._animalUnitGroup = &flock.GetTransform();
  units.endScreen = &endScreen.GetSceneObject();
  units.nextbutton = &nextButton;
  auto& ui = systems.AddComponent<GameUIManager>();
  ui._startScreenUI = &start.GetSceneObject();
  ui._endScreenUI = &endScreen.GetSceneObject();
  ui._failScreenUI = &failScreen.GetSceneObject();
  systems.AddComponent<Fenceway::GameTutorial::TutorialManager>()._tutorialCanvasTransform =
      &tutorialCanvas.GetTransform();
  auto& fx = systems.AddComponent<FXManager>();
  fx.datas.spawnGood = engine::AssetStore::LoadTemplate(template_paths::SheepSpawnGood);
  systems.AddComponent<CurrencyManager>()._goldPanel = &goldPanel;
  auto& currency = systems.AddComponent<GameCurrency>();
  currency._initWoodAmount = 90;
  currency.woodPanel = &woodPanel;
  currency.goldPanel = &goldPanel;
  auto& fence = systems.AddComponent<DrawFence>();
  fence._camera = scene.FindByPath("Main Camera")->GetComponent<engine::Camera>();
  fence.fencePrefab = engine::AssetStore::LoadTemplate(template_paths::SheepFencePiece);
  fence._woodPanel = &woodPanel;
  auto& state = systems.AddComponent<SheepSceneState>();
  state.currency = &currency;
  state.levelLabel = &levelLabel;
  state.startTitle = &startTitle;
  // Its level is read before the level is made (when the scene starts).
  systems.AddComponent<SheepSave>();

  SceneObject& bubbles = Root(scene, "CountBubbles");
  auto& bubbleTrigger = bubbles.AddComponent<CountBobbleTrigger>();
  if (SceneObject* t = engine::AssetStore::LoadTemplate(template_paths::SheepCountBobble)) {
    // A quick pop: the count reads at once over the sheep it follows. (Clips are
    // not fields: mapped on the template, which every bubble is copied from.)
    if (auto* anim = t->GetComponent<engine::AnimationController>()) {
      anim->MapState("Show", engine::PoseClip::Of(engine::PoseKind::Pop, 0.12f));
      anim->MapState("Hide", engine::PoseClip::Of(engine::PoseKind::Shrink, 0.12f));
    }
    bubbleTrigger._countBobblePrefab = t->GetComponent<CountBobble>();
  }
  // One bubble, taken over by each sheep that comes in: a running count over the
  // latest one, where a bubble per sheep would pile into a blob at the pasture.
  bubbleTrigger._poolSize = 1;

  // --- buttons ---
  startButton.onClick.Add(&startButton, std::function<void()>([] {
    if (auto* u = AnimalUnitManager::Instance()) u->StartRun();
    if (auto* g = GameUIManager::Instance()) g->HideStartScreen();
  }));
  nextButton.onClick.Add(&nextButton, std::function<void()>([] {
    if (auto* l = LevelManager::Instance()) l->OnNextLevel();
  }));
  const auto restartLevel = [] {
    if (auto* l = LevelManager::Instance()) l->RestartLevel();
  };
  retryButton.onClick.Add(&retryButton, std::function<void()>(restartLevel));
  restart.onClick.Add(&restart, std::function<void()>(restartLevel));
}

}  // namespace islehaul
