// The ant colony scene: sandy ground, the hole with its range, a first field of
// food, the camera over the hole, the HUD (food panel, the hole's panel, the two
// store buttons) and the mode's services.
#include "scenes/AntColony.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/AnimationController.h"
#include "engine/assets/AssetStore.h"
#include "engine/navigation/NavMeshSystem.h"
#include "engine/navigation/NavSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/scene/App.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/scenefile/SceneFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/core/HitDetector.h"
#include "game/core/Tags.h"
#include "game/modes/ant/AntHUD.h"
#include "game/modes/ant/AntResourceManager.h"
#include "game/modes/ant/AntWorker.h"
#include "game/modes/ant/CapacityStoreUI.h"
#include "game/modes/ant/HoleSpawner.h"
#include "game/modes/ant/HoleUI.h"
#include "game/modes/ant/WorkerStoreUI.h"
#include "game/wallet/BasePanelUI.h"
#include "game/wallet/Currency.h"
#include "game/wallet/CurrencyDB.h"
#include "game/wallet/CurrencyManager.h"
#include "scenes/ModeHud.h"
#include "scenes/SceneTypes.h"
#include "scenes/Scenes.h"
#include "scenes/ant/AntCameraFollow.h"
#include "scenes/ant/AntCardLayout.h"
#include "scenes/ant/AntColonyTuning.h"
#include "scenes/ant/AntHint.h"
#include "scenes/ant/AntSave.h"
#include "scenes/ant/AntSceneState.h"
#include "scenes/ant/AntStoreGate.h"
#include "scenes/ant/AntTemplates.h"
#include "scenes/ant/HoleBounds.h"

