// The truck scene's HUD: coins with the shop mark, the load gauge, the tool level,
// the upgrade shop, the new-truck task, the tutorial's hints and volumes, the coin
// burst, the development coin button and the joystick.
//
// The canvas keeps 720 units across its shorter side in every window shape, so one
// unit is the same size on any phone (a 68 mm wide phone: 10.6 units a millimetre;
// a finger's 9 mm is 96 units). Where things stand:
//   top left     coins, the tool level under them, the new-truck task under that
//   top centre   the load gauge, the full sign under it
//   top right    kept free (a menu button of the whole game goes there: 148 units)
//   bottom left  the tutorial's hint; the development coin button at mid height
//   bottom right SHOP, with the prompt by the broken truck above it
// The middle stays clear: the camera holds the truck there. The shop and the task
// open as panels between the top bar and the bottom edge; while one is open the
// buttons and hints it makes pointless are hidden and it takes every press.
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/Scene.h"
#include "engine/scenefile/SceneFile.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/bootstrap/Debugger.h"
#include "game/core/BaseButton.h"
#include "game/core/HitDetector.h"
#include "game/progression/GoldPanelUI.h"
#include "game/progression/TruckTutorial.h"
#include "game/progression/UnlockTruck.h"
#include "game/progression/UnlockTruckItem.h"
#include "game/progression/UpgradeShopManager.h"
#include "game/progression/UpgradeShopUI.h"
#include "game/truck/BrokenTruckDetector.h"
#include "game/truck/FactoryBox.h"
#include "game/truck/Truck.h"
#include "game/truck/WoodCapacityUI.h"
#include "game/truck/WoodCollectorSpawner.h"
#include "game/ui/UI_Coin_Fly_Effect.h"
#include "game/wallet/CurrencyManager.h"
#include "scenes/SceneTypes.h"
#include "scenes/truck/TruckBits.h"
#include "scenes/truck/TruckParts.h"
#include "scenes/truck/TruckScene.h"

