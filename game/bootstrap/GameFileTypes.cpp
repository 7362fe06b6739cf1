/*
 * Binds the names used in scene and template files to the game's component classes and their
 * members. RegisterGameFileTypes is the single entry: it registers the engine's types, then runs
 * four grouped helpers, each a chain of calls that pairs a file key with a member, an accessor
 * pair or a pair of conversion functions. Effect templates need the conversion functions, because
 * a file holds a path while the component holds an object. ReadEffect and WriteEffect share one
 * map from object to path, so a template that was read can be written out again.
 */
#include "game/bootstrap/GameFileTypes.h"

#include <map>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/scenefile/ComponentTypes.h"
#include "engine/scenefile/EngineTypes.h"
#include "game/bootstrap/GameManager.h"
#include "game/core/AnalyticManager.h"
#include "game/core/BaseButton.h"
#include "game/core/FXManager.h"
#include "game/core/HitDetector.h"
#include "game/core/LoadingScreen.h"
#include "game/land/AdjecentDetector.h"
#include "game/land/LandBuySlot.h"
#include "game/land/LandManager.h"
#include "game/land/Platform.h"
#include "game/progression/GoldPanelUI.h"
#include "game/progression/ToolLevelUI.h"
#include "game/progression/UnlockTruck.h"
#include "game/progression/UpgradeShopUI.h"
#include "game/truck/BrokenTruckDetector.h"
#include "game/truck/DropHolder.h"
#include "game/truck/FactoryBox.h"
#include "game/truck/Truck.h"
#include "game/truck/TruckCamera.h"
#include "game/truck/WoodCapacityUI.h"
#include "game/truck/WoodCollectorSpawner.h"
#include "game/truck/WoodWorker.h"
#include "game/wallet/Currency.h"

