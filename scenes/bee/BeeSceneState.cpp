/*
 * Assembles a JSON snapshot of the colony and offers it to the state report under the key "bee".
 * On first activation the queen's collector is given startCoins and the report callback is
 * registered; destruction removes the callback again. Report caches nothing: it searches the scene
 * and reads the singletons at the moment it is called, and it calls LevelsBought for the shop
 * total.
 */
#include "scenes/bee/BeeSceneState.h"

#include "engine/runtime/StateReport.h"
#include "engine/scene/World.h"
#include "engine/storage/KeyValueStore.h"
#include "game/land/LandBuySlot.h"
#include "game/modes/bee/colony/FollowTarget.h"
#include "game/modes/bee/colony/PlayerController.h"
#include "game/modes/bee/colony/Worker.h"
#include "game/modes/bee/hud/Tutorials.h"
#include "game/modes/bee/shops/Shop.h"
#include "game/modes/bee/sources/ResourceObject.h"
#include "game/trade/CurrencyCollector.h"
#include "game/wallet/Currency.h"
#include "game/wallet/CurrencyDB.h"
#include "scenes/SceneReport.h"

namespace islehaul::bee {

// Null entries in a shop's item list are skipped. Two shops with 2 and 1 bought items give 3.
int BeeSceneState::LevelsBought() {
  int n = 0;
  for (Shop* shop : engine::FindComponents<Shop>())
    for (const auto& item : shop->_shopItems)
      if (item && item->isBought) ++n;
  return n;
}

// ordered_json keeps insertion order, so the order of the assignments below is the order of the
// output.
nlohmann::ordered_json BeeSceneState::Report() {
  nlohmann::ordered_json j;
  nlohmann::ordered_json queen = nlohmann::ordered_json::object();
  // Without a queen the object stays empty, but the "queen" key is still written.
  if (const PlayerController* p = PlayerController::Instance()) {
    queen["workerCount"] = p->workerCount;
    queen["currentWorkerCount"] = p->currentWorkerCount;
    queen["currentResAmount"] = p->currentResAmount;
    queen["resAmountCapacity"] = p->resAmountCapacity;
    queen["seekingRadius"] = p->GetSeekingRadius();
    queen["spawnSpeed"] = p->GetSpawnSpeed();
    if (const CurrencyCollector* w = p->GetCurrencyCollector())
      queen["wallet"] = {{"seed", w->SeedAmount()},
                         {"pollen", w->PollenAmount()},
                         {"rock", w->RockAmount()},
                         {"metal", w->MetalAmount()}};
  }
  j["queen"] = queen;
  nlohmann::ordered_json bees = nlohmann::ordered_json::object();
  for (const FollowTarget* b : engine::FindComponents<FollowTarget>()) {
    // The state's number is the index, so the names must follow the order of the state enum, and a
    // new state needs its name at the matching place.
    static const char* names[] = {"Idle",  "ToResource",    "ReturnWithResource",  "ToStorage", "ReturnFromStorage",
                                  "ToNet", "ReturnFromNet", "ReturnWithNoResource"};
    const char* name = names[static_cast<int>(b->state())];
    // value() gives 0 for a name not yet present, so states without bees do not appear in the
    // result.
    bees[name] = bees.value(name, 0) + 1;
  }
  j["beesInFlight"] = bees;
  j["workerQueens"] = static_cast<int>(engine::FindComponents<Worker>().size());
  int sources = 0;
  for (const ResourceObject* r : engine::FindComponents<ResourceObject>())
    if (r->IsAlive()) ++sources;
  j["sources"] = sources;
  j["shopLevelsBought"] = LevelsBought();
  int tiles = 0;
  for (const LandBuySlot* s : engine::FindComponents<LandBuySlot>(true))
    if (s->isUnlocked) ++tiles;
  j["tilesBought"] = tiles;
  j["tutorialIndex"] = engine::KeyValueStore::GetInt(Tutorials::kIndexKey, 0);
  const Tutorials* tutorials = Tutorials::Instance();
  j["tutorialDone"] = tutorials ? tutorials->IsFinished() : false;
  j["currencies"] = CurrenciesReport();
  j["log"] = LogReport();
  return j;
}

void BeeSceneState::OnFirstActive() {
  if (const PlayerController* p = PlayerController::Instance())
    if (CurrencyCollector* w = p->GetCurrencyCollector()) w->SetCoin(startCoins);
  // Report is static, so the callback holds no pointer to this component.
  engine::StateReport::Set("bee", [] { return Report(); });
}

void BeeSceneState::OnDestroy() { engine::StateReport::Remove("bee"); }

}  // namespace islehaul::bee
