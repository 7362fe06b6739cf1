#pragma once
// A small truck scene for the bootstrap and save tests: the bootstrap, the truck,
// the four upgrade rows, the unlock task, the tutorial and the land manager, with
// the game's own currencies. No island: the owners run with empty lists.
#include "engine/scene/App.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/bootstrap/GameManager.h"
#include "game/bootstrap/GameSave.h"
#include "game/land/LandManager.h"
#include "game/progression/TruckTutorial.h"
#include "game/progression/UnlockTruck.h"
#include "game/progression/UpgradeShopManager.h"
#include "game/progression/UpgradeShopUI.h"
#include "game/truck/Truck.h"
#include "game/wallet/CurrencyDB.h"
#include "game/wallet/CurrencyIds.h"

namespace core_test {

inline Currency* CurrencyById(const char* id) { return CurrencyDB::Instance()->GetCurrencyByID(id); }

// Builds the scene into the active scene of the running App. `gmLast` creates the
// bootstrap after everything else, to show that it still runs first.
inline GameManager& BuildTruckScene(bool gmLast = false) {
  using engine::SceneObject;
  GameManager* gm = nullptr;
  auto makeGm = [&] { gm = &SceneObject::Create("GameManager").AddComponent<GameManager>(); };
  if (!gmLast) makeGm();
  auto& truck = SceneObject::Create("Truck").AddComponent<Truck>();
  truck._woodCurrency = CurrencyById(currency_ids::Wood);
  truck._rockCurrency = CurrencyById(currency_ids::Rock);
  auto& shopObj = SceneObject::Create("Shop");
  auto& shop = shopObj.AddComponent<UpgradeShopManager>();
  shop._truck = &truck;
  const Truck::TruckAttributeType types[4] = {Truck::TruckAttributeType::MoveSpeed, Truck::TruckAttributeType::Capacity,
                                              Truck::TruckAttributeType::Worker, Truck::TruckAttributeType::Tool};
  UpgradeShopUI* rows[4];
  for (int i = 0; i < 4; ++i) {
    rows[i] = &SceneObject::Create("Row" + std::to_string(i)).AddComponent<UpgradeShopUI>();
    shop._upgradeShopItems.push_back({rows[i], types[i]});
  }
  auto& unlock = SceneObject::Create("Unlock").AddComponent<UnlockTruck>();
  SceneObject::Create("Tutorial").AddComponent<TruckTutorial>();
  auto& land = SceneObject::Create("Land").AddComponent<LandManager>();
  if (gmLast) makeGm();
  gm->moveSpeedUpgradeShopUI = rows[0];
  gm->capacityUpgradeShopUI = rows[1];
  gm->workerAmountUpgradeShopUI = rows[2];
  gm->toolUpgradeShopUI = rows[3];
  gm->landManager = &land;
  gm->unlockTruck = &unlock;
  gm->truck = &truck;
  gm->coinCurrency = CurrencyById(currency_ids::Coin);
  gm->woodCurrency = CurrencyById(currency_ids::Wood);
  gm->rockCurrency = CurrencyById(currency_ids::Rock);
  return *gm;
}

// Registers "WoodCollect" with the small truck scene.
inline void RegisterTruckScene(bool gmLast = false) {
  engine::SceneLoader::Instance().Clear();
  engine::SceneLoader::Instance().Register("LoadingScene", [](engine::Scene&) {});
  engine::SceneLoader::Instance().Register("WoodCollect", [gmLast](engine::Scene&) { BuildTruckScene(gmLast); });
}

inline void RunSeconds(engine::App& app, float seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) app.Frame(1.0f / 60.0f);
}

}  // namespace core_test