namespace islehaul {
namespace {
using namespace ant;
using engine::Color;
using engine::PrimitiveType;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

constexpr const char* kGroundFile = "Scenes/AntColony/Ground";
constexpr const char* kCameraFile = "Scenes/AntColony/Camera";
constexpr const char* kHoleFile = "Scenes/AntColony/Hole";

using parts::Root;

// The mode's currency must be one the currency manager can find by id.
Currency* FoodCurrency(const AntColonyTuning& tuning) {
  // The asset may be missing. A null is then returned as it is and ends up in the panels and
  // stores of the HUD, so code that uses their currency has to allow for it.
  Currency* food = engine::AssetStore::Load<Currency>(tuning.store.currency);
  CurrencyDB* db = CurrencyDB::Instance();
  if (!food || !db) return food;
  // The search compares pointers, so a second build of the scene with the same loaded asset finds
  // it in the list and adds nothing. Without this test the list would grow by one entry at each
  // visit.
  if (std::find(db->_currencys.begin(), db->_currencys.end(), food) == db->_currencys.end())
    db->_currencys.push_back(food);
  // Every visit starts with an empty store of the starting size.
  food->SetMax(tuning.store.startCapacity);
  // The size comes from the tuning while the opening amount comes from the asset's own initAmount,
  // so the two are changed in different places. Neither is set when the function has left early
  // for want of a database.
  food->SetAmount(food->initAmount);
  return food;
}

// The ground is a file (assets/Scenes/AntColony/Ground.json); the scatter on it stays
// code, drawn from the scene's random stream. Gives the ground's half size (0 when
// the file did not load).
float BuildGround(engine::Scene& scene) {
  const std::vector<SceneObject*> objects = engine::SceneFile::LoadObjects(kGroundFile, &scene);
  if (objects.empty()) return 0.0f;  // the loader said why
  SceneObject& ground = *objects.front();
  const auto* box = ground.GetComponent<engine::BoxCollider>();
  const float half = box ? 0.5f * box->GetSize().x : 0.0f;
  // Darker patches, pebbles and tufts, so that sliding over the sand shows.
  for (int i = 0; i < 260; ++i) {
    const Vec3 at(engine::Random::Range(-half + 2.0f, half - 2.0f), 0.0f,
                  engine::Random::Range(-half + 2.0f, half - 2.0f));
    const int kind = i % 4;
    if (kind == 0) {
      const float r = engine::Random::Range(2.0f, 5.0f);
      Shape(ground, "Patch", PrimitiveType::Cylinder, kDirtDark, at + Vec3(0, 0.005f, 0), Vec3(r, 0.01f, r * 0.8f),
            Vec3(0, engine::Random::Range(0.0f, 180.0f), 0));
    } else if (kind == 1 || kind == 2) {
      const float r = engine::Random::Range(0.25f, 0.6f);
      Shape(ground, "Pebble", PrimitiveType::Sphere, Color::FromHex(kind == 1 ? 0x9C958A : 0x7D766C), at,
            Vec3(r, 0.55f * r, r * 0.8f));
    } else {
      SceneObject& tuft = Empty(ground, "Tuft", at);
      for (int b = 0; b < 3; ++b)
        Shape(tuft, "Blade", PrimitiveType::Cone, Color::FromHex(0x6FA845), Vec3(0.25f * (b - 1), 0.35f, 0.1f * b),
              Vec3(0.18f, 0.7f + 0.2f * b, 0.18f), Vec3(0, 0, 15.0f * (b - 1)));
    }
  }
  return half;
}

// What the rest of the scene needs from the hole: the camera and the hint follow the object, and
// the resource manager takes the spawner. The scene owns both, so these pointers must not be
// deleted or kept longer than the scene.
struct HoleParts {
  SceneObject* object = nullptr;
  HoleSpawner* spawner = nullptr;
};

// The hole's objects and links are a file (assets/Scenes/AntColony/Hole.json); its
// sizes, speeds and the shapes drawn from them come from the tuning.
HoleParts BuildHole(engine::Scene& scene, const AntColonyTuning& tuning, engine::Joystick& joystick, float groundHalf) {
  const auto& t = tuning.hole;
  const std::vector<SceneObject*> objects = engine::SceneFile::LoadObjects(kHoleFile, &scene);
  SceneObject* loaded = objects.empty() ? nullptr : objects.front();
  SceneObject* graphicObject = loaded ? FindChild(*loaded, "Graphic") : nullptr;
  SceneObject* dirObject = loaded ? FindChild(*loaded, "DirGraphic") : nullptr;
  SceneObject* rangeObject = loaded ? FindChild(*loaded, "Range") : nullptr;
  HoleSpawner* loadedSpawner = loaded ? loaded->GetComponent<HoleSpawner>() : nullptr;
  if (!graphicObject || !dirObject || !rangeObject || !loadedSpawner) {
    engine::Log::Errorf("{}: the hole lacks its Graphic, DirGraphic, Range or HoleSpawner", kHoleFile);
    return {};
  }
  SceneObject& hole = *loaded;
  HoleSpawner& spawner = *loadedSpawner;
  hole.GetComponent<engine::SphereCollider>()->SetRadius(t.houseRadius);

  // The hole itself: a dark mouth in a ring of dug-out dirt, with a heap on one side.
  SceneObject& graphic = *graphicObject;
  const float mouth = 2.0f * (t.rimSize - 0.1f);
  Shape(graphic, "Rim", PrimitiveType::Cylinder, kRimDirt, Vec3(0, 0.05f, 0), Vec3(mouth + 1.1f, 0.1f, mouth + 1.1f));
  Shape(graphic, "Mouth", PrimitiveType::Cylinder, kHoleDark, Vec3(0, 0.11f, 0), Vec3(mouth, 0.02f, mouth));
  Shape(graphic, "Depth", PrimitiveType::Cylinder, Color::FromHex(0x2E1D12), Vec3(0, 0.115f, 0),
        Vec3(mouth * 0.75f, 0.02f, mouth * 0.75f));
  Shape(graphic, "Inner", PrimitiveType::Cylinder, Color::FromHex(0x050302), Vec3(0, 0.12f, 0),
        Vec3(mouth * 0.45f, 0.02f, mouth * 0.45f));
  for (int i = 0; i < 7; ++i) {
    const float a = engine::math::Radians(100.0f + 22.0f * static_cast<float>(i));
    const float r = 0.5f * mouth + 0.55f + 0.1f * static_cast<float>(i % 2);
    Shape(graphic, "Dug", PrimitiveType::Sphere, kRimDirt, Vec3(std::cos(a) * r, 0.12f, -std::sin(a) * r),
          Vec3(0.55f - 0.04f * static_cast<float>(i), 0.35f, 0.5f));
  }

  // The range: a faint disc, a dashed edge and an arrow along the sliding direction,
  // all of unit radius; the hole scales it to the detection range.
  SceneObject& dir = *dirObject;
  for (int i = 0; i < 36; ++i) {
    const float a = engine::math::Radians(10.0f * static_cast<float>(i));
    Shape(dir, "Edge", PrimitiveType::Box, Color(1.0f, 1.0f, 1.0f, 0.55f), Vec3(std::sin(a), 0.002f, std::cos(a)),
          Vec3(0.09f, 0.002f, 0.025f), Vec3(0.0f, 10.0f * static_cast<float>(i) + 90.0f, 0.0f));
  }
  Shape(dir, "Arrow", PrimitiveType::Cone, Color(1.0f, 1.0f, 1.0f, 0.75f), Vec3(0.0f, 0.004f, 1.1f),
        Vec3(0.09f, 0.12f, 0.004f), Vec3(90.0f, 0.0f, 0.0f));

  rangeObject->GetComponent<engine::SphereCollider>()->SetRadius(t.detectRange);

  if (SceneObject* worker = engine::AssetStore::LoadTemplate(kWorkerTemplate))
    spawner._workerPrefab = worker->GetComponent<AntWorker>();
  spawner._resourceDetectRange = t.detectRange;
  spawner._variableJoystick = &joystick;
  spawner._moveSpeed = t.moveSpeed;
  spawner._rimSize = t.rimSize;
  spawner._rotationSpeed = t.rotationSpeed;
  hole.AddComponent<HoleBounds>().halfSize = std::min(t.groundHalfSize, groundHalf - tuning.field.spawnOuter * 0.25f);
  return {&hole, &spawner};
}

// A first field of food around the hole: some within reach, more further out.
void PlaceFirstFood(engine::Scene& scene, const AntColonyTuning& tuning) {
  // Places are drawn at random and refused when too close to an earlier heap. The counter i stands
  // for places dealt with and tries for draws, so a field too crowded for the wanted count ends
  // after 2000 draws with fewer heaps instead of looping for ever.
  std::vector<Vec3> placed;
  SceneObject& group = Root(scene, "Food");
  const int count = tuning.field.minResourceCount;
  for (int i = 0, tries = 0; i < count && tries < 2000; ++tries) {
    // A third of the first heaps lie inside the range, so the ants start at once.
    const float outer = i < count / 3 ? tuning.hole.detectRange - 1.5f : tuning.field.spawnOuter - 1.0f;
    // The max keeps the range from turning round when the outer limit falls below spawnInner: with
    // an inner of 5 and an outer of 4.5 the radius is simply 5. The radius is drawn evenly, not by
    // area, so heaps lie denser towards the hole.
    const float r = engine::Random::Range(tuning.field.spawnInner, std::max(tuning.field.spawnInner, outer));
    const float a = engine::math::Radians(engine::Random::Range(0.0f, 360.0f));
    const Vec3 at(std::sin(a) * r, 0.0f, std::cos(a) * r);
    // A refused spot leaves i as it was, so the same place is drawn again and just the number of
    // tries goes up.
    if (std::any_of(placed.begin(), placed.end(),
                    [&](const Vec3& p) { return engine::math::Distance(p, at) < tuning.field.minResourceDist; }))
      continue;
    // The kinds take turns: with three kinds, i = 4 gives the second one. The list must hold at
    // least one kind, as the remainder by zero is undefined.
    const AntColonyTuning::Kind& kind = tuning.kinds[static_cast<size_t>(i) % tuning.kinds.size()];
    if (SceneObject* prefab = engine::AssetStore::LoadTemplate(kResourcePrefix + kind.name)) {
      engine::Clone(*prefab, at, engine::math::AngleAxisDeg(engine::Random::Range(0.0f, 360.0f), engine::math::kUp),
                    &group.GetTransform());
      placed.push_back(at);
    }
    // Counted even when the template was not found. A missing kind thus costs its own places and
    // does not use up the tries of the others.
    ++i;
  }
}

// --- HUD ------------------------------------------------------------------------

using parts::Rect;

// The anchor is a point of the parent, (0, 0) at the bottom left and (1, 1) at the top right, and
// the position is the offset from there to the label's centre, because the pivot is fixed at one
// half.
engine::TextLabel& Label(engine::Transform& parent, std::string name, std::string text, Vec2 anchor, Vec2 position,
                         Vec2 size, float fontSize, const Color& color) {
  engine::UiRect& r = Rect(parent, std::move(name), anchor, Vec2(0.5f), position, size);
  auto& label = r.GetSceneObject().AddComponent<engine::TextLabel>(std::move(text), fontSize);
  label.SetColor(color);
  return label;
}

// Uses the same anchor and centre rule as Label. Since the aspect is preserved, the size is a
// frame the sprite is fitted into, not the exact size it is drawn at.
engine::Image& Picture(engine::Transform& parent, std::string name, std::string sprite, Vec2 anchor, Vec2 position,
                       Vec2 size, const Color& color = engine::colors::kWhite) {
  engine::UiRect& r = Rect(parent, std::move(name), anchor, Vec2(0.5f), position, size);
  auto& image = r.GetSceneObject().AddComponent<engine::Image>(std::move(sprite));
  image.SetColor(color);
  image.SetPreserveAspect(true);
  return image;
}

// Works for a Store type that has the fields _mainCurrency, _cost, _displayText and _cost_TMP.
// What belongs to one store alone, such as the capacity step, is set by the caller on the returned
// reference.
template <class Store>
Store& StoreButton(engine::Transform& canvas, std::string name, const std::string& caption, Vec2 position,
                   const Color& color, Currency* food, int price) {
  // The offset is measured from the middle of the bottom edge. With a width of 250, the offsets of
  // -145 and 145 used below cover -270 to -20 and 20 to 270, which leaves a gap of 40 between the
  // buttons.
  engine::UiRect& r = Rect(canvas, std::move(name), Vec2(0.5f, 0.0f), Vec2(0.5f), position, Vec2(250.0f, 104.0f));
  r.GetSceneObject().AddComponent<engine::Image>("rounded").SetColor(color);
  // Dimmed but solid while it cannot be paid, so the world does not show through.
  r.GetSceneObject().AddComponent<engine::Button>().disabledTint = Color(0.62f, 0.62f, 0.62f, 0.96f);
  Label(r.GetTransform(), "Caption", caption, Vec2(0.5f, 1.0f), Vec2(0.0f, -30.0f), Vec2(240.0f, 44.0f), 34.0f,
        engine::colors::kWhite);
  Picture(r.GetTransform(), "Icon", "seed", Vec2(0.5f, 0.0f), Vec2(-34.0f, 30.0f), Vec2(38.0f, 38.0f));
  auto& priceLabel = Label(r.GetTransform(), "Price", "{0}", Vec2(0.5f, 0.0f), Vec2(22.0f, 30.0f), Vec2(90.0f, 40.0f),
                           32.0f, Color::FromHex(0xFFF3C4));
  priceLabel.SetAlignment(engine::TextLabel::Alignment::MiddleLeft);
  // The store sits on the same object as its Button. BuildAntColony relies on this when it gets
  // the worker button through the store with GetComponent.
  auto& store = r.GetSceneObject().AddComponent<Store>();
  store._mainCurrency = food;
  store._cost = price;
  store._displayText = "{0}";
  store._cost_TMP = &priceLabel;
  return store;
}

struct HudParts {
  BasePanelUI* foodPanel = nullptr;
  WorkerStoreUI* workerStore = nullptr;
  CapacityStoreUI* capacityStore = nullptr;
  engine::Joystick* joystick = nullptr;
  SceneObject* hint = nullptr;
  SceneObject* canvas = nullptr;
};

HudParts BuildHud(engine::Scene& scene, const AntColonyTuning& tuning, Currency* food) {
  HudParts parts;
  SceneObject& canvasObject = Root(scene, "Canvas");
  parts.canvas = &canvasObject;
  canvasObject.AddComponent<engine::Canvas>();
  auto& layout = canvasObject.AddComponent<ModeHud>();
  engine::Transform& canvas = canvasObject.GetTransform();
  // First, so that every panel and button lies in front of it.
  parts.joystick = &engine::Joystick::Create(canvas, 90.0f, true);

  // The food store, top left, beside the corner kept for the mode menu.
  engine::UiRect& panel = Rect(canvas, "FoodPanel", Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f),
                               Vec2(ModeHud::kFreeCorner + ModeHud::kMargin, -ModeHud::kMargin), Vec2(200.0f, 68.0f));
  panel.GetSceneObject().AddComponent<engine::Image>("rounded").SetColor(Color(0.16f, 0.1f, 0.06f, 0.88f));
  Picture(panel.GetTransform(), "Icon", "seed", Vec2(0.0f, 0.5f), Vec2(38.0f, 0.0f), Vec2(48.0f, 48.0f));
  auto& amount = Label(panel.GetTransform(), "Amount", "{0}", Vec2(0.0f, 0.5f), Vec2(126.0f, 0.0f), Vec2(110.0f, 56.0f),
                       38.0f, engine::colors::kWhite);
  amount.SetAlignment(engine::TextLabel::Alignment::MiddleLeft);
  auto& foodPanel = panel.GetSceneObject().AddComponent<BasePanelUI>();
  foodPanel._currency = food;
  foodPanel._uiTextTMP = &amount;
  parts.foodPanel = &foodPanel;
  // The first hint, on a light plate so it reads on the sand; placed by the layout.
  engine::UiRect& hint = Rect(canvas, "Hint", Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f), Vec2(520.0f, 60.0f));
  auto& plate = hint.GetSceneObject().AddComponent<engine::Image>("rounded");
  plate.SetColor(Color(1.0f, 0.97f, 0.9f, 0.85f));
  plate.SetRaycastTarget(false);
  auto& hintText = Label(hint.GetTransform(), "Text", "Slide the hole to the food", Vec2(0.5f), Vec2(0.0f),
                         Vec2(490.0f, 48.0f), 30.0f, Color::FromHex(0x4A3320));
  hintText.SetRaycastTarget(false);
  parts.hint = &hint.GetSceneObject();

