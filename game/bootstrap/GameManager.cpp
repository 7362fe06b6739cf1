/*
 * Settles which tuning data the scene uses, spreads it to the other objects and drives loading and
 * saving through GameSave. OnCreate does the handing out in one pass and then starts LoadSave,
 * which waits briefly before the saved game replaces the start values. While this instance lives,
 * its tuning is also the one GameSave checks a save against.
 */
#include "game/bootstrap/GameManager.h"

#include <algorithm>
#include <array>

#include "engine/input/Input.h"
#include "engine/runtime/BuildInfo.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "game/bootstrap/GameSave.h"
#include "game/land/LandManager.h"
#include "game/progression/UnlockTruck.h"
#include "game/progression/UpgradeShopUI.h"
#include "game/truck/Truck.h"
#include "game/wallet/Currency.h"

const DataSettings& GameManager::Settings() const {
  return dataSettings ? *dataSettings : DataSettings::InstanceOrSafe();
}

void GameManager::OnCreate() {
  MonoSingleton<GameManager>::OnCreate();
  engine::Time::SetTargetFrameRate(60);
  const DataSettings& s = Settings();
  // Pins the fallback, so later calls to Settings return the same object.
  if (!dataSettings) dataSettings = &s;
  // Needs the base class's OnCreate to have run, since that settles Instance(). A duplicate must
  // not replace the tuning in force.
  if (Instance() == this) DataSettings::SetInForce(dataSettings);

  // The order fixes the index: 0 is wood level 1, 1 is wood level 2 and 2 is stone level 1.
  resDatas.clear();
  resDatas.push_back(s.woodRes_lvl_1);
  resDatas.push_back(s.woodRes_lvl_2);
  resDatas.push_back(s.stoneRes_lvl_1);

  if (moveSpeedUpgradeShopUI) moveSpeedUpgradeShopUI->Initialize(s.moveSpeed);
  if (capacityUpgradeShopUI) capacityUpgradeShopUI->Initialize(s.capacity);
  if (workerAmountUpgradeShopUI) workerAmountUpgradeShopUI->Initialize(s.workerAmount);
  if (toolUpgradeShopUI) toolUpgradeShopUI->Initialize(s.tool);

  const std::array<DataSettings::LandCost, 5> landCosts = {s.land_tier_1, s.land_tier_2, s.land_tier_3, s.land_tier_4,
                                                           s.land_tier_5};
  if (landManager) landManager->SetData(landCosts);
  if (unlockTruck) unlockTruck->SetData(s.unlockTruckCostItems);

  truckSpeed = s.truckSpeed;
  workerSpeed = s.workerMoveSpeed;
  workerDamage = s.baseWorkerDamage;
  truckRadius = s.truckRadius;

  // Amounts first, then the capacity: a start load is clamped by the asset's max.
  if (coinCurrency) coinCurrency->SetAmount(s.initCoin);
  if (woodCurrency) woodCurrency->SetAmount(s.initWood);
  if (rockCurrency) rockCurrency->SetAmount(s.initRock);
  if (woodCurrency) woodCurrency->SetMax(s.capacity.baseValue);
  if (rockCurrency) rockCurrency->SetMax(s.capacity.baseValue);

  // Must come before the delayed load: it marks an existing save as pending, so a pause within the
  // 0.15 s does not overwrite it with start values.
  if (GameSave* save = GameSave::Instance()) save->BeginScene();
  StartRoutine(LoadSave());
}

engine::Routine GameManager::LoadSave() {
  co_await engine::Seconds(0.15f);
  if (GameSave* save = GameSave::Instance()) save->Load();
}

const DataSettings::Res& GameManager::GetRes(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= resDatas.size()) {
    // With three records, index 3 is logged as level 4 of 1 to 3 and gives the first record.
    engine::Log::Errorf("GameManager.GetRes: no resource level {} (levels 1 to {}); level 1 is used", index + 1,
                        resDatas.size());
    return resDatas.empty() ? Settings().woodRes_lvl_1 : resDatas.front();
  }
  return resDatas[static_cast<size_t>(index)];
}

void GameManager::OnFrame() {
  // Testing shortcuts exist in development builds only.
  if (!engine::BuildInfo::IsDevelopment()) return;
  using engine::Input;
  using engine::Key;
  if (Input::GetKeyDown(Key::S)) {
    if (GameSave* save = GameSave::Instance()) save->Save();
  }
  if (Input::GetKeyDown(Key::L)) {
    if (GameSave* save = GameSave::Instance()) save->Load();
  }
  if (Input::GetKeyDown(Key::R)) engine::SceneLoader::LoadScene(0);
  if (Input::GetKeyDown(Key::O)) {
    if (UnlockTruck* u = UnlockTruck::Instance()) u->OpenUnlockUI();
  }
  if (Input::GetKeyDown(Key::Q)) engine::Time::SetTimeScale(1.0f);
  // Steps 1, 1.5, 2 and so on, stopping at 3; a scale of 0 goes straight to 1.
  if (Input::GetKeyDown(Key::W))
    engine::Time::SetTimeScale(std::clamp(engine::Time::GetTimeScale() + 0.5f, 1.0f, 3.0f));
}

void GameManager::OnAppPause(bool paused) {
  if (!paused) return;
  if (GameSave* save = GameSave::Instance()) save->Save();
}

void GameManager::OnDestroy() {
  // A duplicate never handed its tuning in.
  if (Instance() && Instance() != this) return;
  // Also reached when Instance() is already null, so the tuning is still withdrawn.
  DataSettings::SetInForce(nullptr);
}

void GameManager::OnAppQuit() {
  if (GameSave* save = GameSave::Instance()) save->Save();
}
