#include "game/bootstrap/GameFileTypes.h"

#include <map>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/scenefile/ComponentTypes.h"
#include "engine/scenefile/EngineTypes.h"
#include "game/bootstrap/GameManager.h"
#include "game/core/AnalyticManager.h"
#include "game/core/FXManager.h"
#include "game/core/HitDetector.h"
#include "game/core/LoadingScreen.h"
#include "game/land/AdjecentDetector.h"
#include "game/land/LandBuySlot.h"
#include "game/land/LandManager.h"
#include "game/land/Platform.h"
#include "game/modes/ant/ImpluseSpawn.h"
#include "game/modes/bee/colony/FollowTarget.h"
#include "game/modes/bee/colony/Worker.h"
#include "game/modes/bee/colony/WorkerStorage.h"
#include "game/modes/bee/sources/ResourceObject.h"
#include "game/progression/UnlockTruck.h"
#include "game/progression/UpgradeShopUI.h"
#include "game/trade/DropItem.h"
#include "game/truck/BrokenTruckDetector.h"
#include "game/truck/DropHolder.h"
#include "game/truck/FactoryBox.h"
#include "game/truck/Truck.h"
#include "game/truck/WoodWorker.h"
#include "game/wallet/Currency.h"

namespace {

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
  static std::map<const engine::Object*, std::string> paths;
  return paths;
}

void ReadEffect(const nlohmann::json& j, engine::Ref<engine::SceneObject>& out) {
  if (j.is_null()) {
    out = nullptr;
    return;
  }
  if (!j.is_string())
    throw engine::AssetFieldError("", "expected the path of a template, but is " + engine::DescribeJson(j));
  const std::string& path = j.get_ref<const std::string&>();
  if (!engine::AssetStore::HasTemplate(path))
    throw engine::AssetFieldError("", "no template is registered at '" + path + "'");
  engine::SceneObject* root = engine::AssetStore::LoadTemplate(path);
  if (!root) throw engine::AssetFieldError("", "the template '" + path + "' cannot be built");
  TemplatePaths()[root] = path;
  out = root;
}

nlohmann::json WriteEffect(const engine::Ref<engine::SceneObject>& ref) {
  if (!ref) return nullptr;
  auto it = TemplatePaths().find(ref.Get());
  if (it == TemplatePaths().end())
    throw engine::AssetFieldError("", "holds an object that is not a template read from a file");
  return it->second;
}

void RegisterServiceTypes() {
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
  engine::ComponentTypes::Register<ImpluseSpawn>("ImpluseSpawn")
      .Field("impluseRate", &ImpluseSpawn::impluseRate)
      .Field("upRate", &ImpluseSpawn::upRate);
  engine::ComponentTypes::Register<FXManager>("FXManager")
      .Custom(
          "spawnGood",
          [](const nlohmann::json& j, FXManager& fx, engine::FieldContext&) { ReadEffect(j, fx.datas.spawnGood); },
          [](const FXManager& fx, engine::FieldContext&) { return WriteEffect(fx.datas.spawnGood); });
  engine::EnumNames<::BaseResourceType>::Set({{"House", ::BaseResourceType::House},
                                              {"Food", ::BaseResourceType::Food},
                                              {"Storage", ::BaseResourceType::Storage},
                                              {"Net", ::BaseResourceType::Net}});
  engine::ComponentTypes::Register<FactoryBox>("FactoryBox")
      .Property("radius", &FactoryBox::GetRadius, &FactoryBox::SetRadius)
      .Field("BaseResourceType", &FactoryBox::BaseResourceType)
      .Field("_flyIconSprite", &FactoryBox::_flyIconSprite)
      .Field("_wooodCurrency", &FactoryBox::_wooodCurrency)
      .Field("_rockCurrency", &FactoryBox::_rockCurrency);
  engine::ComponentTypes::Register<BrokenTruckDetector>("BrokenTruckDetector")
      .Field("detector", &BrokenTruckDetector::detector);
}

void RegisterBeeTypes() {
  engine::EnumNames<ResourceDropItem>::Set({{"Seed", ResourceDropItem::Seed},
                                            {"Metal", ResourceDropItem::Metal},
                                            {"Rock", ResourceDropItem::Rock},
                                            {"Pollen", ResourceDropItem::Pollen},
                                            {"Minion", ResourceDropItem::Minion}});
  engine::EnumNames<BaseWorker::WorkerType>::Set(
      {{"Worker", BaseWorker::WorkerType::Worker}, {"Player", BaseWorker::WorkerType::Player}});
  engine::ComponentTypes::Register<DropItem>("DropItem").Field("_dropItemType", &DropItem::_dropItemType);
  engine::ComponentTypes::Register<ResourceObject>("ResourceObject")
      .Field("BaseResourceType", &ResourceObject::BaseResourceType)
      .Field("_maxHp", &ResourceObject::_maxHp)
      .Field("_dropItemType", &ResourceObject::_dropItemType)
      .Field("_isDropable", &ResourceObject::_isDropable)
      .Field("_dropChance", &ResourceObject::_dropChance)
      .Field("_minDropAmount", &ResourceObject::_minDropAmount)
      .Field("_maxDropAmount", &ResourceObject::_maxDropAmount);
  engine::ComponentTypes::Register<FollowTarget>("FollowTarget")
      .Field("_agent", &FollowTarget::_agent)
      .Field("_anim", &FollowTarget::_anim)
      .Field("_resourcePieceObj", &FollowTarget::_resourcePieceObj);
  engine::ComponentTypes::Register<Worker>("Worker")
      .Field("_workerType", &Worker::_workerType)
      .Field("_seekingRadius", &Worker::_seekingRadius)
      .Field("workerCount", &Worker::workerCount)
      .Field("resAmountCapacity", &Worker::resAmountCapacity)
      .Field("_agent", &Worker::_agent)
      .Field("_anim", &Worker::_anim);
  engine::ComponentTypes::Register<WorkerStorage>("WorkerStorage").Field("_worker", &WorkerStorage::_worker);
}

void RegisterLandTypes() {
  using Thistlebay::Map::Platform;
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

}  // namespace

void RegisterGameFileTypes() {
  engine::RegisterEngineComponentTypes();
  RegisterTruckTypes();
  RegisterLandTypes();
  RegisterServiceTypes();
  RegisterBeeTypes();
}