  // The hole's panel: its group is kept over the hole, the card beside the range.
  engine::UiRect& follow = Rect(canvas, "HolePanel", Vec2(0.5f), Vec2(0.5f), Vec2(0.0f), Vec2(10.0f, 10.0f));
  engine::UiRect& board =
      Rect(follow.GetTransform(), "Board", Vec2(0.5f), Vec2(0.5f), Vec2(0.0f, 128.0f), Vec2(230.0f, 124.0f));
  board.GetSceneObject().AddComponent<engine::Image>("rounded").SetColor(Color(1.0f, 0.97f, 0.9f, 0.92f));
  auto& boardAnim = board.GetSceneObject().AddComponent<engine::AnimationController>();
  Picture(board.GetTransform(), "Icon", "seed", Vec2(0.0f, 1.0f), Vec2(40.0f, -30.0f), Vec2(40.0f, 40.0f));
  auto& count = Label(board.GetTransform(), "Count", "0", Vec2(0.0f, 1.0f), Vec2(110.0f, -30.0f), Vec2(100.0f, 48.0f),
                      40.0f, Color::FromHex(0x3B2A1A));
  count.SetAlignment(engine::TextLabel::Alignment::MiddleLeft);
  engine::UiRect& full =
      Rect(board.GetTransform(), "Full", Vec2(1.0f, 1.0f), Vec2(0.5f), Vec2(-44.0f, -30.0f), Vec2(72.0f, 36.0f));
  full.GetSceneObject().AddComponent<engine::Image>("rounded").SetColor(Color::FromHex(0xF14235));
  Label(full.GetTransform(), "Text", "FULL", Vec2(0.5f), Vec2(0.0f), Vec2(72.0f, 36.0f), 24.0f, engine::colors::kWhite);
  full.GetSceneObject().SetActive(false);
  auto& workers = Label(board.GetTransform(), "Workers", "", Vec2(0.5f, 0.0f), Vec2(0.0f, 52.0f), Vec2(220.0f, 32.0f),
                        26.0f, Color::FromHex(0x3B2A1A));
  auto& capacity = Label(board.GetTransform(), "Capacity", "", Vec2(0.5f, 0.0f), Vec2(0.0f, 20.0f), Vec2(220.0f, 32.0f),
                         26.0f, Color::FromHex(0x3B2A1A));
  // A drag may start on the card: it shows, it takes no presses.
  for (engine::Graphic* g : board.GetSceneObject().GetComponentsInChildren<engine::Graphic>(true))
    g->SetRaycastTarget(false);
  auto& holeUi = follow.GetSceneObject().AddComponent<HoleUI>();
  holeUi._mainCurrency = food;
  holeUi._anim = &boardAnim;
  holeUi._followHoleGroup = &follow.GetSceneObject();
  holeUi._resourceFullGroup = &full.GetSceneObject();
  holeUi._resourceCount_TMP = &count;
  holeUi._showDuration = tuning.store.showDuration;
  holeUi._workerAmountTMP = &workers;
  holeUi._capacityAmountTMP = &capacity;

