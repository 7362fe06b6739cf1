// The truck game's scene. The bootstrap runs first (its execution order), hands the
// tuning to the shop rows, the land tiers and the unlock task, then everything else
// is created; the save is loaded 0.15 s later.
#include "scenes/WoodCollect.h"

#include "engine/assets/AssetStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/bootstrap/GameManager.h"
#include "game/core/AnalyticManager.h"
#include "game/core/FXManager.h"
#include "game/land/LandManager.h"
#include "game/progression/UnlockTruck.h"
#include "game/progression/UpgradeShopUI.h"
#include "game/truck/Truck.h"
#include "game/tuning/DataSettings.h"
#include "scenes/Scenes.h"
#include "scenes/truck/TruckBot.h"
#include "scenes/truck/TruckParts.h"
#include "scenes/truck/TruckScene.h"
#include "scenes/truck/TruckSceneState.h"

namespace islehaul {

void BuildWoodCollect(engine::Scene& scene) {
  using namespace truck;
  RegisterTruckTemplates();
  const Currencies c = FindCurrencies();

  engine::SceneObject& services = Root(scene, "GameManager");
  auto& gm = services.AddComponent<GameManager>();
  gm.dataSettings = DataSettings::Instance();  // null falls back to the safe values
  gm.coinCurrency = c.coin;
  gm.woodCurrency = c.wood;
  gm.rockCurrency = c.rock;
  // Reports to the analytics services; it keeps itself across scene loads, and a
  // second one (a reload of this scene) removes itself.
  Root(scene, "Analytics").AddComponent<AnalyticManager>();
  auto& fx = Root(scene, "Effects").AddComponent<FXManager>();
  fx.datas.spawnGood = engine::AssetStore::LoadTemplate(kRockBurst);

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

  services.AddComponent<TruckSceneState>();
  if (Launch().bot) TruckBot::Install();
}

}  // namespace islehaul
