/*
 * Sends out the starting workers when it first becomes active and keeps an "ant" section in the
 * state report until it is destroyed.
 */
#include "scenes/ant/AntSceneState.h"

#include "engine/runtime/StateReport.h"
#include "game/modes/ant/AntResourceManager.h"
#include "game/modes/ant/HoleSpawner.h"
#include "game/wallet/Currency.h"
#include "game/wallet/CurrencyDB.h"
#include "scenes/SceneReport.h"

namespace islehaul::ant {

nlohmann::ordered_json AntSceneState::Report() {
  nlohmann::ordered_json j;
  const HoleSpawner* hole = HoleSpawner::Instance();
  const AntResourceManager* resources = AntResourceManager::Instance();
  j["workers"] = hole ? hole->WorkerCount() : 0;
  j["resourcesInRange"] = hole ? hole->ResourcesInRangeCount() : 0;
  j["resources"] = resources ? resources->ResourceCount() : 0;
  j["currencies"] = CurrenciesReport();
  j["log"] = LogReport();
  return j;
}

void AntSceneState::OnFirstActive() {
  // AntSave may have replaced startWorkers by now, in its OnCreate.
  if (HoleSpawner* hole = HoleSpawner::Instance())
    for (int i = 0; i < startWorkers; ++i) hole->SpawnWorker();
  // Report is static and looks up the hole and the resource manager at each call, so the
  // registration holds no pointer to this object.
  engine::StateReport::Set("ant", &AntSceneState::Report);
}

void AntSceneState::OnDestroy() { engine::StateReport::Remove("ant"); }

}  // namespace islehaul::ant