  // The store: a worker, and a bigger store.
  // Deep enough for the cream captions to read on them (3:1 at the least).
  const Color kStoreGreen = Color::FromHex(0x388E3C), kStoreBlue = Color::FromHex(0x2F6FA8);
  parts.workerStore = &StoreButton<WorkerStoreUI>(canvas, "BuyWorker", "+1 Ant", Vec2(-145.0f, 70.0f), kStoreGreen,
                                                  food, tuning.store.workerPrice);
  auto& capacityStore = StoreButton<CapacityStoreUI>(canvas, "BuyCapacity", "Bigger store", Vec2(145.0f, 70.0f),
                                                     kStoreBlue, food, tuning.store.capacityPrice);
  capacityStore._incretionAmount = tuning.store.capacityStep;
  capacityStore._incretionRate = tuning.store.capacityStepRate;
  parts.capacityStore = &capacityStore;

  auto& card = canvasObject.AddComponent<AntCardLayout>();
  card.group = &follow;
  card.card = &board;
  card.range = tuning.hole.detectRange;
  card.rim = tuning.hole.rimSize + 0.8f;
  for (engine::UiRect* r : {&panel, &hint, &engine::UiRect::Of(parts.workerStore->GetSceneObject()),
                            &engine::UiRect::Of(capacityStore.GetSceneObject())})
    card.hud.emplace_back(r);

