// A whole truck game saved in a known state, its file text compared character by
// character, and loaded into a fresh scene: land tiles, tutorial, unlock task, shop,
// truck, load and the load's display all come back.
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "TruckScene.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/World.h"
#include "engine/scenefile/SceneFile.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/bootstrap/GameFileTypes.h"
#include "game/core/HitDetector.h"
#include "game/core/Tags.h"
#include "game/land/AdjecentDetector.h"
#include "game/land/LandBuySlot.h"
#include "game/land/Platform.h"
#include "game/progression/UnlockTruckItem.h"
#include "game/truck/WoodCapacityUI.h"
#include "game/truck/WoodCollectorSpawner.h"
#include "game/wallet/CurrencyIds.h"
#include "game/wallet/CurrencyManager.h"

using namespace core_test;
using engine::SceneObject;
using Thistlebay::Map::Platform;

namespace {

// Pieces on each bed. With four rocks loaded, the first four stones show and the other four stay
// hidden.
constexpr int kBedPieces = 8;

// The game of FullGame() after PlayToTheSavedState(), as the file must hold it.
// Every field holds a value of its own, none its default, so a field written from
// or read into another one shows.
constexpr const char* kSavedText =
    R"({"coin":{"amount":123,"max":999999},"wood":{"amount":0,"max":20},"rock":{"amount":4,"max":20},)"
    R"("upgradeShopDatas":[{"level":5},{"level":4},{"level":3},{"level":2}],)"
    R"("truckData":{"moveSpeed":{"type":0,"_attributeValue":160,"_level":5},)"
    R"("capacity":{"type":1,"_attributeValue":20,"_level":4},"workerAmount":{"type":2,"_attributeValue":3,"_level":3},)"
    R"("tool":{"type":3,"_attributeValue":2,"_level":2}},"currentTier":2,)"
    R"("landDatas":[{"UnlockedLand":[true],"currentPrice":30},{"UnlockedLand":[true],"currentPrice":120},)"
    R"({"UnlockedLand":[true,true,true,false],"currentPrice":300},{"UnlockedLand":[false],"currentPrice":700},)"
    R"({"UnlockedLand":[false],"currentPrice":1500}],"landIncrementCount":3,)"
    R"("tutorialData":{"tutorialPassed":4},"unlockCostItems":{"unlockCostItems":[true,false]},"unlockTruckState":1})";
constexpr int kTutorialSteps = 5;

SceneObject& Child(SceneObject& parent, const std::string& name, bool active = true) {
  SceneObject& o = SceneObject::Create(name);
  o.GetTransform().SetParent(&parent.GetTransform(), false);
  o.SetActive(active);
  return o;
}

// A component of the scene being built (its singletons register later, when created).
template <class T>
T* FindInScene() {
  // Visits the objects of the current world and keeps the first match; the result is null when no
  // object carries the component.
  T* found = nullptr;
  engine::World::Current().ForEachObject([&](SceneObject& o) {
    if (!found) found = o.GetComponent<T>();
  });
  return found;
}

struct Parts {
  std::vector<LandBuySlot*> tiles;  // tier 0, 1, 2, 3, 3, 3, 3, 4, 5
  std::vector<SceneObject*> steps;
  std::vector<engine::Collider*> stepAreas;
  std::vector<UnlockTruckItem*> rows;
  SceneObject* taskWidget = nullptr;
  WoodCollectorSpawner* spawner = nullptr;
  std::vector<engine::MeshRenderer*> woodBed, rockBed;
  WoodCapacityUI* gauge = nullptr;
  engine::TextLabel *gaugeText = nullptr, *estimate = nullptr;
  engine::Image* fill = nullptr;
  SceneObject *woodIcon = nullptr, *rockIcon = nullptr;
};
Parts g;

// One platform: the game's land tile template, as the island has it, but with its
// lock handed to the platform too (as the bee colony has it).
const nlohmann::json kTile = nlohmann::json::parse(R"({"objects": [{"template": "Land/Tile", "name": "P",
    "overrides": {"": {"components": {"Platform": {"_navMeshObstacle": "Lock"}}}}}]})");