namespace {

// The quoted strings are the file format. Renaming a C++ member leaves files readable as long as
// its string stays, while changing a string makes existing files name a key that is no longer
// registered.
void RegisterTruckTypes() {
  engine::ComponentTypes::Register<HitDetector>("HitDetector").Field("_tagFilter", &HitDetector::_tagFilter);
  engine::ComponentTypes::Register<DropHolder>("DropHolder")
      .Field("detector", &DropHolder::detector)
      .Field("_currency", &DropHolder::_currency);
  engine::ComponentTypes::Register<WoodWorker>("WoodWorker")
      .Field("_workerGraphic", &WoodWorker::_workerGraphic)
      .Field("_woodResPiece", &WoodWorker::_woodResPiece)
      .Field("_rockResPiece", &WoodWorker::_rockResPiece);
}

// An effect template named by its path: the template's root, kept with the path it
// was read as so that it is written back by it.
std::map<const engine::Object*, std::string>& TemplatePaths() {
  // Built on the first call and kept until the program ends, so it does not depend on the order in
  // which static objects are initialised. The keys are plain addresses and do not keep a template
  // alive.
  static std::map<const engine::Object*, std::string> paths;
  return paths;
}

// Turns a file value into a template root. JSON null clears the reference, a string is looked up
// as a template path, and anything else throws. The reference is assigned only after the last
// check, so a throw leaves it as it was.
void ReadEffect(const nlohmann::json& j, engine::Ref<engine::SceneObject>& out) {
  if (j.is_null()) {
    out = nullptr;
    return;
  }
  if (!j.is_string())
    throw engine::AssetFieldError("", "expected the path of a template, but is " + engine::DescribeJson(j));
  const std::string& path = j.get_ref<const std::string&>();
  // Asked before loading so that an unknown path and a registered template that fails to build
  // give different messages.
  if (!engine::AssetStore::HasTemplate(path))
    throw engine::AssetFieldError("", "no template is registered at '" + path + "'");
  engine::SceneObject* root = engine::AssetStore::LoadTemplate(path);
  if (!root) throw engine::AssetFieldError("", "the template '" + path + "' cannot be built");
  // Remembered for WriteEffect. If the same root is read again, its entry is overwritten, so there
  // is one path for each object.
  TemplatePaths()[root] = path;
  out = root;
}

// The reverse of ReadEffect: an empty reference becomes JSON null, and a known root becomes the
// path it was read from. An object put into the field by code, with no entry in the map, throws
// because there is no path to write for it.
nlohmann::json WriteEffect(const engine::Ref<engine::SceneObject>& ref) {
  if (!ref) return nullptr;
  auto it = TemplatePaths().find(ref.Get());
  if (it == TemplatePaths().end())
    throw engine::AssetFieldError("", "holds an object that is not a template read from a file");
  return it->second;
}

void RegisterServiceTypes() {
  // The tuning asset, dataSettings, is not among these fields. Unless code sets it first,
  // GameManager::OnCreate falls back to the shared or safe values.
  engine::ComponentTypes::Register<GameManager>("GameManager")
      .Field("moveSpeedUpgradeShopUI", &GameManager::moveSpeedUpgradeShopUI)
      .Field("capacityUpgradeShopUI", &GameManager::capacityUpgradeShopUI)
      .Field("workerAmountUpgradeShopUI", &GameManager::workerAmountUpgradeShopUI)
      .Field("toolUpgradeShopUI", &GameManager::toolUpgradeShopUI)
      .Field("landManager", &GameManager::landManager)
      .Field("unlockTruck", &GameManager::unlockTruck)
      .Field("truck", &GameManager::truck)
      .Field("coinCurrency", &GameManager::coinCurrency)
      .Field("woodCurrency", &GameManager::woodCurrency)
      .Field("rockCurrency", &GameManager::rockCurrency);
  engine::ComponentTypes::Register<AnalyticManager>("AnalyticManager");
  engine::ComponentTypes::Register<LoadingScreen>("LoadingScreen");
  // The effect sits inside the nested datas struct, which a pointer to a member of FXManager
  // cannot reach, so two lambdas do the access. In the file the key is still a plain spawnGood on
  // the component.
  engine::ComponentTypes::Register<FXManager>("FXManager")
      .Custom(
          "spawnGood",
          [](const nlohmann::json& j, FXManager& fx, engine::FieldContext&) { ReadEffect(j, fx.datas.spawnGood); },
          [](const FXManager& fx, engine::FieldContext&) { return WriteEffect(fx.datas.spawnGood); });
  // Names the enum's values for files. A value added to the enum needs a line here before a file
  // can use it by name.
  engine::EnumNames<::BaseResourceType>::Set({{"House", ::BaseResourceType::House},
                                              {"Food", ::BaseResourceType::Food},
                                              {"Storage", ::BaseResourceType::Storage},
                                              {"Net", ::BaseResourceType::Net}});
  // The radius goes through its getter and setter, so whatever SetRadius does also happens when a
  // file sets it. The key _wooodCurrency has three o's, like the member, and files must spell it
  // that way.
  engine::ComponentTypes::Register<FactoryBox>("FactoryBox")
      .Property("radius", &FactoryBox::GetRadius, &FactoryBox::SetRadius)
      .Field("BaseResourceType", &FactoryBox::BaseResourceType)
      .Field("_flyIconSprite", &FactoryBox::_flyIconSprite)
      .Field("_wooodCurrency", &FactoryBox::_wooodCurrency)
      .Field("_rockCurrency", &FactoryBox::_rockCurrency);
  engine::ComponentTypes::Register<BrokenTruckDetector>("BrokenTruckDetector")
      .Field("detector", &BrokenTruckDetector::detector);
}

// The price of each land tier is not a field here: GameManager::OnCreate passes the costs to
// LandManager from the tuning data.
void RegisterLandTypes() {
  using Thistlebay::Map::Platform;
  // Files use the plain name Platform, without the C++ namespace.
  engine::ComponentTypes::Register<Platform>("Platform")
      .Field("_tier", &Platform::_tier)
      .Field("_landSlot", &Platform::_landSlot)
      .Field("_landGroup", &Platform::_landGroup)
      .Field("_environmentGroup", &Platform::_environmentGroup)
      .Field("_priceGroup", &Platform::_priceGroup)
      .Field("_groundGroup", &Platform::_groundGroup)
      .Field("_bridgeGroup", &Platform::_bridgeGroup)
      .Field("_navMeshObstacle", &Platform::_navMeshObstacle);
  engine::ComponentTypes::Register<LandBuySlot>("LandBuySlot")
      .Field("_landObj", &LandBuySlot::_landObj)
      .Field("_envTransformGroup", &LandBuySlot::_envTransformGroup)
      .Field("_buyBoxCollider", &LandBuySlot::_buyBoxCollider)
      .Field("_obstacle", &LandBuySlot::_obstacle)
      .Field("_priceTagObj", &LandBuySlot::_priceTagObj)
      .Field("_coinNotSufficient", &LandBuySlot::_coinNotSufficient)
      .Field("_priceTMP", &LandBuySlot::_priceTMP)
      .Field("adjecentDetectorObj", &LandBuySlot::adjecentDetectorObj);
  engine::ComponentTypes::Register<AdjecentDetector>("AdjecentDetector")
      .Field("_priceTagObj", &AdjecentDetector::_priceTagObj)
      .Field("detector", &AdjecentDetector::detector);
}

// The truck HUD's read-outs.
void RegisterTruckHudTypes() {
  engine::ComponentTypes::Register<GoldPanelUI>("GoldPanelUI")
      .Field("_currency", &GoldPanelUI::_currency)
      .Field("_uiTextTMP", &GoldPanelUI::_uiTextTMP)
      .Field("exclamationMark", &GoldPanelUI::exclamationMark);
  engine::ComponentTypes::Register<WoodCapacityUI>("WoodCapacityUI")
      .Field("_currency", &WoodCapacityUI::_currency)
      .Field("_uiTextTMP", &WoodCapacityUI::_uiTextTMP)
      .Field("_capacityFillBarImage", &WoodCapacityUI::_capacityFillBarImage)
      .Field("_estimatedCoinTMP", &WoodCapacityUI::_estimatedCoinTMP)
      .Field("_woodIcon", &WoodCapacityUI::_woodIcon)
      .Field("_rockIcon", &WoodCapacityUI::_rockIcon)
      .Field("_woodCurrency", &WoodCapacityUI::_woodCurrency)
      .Field("_rockCurrency", &WoodCapacityUI::_rockCurrency);
  engine::ComponentTypes::Register<ToolLevelUI>("ToolLevelUI").Field("_displayTMP", &ToolLevelUI::_displayTMP);
  engine::ComponentTypes::Register<TruckCamera>("TruckCamera")
      .Field("_target", &TruckCamera::_target)
      .Field("_offset", &TruckCamera::_offset)
      .Field("_zoomOffset", &TruckCamera::_zoomOffset)
      .Field("SmoothTime", &TruckCamera::SmoothTime)
      .Field("_baseSmoothTime", &TruckCamera::_baseSmoothTime)
      .Field("_zoomSmoothTime", &TruckCamera::_zoomSmoothTime)
      .Field("_truck", &TruckCamera::_truck)
      .Field("_truckAgent", &TruckCamera::_truckAgent);
  // Registered by name alone: a file can put the component on an object but has no field of its
  // own to set.
  engine::ComponentTypes::Register<BaseButton>("BaseButton");
  // A file sets the row's upgrade type and its display parts. Costs and levels come from the
  // tuning data, which GameManager::OnCreate hands to its four rows through Initialize.
  engine::ComponentTypes::Register<UpgradeShopUI>("UpgradeShopUI")
      .Field("_upgradeType", &UpgradeShopUI::_upgradeType)
      .Field("_button", &UpgradeShopUI::_button)
      .Field("_detailObj", &UpgradeShopUI::_detailObj)
      .Field("_maxDetailObj", &UpgradeShopUI::_maxDetailObj)
      .Field("_detailTmp", &UpgradeShopUI::_detailTmp)
      .Field("_maxDetailTmp", &UpgradeShopUI::_maxDetailTmp)
      .Field("_priceObj", &UpgradeShopUI::_priceObj)
      .Field("_maxPriceObj", &UpgradeShopUI::_maxPriceObj)
      .Field("_priceTmp", &UpgradeShopUI::_priceTmp);
}

}  // namespace

void RegisterGameFileTypes() {
  // A new component class belongs in one of the groups below. A new group must also be called
  // here, or its names stay unknown to the files.
  engine::RegisterEngineComponentTypes();
  RegisterTruckTypes();
  RegisterLandTypes();
  RegisterServiceTypes();
  RegisterTruckHudTypes();
}