  // The hint beside the food panel where the screen is wide enough, else across the
  // screen below the menu's corner, on one line or two.
  layout.arrange = [&hint, &hintText](Vec2 size) {
    const float besideLeft = ModeHud::kFreeCorner + 2.0f * ModeHud::kMargin + 200.0f;
    const float roomBeside = size.x - besideLeft - ModeHud::kMargin;
    if (roomBeside >= 520.0f) {
      hint.SetAnchors(Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f));
      hint.SetAnchoredPosition(Vec2(besideLeft + 0.5f * roomBeside, -ModeHud::kMargin - 4.0f));
      hint.SetSize(Vec2(520.0f, 60.0f));
    } else {
      const float width = std::min(520.0f, size.x - 2.0f * ModeHud::kMargin);
      hint.SetAnchors(Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f));
      hint.SetAnchoredPosition(Vec2(0.0f, -ModeHud::kFreeCorner - ModeHud::kMargin));
      hint.SetSize(Vec2(width, width < 500.0f ? 96.0f : 60.0f));
    }
    engine::UiRect::Of(hintText.GetSceneObject()).SetSize(hint.GetSize() - Vec2(30.0f, 12.0f));
  };
  return parts;
}

}  // namespace

void BuildAntColony(engine::Scene& scene) {
  const AntColonyTuning& tuning = AntColonyTuning::Get();
  RegisterSceneFileTypes();
  RegisterAntTemplates(tuning);
  engine::NavMeshSettings nav;
  nav.maxAgents = 512;
  nav.agentRadius = 0.3f;
  nav.cellSize = 0.4f;
  engine::App::Current().System<engine::NavMeshSystem>().SetSettings(nav);
  Currency* food = FoodCurrency(tuning);

  const float groundHalf = BuildGround(scene);
  HudParts hud = BuildHud(scene, tuning, food);
  HoleParts hole = BuildHole(scene, tuning, *hud.joystick, groundHalf);
  if (!hole.object) return;  // said why; the rest hangs on the hole
  PlaceFirstFood(scene, tuning);
  hud.hint->AddComponent<AntHint>().hole = &hole.object->GetTransform();

  // The camera is a file (its offset keeps the hole a little above the middle, so the
  // store buttons along the bottom stay clear of the range); what it follows and how
  // much it keeps in view come from the hole and its tuning.
  const std::vector<SceneObject*> cameras = engine::SceneFile::LoadObjects(kCameraFile, &scene);
  if (AntCameraFollow* follow = cameras.empty() ? nullptr : cameras.front()->GetComponent<AntCameraFollow>()) {
    follow->target = &hole.object->GetTransform();
    // The range (and a little sand) across a phone held upright; above and below it,
    // the HUD's rows.
    follow->minHalfWidth = tuning.hole.detectRange + 1.2f;
    follow->minHalfHeight = tuning.hole.detectRange + 4.5f;
  }
  hud.canvas->GetComponent<AntCardLayout>()->hole = &hole.object->GetTransform();

  SceneObject& systems = Root(scene, "AntSystems");
  systems.AddComponent<CurrencyManager>()._goldPanel = hud.foodPanel;
  auto& resources = systems.AddComponent<AntResourceManager>();
  resources._spawner = hole.spawner;
  resources._minResourceCount = tuning.field.minResourceCount;
  resources._spawnRange = Vec2(tuning.field.spawnInner, tuning.field.spawnOuter);
  resources._minResourceDist = tuning.field.minResourceDist;
  auto& antHud = systems.AddComponent<AntHUD>();
  antHud._mainCurrency = food;
  antHud._buyWorker = hud.workerStore->GetComponent<engine::Button>();
  auto& gate = systems.AddComponent<AntStoreGate>();
  gate.buttons = {hud.workerStore, hud.capacityStore};
  systems.AddComponent<AntSceneState>().startWorkers = tuning.workers.start;
  systems.AddComponent<AntSave>().food = food;
}

}  // namespace islehaul