namespace islehaul::truck {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::TextLabel;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;

// The HUD's standing read-outs along the top.
constexpr const char* kTruckTopBar = "Scenes/WoodCollect/TopBar";
// The upgrade shop: its button and its panel.
constexpr const char* kTruckShop = "Scenes/WoodCollect/Shop";

// Anchors are fractions of the parent's size, with x running right and y running up, so offsets
// from a top anchor are negative to go down.
const Vec2 kTopLeft(0.0f, 1.0f), kTop(0.5f, 1.0f), kTopRight(1.0f, 1.0f);
const Vec2 kCentre(0.5f, 0.5f), kBottom(0.5f, 0.0f), kBottomRight(1.0f, 0.0f), kLeft(0.0f, 0.5f);

// A rounded panel (not a touch target) placed by its pivot.
engine::UiRect& PanelRect(Transform& parent, std::string name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size,
                          const Color& color = kPanel) {
  // The pivot is the point of the panel that lands on anchor plus pos. With the top left for both
  // and pos (16, -16), the panel's top left corner sits 16 units in from the left and 16 below the
  // top.
  engine::UiRect& r = Rect(parent, std::move(name), anchor, pivot, pos, size);
  auto& bg = r.GetSceneObject().AddComponent<engine::Image>("rounded");
  bg.SetColor(color);
  // Keeps the backdrop from taking presses, so one on a bare part of a HUD panel can still reach
  // the joystick behind it.
  bg.SetRaycastTarget(false);
  return r;
}

// Only the text is aligned left. The box is placed as in Text, so a longer box also needs its pos
// moved to keep the left edge where it was.
TextLabel& LeftText(Transform& parent, std::string name, std::string text, float size, Vec2 anchor, Vec2 pos, Vec2 box,
                    const Color& color = engine::colors::kWhite) {
  TextLabel& t = Text(parent, std::move(name), std::move(text), size, anchor, pos, box, color);
  t.SetAlignment(TextLabel::Alignment::MiddleLeft);
  return t;
}

// --- the panels: the shop and the new-truck task ---

// A panel's card, between the top bar and the bottom edge of a landscape window.
constexpr float kCardWidth = 600.0f;
const Vec2 kCardAt(0.0f, -44.0f);
const Color kCardColor(0.16f, 0.2f, 0.28f, 0.97f);
const Vec2 kRowSize(560.0f, 100.0f);
const Vec2 kRowButton(184.0f, 96.0f);  // a finger's width and more

engine::UiRect& Card(Transform& canvas, std::string name, float height) {
  engine::UiRect& card =
      PanelRect(canvas, std::move(name), kCentre, Vec2(0.5f), kCardAt, Vec2(kCardWidth, height), kCardColor);
  card.SetRole(engine::UiRole::Panel);
  return card;
}

// The card's title and its close button, in a header a finger's height tall.
BaseButton& CardHeader(Transform& card, const char* title) {
  Text(card, "Title", title, 36.0f, kTop, Vec2(-50.0f, -58.0f), Vec2(420.0f, 52.0f));
  return ButtonWith(card, "CloseButton", "\u2715", 40.0f, kTopRight, Vec2(-58.0f, -58.0f), Vec2(100.0f, 100.0f),
                    Color::FromHex(0xE05555));
}

// The shop's rows in the file, in display and save order, and what each upgrades.
struct ShopRowType {
  const char* path;
  Truck::TruckAttributeType type;
};
const ShopRowType kShopRows[4] = {
    {"ShopPanel/SpeedRow", Truck::TruckAttributeType::MoveSpeed},
    {"ShopPanel/CapacityRow", Truck::TruckAttributeType::Capacity},
    {"ShopPanel/WorkersRow", Truck::TruckAttributeType::Worker},
    {"ShopPanel/ToolRow", Truck::TruckAttributeType::Tool},
};

template <class T>
T* Find(SceneObject& from, std::string_view path) {
  SceneObject* o = FindChild(from, path);
  return o ? o->GetComponent<T>() : nullptr;
}

// The SHOP button and the panel with its rows are Shop.json; the manager wires them to the truck.
UpgradeShopManager& UpgradeShop(engine::Scene& scene, SceneObject& canvas, Truck* truck, HudParts& out) {
  engine::SceneFile::LoadUnder(kTruckShop, canvas);
  SceneObject& managerObj = Root(scene, "UpgradeShop");
  auto& shop = managerObj.AddComponent<UpgradeShopManager>();
  shop._openButton = Find<BaseButton>(canvas, "ShopButton");
  shop._closeButton = Find<BaseButton>(canvas, "ShopPanel/CloseButton");
  shop._upgradeShopObj = FindChild(canvas, "ShopPanel");
  shop._truck = truck;
  for (int k = 0; k < 4; ++k) {
    UpgradeShopUI* row = Find<UpgradeShopUI>(canvas, kShopRows[k].path);
    out.rows[k] = row;
    if (row) shop._upgradeShopItems.push_back({row, kShopRows[k].type});
  }
  return shop;
}

UnlockTruck& UnlockTask(engine::Scene& scene, Transform& canvas, SceneObject& brokenTruck) {
  // The HUD widget: progress while the task runs; a tap opens the panel.
  engine::UiRect& widget =
      Rect(canvas, "TaskWidget", kTopLeft, Vec2(0.0f, 1.0f), Vec2(16.0f, -160.0f), Vec2(190.0f, 96.0f));
  widget.SetHiddenUnderPanels(true);
  widget.GetSceneObject().AddComponent<engine::Image>("rounded").SetColor(kPanel);
  BaseButton& widgetButton = widget.GetSceneObject().AddComponent<BaseButton>();
  LeftText(widget.GetTransform(), "Title", "New truck", 26.0f, kTopLeft, Vec2(95.0f, -26.0f), Vec2(170.0f, 34.0f),
           kGold);
  TextLabel& widgetText = LeftText(widget.GetTransform(), "Progress", "{0:.0f}% done", 26.0f, kTopLeft,
                                   Vec2(95.0f, -66.0f), Vec2(170.0f, 34.0f));
  widget.GetSceneObject().SetActive(false);

  // Shown while the truck stands by the broken truck: the way into the task. It
  // stands over SHOP, clear of the middle where the truck is.
  BaseButton& prompt = ButtonWith(canvas, "FixTruckButton", "Fix the truck", 30.0f, kBottomRight, Vec2(-136.0f, 196.0f),
                                  Vec2(240.0f, 100.0f), Color::FromHex(0xCC6A14));
  engine::UiRect::Of(prompt.GetSceneObject()).SetHiddenUnderPanels(true);
  prompt.GetSceneObject().SetActive(false);
  auto* detector = brokenTruck.GetComponent<BrokenTruckDetector>();
  if (detector) detector->unlockTruckUIObject = &prompt.GetSceneObject();

  engine::UiRect& panel = Card(canvas, "TaskPanel", 556.0f);
  BaseButton& close = CardHeader(panel.GetTransform(), "Fix the new truck");
  engine::Image& track = Picture(panel.GetTransform(), "Track", "rounded", kTop, Vec2(-60.0f, -134.0f),
                                 Vec2(400.0f, 34.0f), Color(0.0f, 0.0f, 0.0f, 0.5f));
  engine::Image& fill =
      Picture(track.GetTransform(), "Fill", "rounded", kCentre, Vec2(0.0f), Vec2(390.0f, 24.0f), kGreenButton);
  fill.SetFillMethod(engine::FillMethod::Horizontal);
  fill.SetFillAmount(0.0f);
  TextLabel& progress =
      LeftText(panel.GetTransform(), "Progress", "{0:.0f}%", 28.0f, kTop, Vec2(210.0f, -134.0f), Vec2(110.0f, 40.0f));
  Text(panel.GetTransform(), "Hint", "Bring loads here and deliver them", 22.0f, kTop, Vec2(0.0f, -178.0f),
       Vec2(540.0f, 32.0f), Color(1, 1, 1, 0.8f));

  SceneObject& managerObj = Root(scene, "UnlockTask");
  auto& task = managerObj.AddComponent<UnlockTruck>();
  task._openButton = &prompt;
  task._closeButton = &close;
  task._upgradeShopObj = &panel.GetSceneObject();
  task._capacityFillBarImage = &fill;
  task._progressText = &progress;
  task._taskProgressText = &widgetText;
  task._taskUIObj = &widget.GetSceneObject();
  for (int k = 0; k < 3; ++k) {
    engine::UiRect& row = PanelRect(panel.GetTransform(), "Row" + std::to_string(k), kTop, Vec2(0.5f, 1.0f),
                                    Vec2(0.0f, -206.0f - 112.0f * k), kRowSize, kPanelLight);
    engine::Image& icon = Picture(row.GetTransform(), "Icon", "wood", kLeft, Vec2(46.0f, 0.0f), Vec2(60.0f));
    TextLabel& amount =
        LeftText(row.GetTransform(), "Amount", "{0}/{1}", 34.0f, kLeft, Vec2(190.0f, 0.0f), Vec2(190.0f, 56.0f), kInk);
    BaseButton& deliver = ButtonWith(row.GetTransform(), "DeliverButton", "Deliver", 30.0f, Vec2(1.0f, 0.5f),
                                     Vec2(-98.0f, 0.0f), kRowButton, kGreenButton);
    engine::Image& done =
        Picture(row.GetTransform(), "Done", "tick", Vec2(1.0f, 0.5f), Vec2(-98.0f, 0.0f), Vec2(72.0f));
    done.GetSceneObject().SetActive(false);
    // A closed row is covered, with its button hidden.
    engine::UiRect& overlay = Rect(row.GetTransform(), "Locked", kCentre, Vec2(0.5f), Vec2(0.0f), kRowSize);
    overlay.GetSceneObject().AddComponent<engine::Image>("rounded").SetColor(Color(0.1f, 0.1f, 0.12f, 0.72f));
    Picture(overlay.GetTransform(), "Lock", "lock", kCentre, Vec2(0.0f), Vec2(56.0f));
    auto& item = row.GetSceneObject().AddComponent<UnlockTruckItem>();
    item._deliverButton = &deliver;
    item._deliverButtonObj = &deliver.GetSceneObject();
    item._doneIconObj = &done.GetSceneObject();
    item._deliveredAmountTMP = &amount;
    item._iconImage = &icon;
    item._lockedOverlayObj = &overlay.GetSceneObject();
    task._unlockCostItems.emplace_back(&item);
  }
  // The widget opens the panel too, once the task is under way.
  widgetButton.onClick.Add(&widgetButton, std::function<void()>([] {
    if (UnlockTruck* u = UnlockTruck::Instance()) u->OpenUnlockUI();
  }));
  return task;
}

// --- the tutorial: a hint on the HUD, an arrow over the place, a volume there ---

// Bottom left, clear of SHOP and of the middle where the truck is; two lines in a
// window of any shape (the narrowest canvas is 720 units across).
SceneObject& Banner(Transform& canvas, std::string name, std::string text) {
  engine::UiRect& r = PanelRect(canvas, std::move(name), Vec2(0.0f, 0.0f), Vec2(0.0f, 0.0f), Vec2(16.0f, 16.0f),
                                Vec2(500.0f, 100.0f), Color(0.1f, 0.14f, 0.2f, 0.88f));
  r.SetHiddenUnderPanels(true);
  Text(r.GetTransform(), "Text", std::move(text), 26.0f, kCentre, Vec2(0.0f), Vec2(476.0f, 88.0f), kPanelLight);
  return r.GetSceneObject();
}

HitDetector& StepVolume(engine::Scene& scene, std::string name, const Vec3& at, const Vec3& boxSize,
                        float arrowHeight) {
  SceneObject& o = Root(scene, std::move(name), at);
  if (boxSize.y > 0.0f) {
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.SetTrigger(true);
    box.SetSize(boxSize);
    box.SetCentre(Vec3(0.0f, boxSize.y * 0.5f, 0.0f));
  } else {
    auto& sphere = o.AddComponent<engine::SphereCollider>();
    sphere.SetTrigger(true);
    sphere.SetRadius(boxSize.x);
  }
  auto& detector = o.AddComponent<HitDetector>();
  detector._tagFilter = kPlayerTag;
  // The arrow is a world label of its own: kept readable and off the HUD, ahead of
  // price tags and signs when they meet.
  SceneObject& arrow = Empty(o, "Arrow", Vec3(0.0f, arrowHeight, 0.0f));
  auto& mark = arrow.AddComponent<engine::TextLabel3D>("", 2.4f);
  mark.SetIcon("arrow");
  mark.SetColor(kGold);
  mark.SetFacing(engine::Facing::Billboard);
  mark.SetAnchor(engine::TextAnchor::LowerCenter);
  mark.SetLayoutPriority(10);
  arrow.AddComponent<HintBob>();
  return detector;
}

TruckTutorial& Tutorial(engine::Scene& scene, Transform& canvas, const IslandParts& island) {
  SceneObject& o = Root(scene, "Tutorial");
  auto& tutorial = o.AddComponent<TruckTutorial>();
  const Vec3 tile = island.tutorialTile ? island.tutorialTile->GetTransform().GetPosition() : CellCentre(0, 2);
  struct Step {
    const char* name;
    const char* text;
    Vec3 at, size;
    float arrow;
    bool byEnter;
  };
  const Step steps[] = {
      {"FillStep", "Drive to the trees and stop.\nYour worker fills the truck.", kStartGrove, Vec3(5.0f, 0.0f, 0.0f),
       5.0f, false},
      {"SellStep", "The truck is full! Drive onto\nthe factory's yellow pad.", kFactoryDock, Vec3(2.6f, 0.0f, 0.0f),
       1.5f, true},
      {"BuyStep", "Drive onto the land for sale\nto buy it with your coins.", tile - Vec3(0.0f, 0.0f, kCell * 0.5f),
       Vec3(kCell, 3.0f, 2.5f), 1.5f, true},
  };
  for (const Step& s : steps) {
    TruckTutorial::TutorialItem item;
    item.tutObject = &Banner(canvas, std::string(s.name) + "Hint", s.text);
    item.detector = &StepVolume(scene, s.name, s.at, s.size, s.arrow);
    item.IsTriggerByEnter = s.byEnter;
    tutorial.tutorialObjs.push_back(item);
  }
  return tutorial;
}

}  // namespace

