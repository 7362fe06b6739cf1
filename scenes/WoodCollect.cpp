// The truck game's scene. The bootstrap runs first (its execution order), hands the
// tuning to the shop rows, the land tiers and the unlock task, then everything else
// is created; the save is loaded 0.15 s later.
#include "scenes/WoodCollect.h"

#include "engine/assets/AssetStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scenefile/SceneFile.h"
#include "game/bootstrap/GameManager.h"
#include "game/core/AnalyticManager.h"
#include "game/core/FXManager.h"
#include "game/land/LandManager.h"
#include "game/progression/UnlockTruck.h"
#include "game/progression/UpgradeShopUI.h"
#include "game/truck/Truck.h"
#include "game/tuning/DataSettings.h"
#include "scenes/Scenes.h"
#include "scenes/truck/TruckParts.h"
#include "scenes/truck/TruckScene.h"
#include "scenes/truck/TruckSceneState.h"

namespace islehaul {

void BuildWoodCollect(engine::Scene& scene) {
  using namespace truck;
  RegisterTruckTemplates();
  const Currencies c = FindCurrencies();

  // The game manager, the analytics and the effects.
  const std::vector<engine::SceneObject*> services = engine::SceneFile::LoadObjects(kTruckServices, &scene);
  if (services.empty()) return;  // the loader said why; the scene stays empty rather than half built
  auto& gm = *services.front()->GetComponent<GameManager>();
  gm.dataSettings = DataSettings::Instance();  // the store's tuning; null falls back to the safe values

  const IslandParts island = BuildIsland(scene, c);
  const TruckParts truck = BuildTruck(scene, c);
  BuildCamera(scene, truck);
  const HudParts hud = BuildHud(scene, c, island, truck);

  gm.moveSpeedUpgradeShopUI = hud.rows[0];
  gm.capacityUpgradeShopUI = hud.rows[1];
  gm.workerAmountUpgradeShopUI = hud.rows[2];
  gm.toolUpgradeShopUI = hud.rows[3];
  gm.landManager = island.lands;
  gm.unlockTruck = hud.unlock;
  gm.truck = truck.truck;

  services.front()->AddComponent<TruckSceneState>();
}

}  // namespace islehaul
