#include "game/bootstrap/GameFileTypes.h"

#include "engine/scenefile/ComponentTypes.h"
#include "engine/scenefile/EngineTypes.h"
#include "game/core/HitDetector.h"
#include "game/land/AdjecentDetector.h"
#include "game/land/LandBuySlot.h"
#include "game/land/Platform.h"
#include "game/truck/DropHolder.h"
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
}