LandBuySlot& AddTile(SceneObject& group, int tier) {
  SceneObject& o = *engine::SceneFile::BuildScene(kTile, "FullSaveTest tile", nullptr, &group).front();
  o.SetName("P" + std::to_string(g.tiles.size()));
  o.GetTransform().SetPosition(engine::Vec3(6.0f * static_cast<float>(g.tiles.size()), 0, 40));
  SceneObject& scenery = o.GetTransform().GetChild(1)->GetSceneObject();
  EXPECT_EQ(scenery.GetName(), "Scenery");
  Child(scenery, "Tree", false);
  o.GetComponent<Platform>()->_tier = tier;
  auto& slot = *o.GetComponent<LandBuySlot>();
  g.tiles.push_back(&slot);
  return slot;
}

// The small truck scene plus the island's land, five tutorial steps, two unlock
// rows, the truck's cargo logic with its bed pieces and the load gauge.
void BuildFullGame() {
  g = Parts{};
  RegisterGameFileTypes();
  engine::SceneFile::RegisterTemplateFiles();
  GameManager& gm = BuildTruckScene();
  Truck& truck = *gm.truck;
  Currency* wood = CurrencyById(currency_ids::Wood);
  Currency* rock = CurrencyById(currency_ids::Rock);

  // Land: the tier list is stored with the scene, as the designer built it.
  SceneObject& group = SceneObject::Create("Platforms");
  const int tiers[] = {0, 1, 2, 3, 3, 3, 3, 4, 5};
  for (int t : tiers) AddTile(group, t);
  LandManager& lands = *gm.landManager;
  lands._platformGroup = &group.GetTransform();
  lands.allLands.clear();
  for (int t = 1; t <= 5; ++t) {
    lands.allLands.emplace_back(t, 0);
    for (LandBuySlot* s : g.tiles)
      if (s->GetComponent<Platform>()->Tier() == t) lands.allLands.back().AddPlatformTier(s->GetComponent<Platform>());
  }

  // Tutorial steps, each a hint and a trigger volume.
  TruckTutorial& tutorial = *FindInScene<TruckTutorial>();
  for (int i = 0; i < kTutorialSteps; ++i) {
    SceneObject& hint = SceneObject::Create("Hint" + std::to_string(i));
    SceneObject& area = SceneObject::Create("Step" + std::to_string(i));
    auto& volume = area.AddComponent<engine::BoxCollider>();
    volume.SetTrigger(true);
    g.stepAreas.push_back(&volume);
    auto& detector = area.AddComponent<HitDetector>();
    detector._tagFilter = "Player";
    tutorial.tutorialObjs.push_back({&hint, &detector, true});
    g.steps.push_back(&hint);
  }

  // The unlock task's panel and widget.
  SceneObject& canvas = SceneObject::Create("Canvas");
  canvas.AddComponent<engine::Canvas>();
  auto ui = [&](const char* name) -> SceneObject& {
    return engine::UiRect::CreateObject(name, canvas.GetTransform()).GetSceneObject();
  };
  UnlockTruck& unlock = *gm.unlockTruck;
  unlock._upgradeShopObj = &ui("UnlockPanel");
  g.taskWidget = &ui("TaskWidget");
  g.taskWidget->SetActive(false);
  unlock._taskUIObj = g.taskWidget;
  for (int i = 0; i < 2; ++i) {
    SceneObject& r = ui(i == 0 ? "Row0" : "Row1");
    auto& row = r.AddComponent<UnlockTruckItem>();
    row._lockedOverlayObj = &ui(i == 0 ? "Overlay0" : "Overlay1");
    unlock._unlockCostItems.push_back(&row);
    g.rows.push_back(&row);
  }

  // The cargo logic on the truck: bed pieces and the load gauge.
  SceneObject::Create("CurrencyManager").AddComponent<CurrencyManager>();
  SceneObject& t = truck.GetSceneObject();
  g.spawner = &t.AddComponent<WoodCollectorSpawner>();
  g.spawner->_currencyWood = wood;
  g.spawner->_currencyRock = rock;
  g.spawner->_truck = &truck;
  SceneObject& woodBed = Child(t, "WoodBed", false);
  SceneObject& rockBed = Child(t, "RockBed", false);
  for (int i = 0; i < kBedPieces; ++i) {
    g.woodBed.push_back(&Child(woodBed, "Log").AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Box));
    g.rockBed.push_back(&Child(rockBed, "Stone").AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Box));
  }
  g.spawner->_capacityHolder = &woodBed;
  g.spawner->_capacityHolder_rock = &rockBed;
  SceneObject& gaugeObj = ui("Gauge");
  g.gaugeText = &gaugeObj.AddComponent<engine::TextLabel>("{0}");
  g.gauge = &gaugeObj.AddComponent<WoodCapacityUI>();
  g.gauge->_currency = wood;
  g.gauge->_uiTextTMP = g.gaugeText;
  g.gauge->_woodCurrency = wood;
  g.gauge->_rockCurrency = rock;
  g.fill = &ui("Fill").AddComponent<engine::Image>();
  g.gauge->_capacityFillBarImage = g.fill;
  g.estimate = &ui("Estimate").AddComponent<engine::TextLabel>("{0}");
  g.gauge->_estimatedCoinTMP = g.estimate;
  g.woodIcon = &ui("WoodIcon");
  g.rockIcon = &ui("RockIcon");
  g.rockIcon->SetActive(false);
  g.gauge->_woodIcon = g.woodIcon;
  g.gauge->_rockIcon = g.rockIcon;
  g.spawner->_capacityUI = g.gauge;
}

