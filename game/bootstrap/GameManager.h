#pragma once
// The truck scene's bootstrap: runs first, hands the tuning data to the shop rows,
// the land tiers and the unlock task, sets the start amounts, then loads the save
// 0.15 s later. Saves when the application pauses or quits; testing keys in
// development builds.
#include <vector>

#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "game/core/MonoSingleton.h"
#include "game/tuning/DataSettings.h"

class Currency;
class LandManager;
class Truck;
class UnlockTruck;
class UpgradeShopUI;

class GameManager : public engine::ComponentOf<GameManager, MonoSingleton<GameManager>> {
 public:
  // Set in the scene (tests and scene builders); a null tuning asset falls back to
  // DataSettings::Instance(), then to the safe values.
  const DataSettings* dataSettings = nullptr;
  engine::Ref<UpgradeShopUI> moveSpeedUpgradeShopUI;
  engine::Ref<UpgradeShopUI> capacityUpgradeShopUI;
  engine::Ref<UpgradeShopUI> workerAmountUpgradeShopUI;
  engine::Ref<UpgradeShopUI> toolUpgradeShopUI;
  engine::Ref<LandManager> landManager;
  engine::Ref<UnlockTruck> unlockTruck;
  engine::Ref<Truck> truck;
  Currency* coinCurrency = nullptr;
  Currency* woodCurrency = nullptr;
  Currency* rockCurrency = nullptr;
  float truckSpeed = 0.0f;
  float workerSpeed = 0.0f;
  int workerDamage = 0;
  float truckRadius = 0.0f;
  std::vector<DataSettings::Res> resDatas;

  // resDatas[index]; index = resource level - 1. Out of range: logged, level 1's record.
  const DataSettings::Res& GetRes(int index) const;

  // Runs before every other component of the scene, the UI included: the panels and
  // shop rows read what its creation step hands out.
  static constexpr int kExecutionOrder = engine::execution_order::kSceneSetup;

 protected:
  int ExecutionOrder() const override { return kExecutionOrder; }
  void OnCreate() override;
  void OnFrame() override;
  void OnAppPause(bool paused) override;
  void OnAppQuit() override;
  void OnDestroy() override;

 private:
  engine::Routine LoadSave();
  const DataSettings& Settings() const;
};