HudParts BuildHud(engine::Scene& scene, const Currencies& c, const IslandParts& island, const TruckParts& truck) {
  HudParts out;
  SceneObject& canvasObject = Root(scene, "Canvas");
  canvasObject.AddComponent<engine::Canvas>().ScaleWithShortSide(Vec2(1280.0f, 720.0f));
  out.canvas = &canvasObject;
  Transform& canvas = canvasObject.GetTransform();

  // Behind everything: a press anywhere away from the buttons steers.
  engine::Joystick& joystick = engine::Joystick::Create(canvas, 90.0f, true);
  joystick.SetDeadZone(0.1f);
  truck.spawner->_joystick = &joystick;

  // The coins, the load gauge, the tool level and the full sign: TopBar.json.
  engine::SceneFile::LoadUnder(kTruckTopBar, canvasObject);
  SceneObject* coinPanel = FindChild(canvasObject, "CoinPanel");
  SceneObject* loadGauge = FindChild(canvasObject, "LoadGauge");
  SceneObject* fullSign = FindChild(canvasObject, "FullSign");
  SceneObject* coinIconObject = FindChild(canvasObject, "CoinPanel/Icon");
  GoldPanelUI* gold = coinPanel ? coinPanel->GetComponent<GoldPanelUI>() : nullptr;
  engine::UiRect* coinIcon = coinIconObject ? coinIconObject->GetComponent<engine::UiRect>() : nullptr;
  truck.spawner->_capacityUI = loadGauge ? loadGauge->GetComponent<WoodCapacityUI>() : nullptr;
  truck.spawner->fullCapcityUI = fullSign;

  SceneObject& managers = Root(scene, "HudManagers");
  managers.AddComponent<CurrencyManager>()._goldPanel = gold;

  out.tutorial = &Tutorial(scene, canvas, island);
  // The way to the step's place while its arrow is out of sight.
  engine::Image& compassArrow = Picture(canvas, "HintCompass", "arrow", kCentre, Vec2(0.0f), Vec2(64.0f), kGold);
  engine::UiRect& compassRect = engine::UiRect::Of(compassArrow.GetSceneObject());
  compassRect.SetRole(engine::UiRole::WorldLabel);
  compassArrow.GetSceneObject().SetActive(false);
  auto& compass = managers.AddComponent<HintCompass>();
  compass.truck = &truck.object->GetTransform();
  compass.arrow = &compassRect;

  // Development builds: a button that adds coins.
  BaseButton& addCoins = ButtonWith(canvas, "AddCoinsButton", "+1000", 30.0f, kLeft, Vec2(76.0f, -40.0f),
                                    Vec2(120.0f, 100.0f), Color(0.45f, 0.32f, 0.6f, 0.9f));
  engine::UiRect::Of(addCoins.GetSceneObject()).SetHiddenUnderPanels(true);
  addCoins.GetSceneObject().SetActive(false);
  auto& debugger = managers.AddComponent<Debugger>();
  debugger._flyIconSprite = engine::sprites::Coin();
  debugger.addGoldButtonObj = &addCoins.GetSceneObject();
  addCoins.onClick.Add(&debugger, &Debugger::AddGold);

  // The panels after the standing HUD.
  UpgradeShop(scene, canvasObject, truck.truck, out);
  out.unlock = &UnlockTask(scene, canvas, *island.brokenTruck);

  // Last, so the flying coins pass over every panel.
  engine::UiRect& flyRect = engine::UiRect::CreateObject("CoinFly", canvas);
  flyRect.Stretch();
  flyRect.SetRole(engine::UiRole::Effect);
  auto& fly = flyRect.GetSceneObject().AddComponent<UI_Coin_Fly_Effect>();
  fly.endPos = coinIcon;
  fly.imageSize = Vec2(56.0f);
  return out;
}

}  // namespace islehaul::truck
