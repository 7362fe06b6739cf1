#pragma once
// The new-truck task: requirement rows opened one after another, a progress bar,
// and a HUD widget that shows the progress while the task runs.
#include <string>
#include <vector>

#include "engine/runtime/JsonRecord.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/BaseButton.h"
#include "game/core/MonoSingleton.h"
#include "game/progression/UnlockTruckItem.h"
#include "game/tuning/DataSettings.h"

class UnlockTruck : public engine::ComponentOf<UnlockTruck, MonoSingleton<UnlockTruck>> {
 public:
  // The task's part of the save file: one completion flag per row, in row order.
  struct UnlockTruckData {
    std::vector<bool> unlockCostItems;
  };

  engine::Ref<BaseButton> _openButton;               // set in the scene
  engine::Ref<BaseButton> _closeButton;              // set in the scene
  engine::Ref<engine::SceneObject> _upgradeShopObj;  // set in the scene: the task panel
  engine::Ref<engine::Image> _capacityFillBarImage;  // set in the scene
  engine::Ref<engine::TextLabel> _progressText;      // set in the scene; format {0} = percentage
  engine::Ref<engine::TextLabel> _taskProgressText;  // set in the scene; format {0} = percentage
  engine::Ref<engine::SceneObject> _taskUIObj;       // set in the scene: the HUD widget
  std::string _baseProgresstext;
  std::string _baseTaskProgresstext;
  int unlockTruckState = 0;                                    // 0 not started, 1 running, 2 complete
  std::vector<engine::Ref<UnlockTruckItem>> _unlockCostItems;  // set in the scene, opening order
  UnlockTruckData _unlockTruckData;

  // The requirements from the tuning data; rows past the list's end take its last record.
  void SetData(const std::vector<DataSettings::UnlockCost>& unlockCosts);
  // Restores the completion flags; check them first with IsValidUnlockData.
  void SetData(const UnlockTruckData& unlockTruckData);
  // The save record, refilled from the rows (the same record each time).
  const UnlockTruckData& GetUnlockData();
  // Restores the task state (after SetData). Completion follows the rows: with
  // every row done the state is 2 whatever was saved, and a saved 2 over open rows
  // is taken as 1.
  void SetUnlockState(int state);
  // Every requirement row is completed.
  bool IsComplete() const;
  // Save check for GameSave: one flag per row and a state of 0, 1 or 2.
  bool IsValidUnlockData(const UnlockTruckData& unlockTruckData, int state, std::string& whyNot) const;

  // Opens the panel and sets the task running, unless it is complete already.
  void OpenUnlockUI();
  void CloseUnlockUI();
  // Opens the next row and refreshes the progress (a row calls it when completed).
  void UpdateProgress();

 protected:
  void OnFirstActive() override;
  void OnDestroy() override;

 private:
  // Completed share of the rows, 0 .. 1.
  float GetProgress() const;
  void UpdateFillBar();
};

ENGINE_JSON_RECORD(UnlockTruck::UnlockTruckData, unlockCostItems)