class FullSave : public CoreTest {
 protected:
  std::unique_ptr<engine::App> StartScene() {
    engine::SceneLoader::Instance().Clear();
    engine::SceneLoader::Instance().Register("WoodCollect", [](engine::Scene&) { BuildFullGame(); });
    auto app = std::make_unique<engine::App>();
    app->LoadScene("WoodCollect");
    RunSeconds(*app, 0.3f);
    return app;
  }
  // Plays the fresh game into the state of kSavedText through the owners' own steps.
  void PlayToTheSavedState(engine::App& app) {
    CurrencyById(currency_ids::Coin)->SetAmount(123);
    // Each attribute at a level of its own, its value the tuning's for that level (a
    // save whose values the tuning cannot give is damage), and each shop row at its
    // attribute's level, as buying gives them.
    using T = Truck::TruckAttributeType;
    Truck& truck = *Truck::Instance();
    for (int i = 0; i < 4; ++i) truck.GetAttribute(T::MoveSpeed)->IncreaseValue(15);
    for (int i = 0; i < 3; ++i) truck.GetAttribute(T::Capacity)->IncreaseValue(4);
    for (int i = 0; i < 2; ++i) truck.GetAttribute(T::Worker)->IncreaseValue(1);
    truck.GetAttribute(T::Tool)->IncreaseValue(1);
    UpgradeShopManager::Instance()->SetShopItemDatas({{5}, {4}, {3}, {2}});
    // Tier 1, tier 2, then three of the four tiles of tier 3.
    for (int i : {1, 2, 3, 4, 5}) g.tiles[static_cast<size_t>(i)]->BuyThisLand(false);
    ASSERT_EQ(g.tiles[6]->price, 420) << "300 + 2 x 60 in this sitting";
    // The truck reaches the first four steps' trigger volumes.
    for (int i = 0; i < 4; ++i) TruckTutorial::Instance()->ShowNextTutorial(*g.stepAreas[static_cast<size_t>(i)]);
    UnlockTruck::Instance()->OpenUnlockUI();
    g.rows[0]->OnCompleted(true);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(g.spawner->Deliver(currency_ids::Rock));
    RunSeconds(app, 1.0f);
  }
  void ExpectSavedState() {
    EXPECT_EQ(CurrencyById(currency_ids::Coin)->Amount(), 123);
    EXPECT_EQ(CurrencyById(currency_ids::Rock)->Amount(), 4);
    EXPECT_EQ(CurrencyById(currency_ids::Wood)->Max(), 20);
    EXPECT_EQ(CurrencyById(currency_ids::Rock)->Max(), 20);
    using T = Truck::TruckAttributeType;
    struct Attribute {
      T type;
      int value, level;
    };
    for (Attribute a : {Attribute{T::MoveSpeed, 160, 5}, Attribute{T::Capacity, 20, 4}, Attribute{T::Worker, 3, 3},
                        Attribute{T::Tool, 2, 2}}) {
      SCOPED_TRACE(static_cast<int>(a.type));
      EXPECT_EQ(Truck::Instance()->GetAttribute(a.type)->GetValue(), a.value);
      EXPECT_EQ(Truck::Instance()->GetAttribute(a.type)->GetLevel(), a.level);
    }
    std::vector<int> shopLevels;
    for (const auto& row : UpgradeShopManager::Instance()->GetShopItemDatas()) shopLevels.push_back(row.level);
    EXPECT_EQ(shopLevels, (std::vector<int>{5, 4, 3, 2}));

    LandManager& lands = *LandManager::Instance();
    EXPECT_EQ(lands.GetCurrentTier(), 2);
    EXPECT_EQ(lands.GetIncrementCount(), 3);
    EXPECT_EQ(lands.UnlockedCount(), 5);
    const bool bought[] = {true, true, true, true, true, true, false, false, false};
    const bool onSale[] = {false, false, false, true, true, true, true, false, false};
    for (size_t i = 0; i < g.tiles.size(); ++i) {
      SCOPED_TRACE("tile " + std::to_string(i));
      EXPECT_EQ(g.tiles[i]->isBought, bought[i]);
      if (i > 0) {
        EXPECT_EQ(g.tiles[i]->_landObj->IsActiveSelf(), bought[i]) << "its land shows when bought";
      }
      EXPECT_EQ(g.tiles[i]->isBuyable, onSale[i]);
    }
    EXPECT_EQ(g.tiles[6]->price, 420) << "the price it had before the quit";

    EXPECT_EQ(TruckTutorial::Instance()->TutorialPass(), 4);
    for (size_t i = 0; i < g.steps.size(); ++i) EXPECT_EQ(g.steps[i]->IsActiveSelf(), i == 4) << "step " << i;

    UnlockTruck& unlock = *UnlockTruck::Instance();
    EXPECT_EQ(unlock.unlockTruckState, 1);
    EXPECT_TRUE(g.rows[0]->isCompleted);
    EXPECT_FALSE(g.rows[1]->isCompleted);
    EXPECT_TRUE(g.rows[1]->isUnlocked) << "the next row is open";
    EXPECT_TRUE(g.taskWidget->IsActiveSelf());

    // The load's display, derived after the load: rock on the bed and on the gauge.
    EXPECT_EQ(g.spawner->CurrentCurrencyId(), "rock_currency");
    EXPECT_TRUE(g.spawner->_capacityHolder_rock->IsActiveSelf());
    EXPECT_FALSE(g.spawner->_capacityHolder->IsActiveSelf());
    for (int i = 0; i < kBedPieces; ++i)
      EXPECT_EQ(g.rockBed[static_cast<size_t>(i)]->GetSceneObject().IsActiveSelf(), i < 4);
    EXPECT_TRUE(g.rockIcon->IsActiveSelf());
    EXPECT_FALSE(g.woodIcon->IsActiveSelf());
    EXPECT_EQ(g.gaugeText->GetText(), "4");
    EXPECT_FLOAT_EQ(g.fill->GetFillAmount(), 4.0f / 20.0f);
    EXPECT_EQ(g.estimate->GetText(), "32") << "4 rock at 8 coins";
  }
};

}  // namespace

TEST_F(FullSave, AWholeGameIsWrittenExactlyAndComesBackInAFreshScene) {
  {
    auto app = StartScene();
    PlayToTheSavedState(*app);
    GameSave::Instance()->Save();
    EXPECT_EQ(ReadAll(dataDir / "SaveData.json"), kSavedText);
  }
  // A new run of the program: data assets forgotten, the same data folder.
  UseAssets(GAME_ASSETS_DIR);
  engine::KeyValueStore::ResetForTests(dataDir / "prefs.json");
  engine::LogCapture log;
  auto app = StartScene();
  ExpectSavedState();
  for (const auto& line : log.GetLines()) {
    const bool aboutTheSave =
        line.text.find("save") != std::string::npos || line.text.find("Save") != std::string::npos;
    EXPECT_FALSE(aboutTheSave && line.level != engine::LogLevel::Info)
        << "the save loads without a word: " << line.text;
  }
  GameSave::Instance()->Save();
  EXPECT_EQ(ReadAll(dataDir / "SaveData.json"), kSavedText) << "saving the loaded game writes the same text";
}
