/*
 * Runs a task whose rows are delivered in sequence, keeping a panel, a progress bar and a HUD
 * widget in step with them. The rows decide: progress is recomputed from their isCompleted flags,
 * and a full share sets the state to 2. A completed row calls UpdateProgress, which opens the next
 * locked row and redraws. When loading, apply tuning costs, then saved flags, then the saved
 * state, since icons need the currency and the state is corrected against the rows.
 */
#include "game/progression/UnlockTruck.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/runtime/Log.h"
#include "game/core/LabelFormat.h"

void UnlockTruck::SetData(const std::vector<DataSettings::UnlockCost>& unlockCosts) {
  if (unlockCosts.empty()) {
    engine::Log::Warning("Unlock task: the tuning data lists no requirement");
    return;
  }
  size_t index = 0;
  for (const engine::Ref<UnlockTruckItem>& row : _unlockCostItems) {
    if (row) row->SetData(unlockCosts[index]);
    // The index stops at the last record while the rows go on: with two costs and three rows, the
    // rows take records 0, 1 and 1.
    if (index + 1 < unlockCosts.size()) ++index;
  }
}

void UnlockTruck::OnFirstActive() {
  // The labels still hold their formats here; UpdateFillBar below overwrites them, so the formats
  // must be saved first.
  if (_progressText) _baseProgresstext = _progressText->GetText();
  if (_taskProgressText) _baseTaskProgresstext = _taskProgressText->GetText();
  CloseUnlockUI();
  if (_openButton) _openButton->onClick.Add(this, &UnlockTruck::OpenUnlockUI);
  if (_closeButton) _closeButton->onClick.Add(this, &UnlockTruck::CloseUnlockUI);
  if (_unlockCostItems.empty() || !_unlockCostItems.front())
    engine::Log::Error("Unlock task: no requirement rows set");
  else
    _unlockCostItems.front()->UnlockItem(true);
  UpdateFillBar();
}

void UnlockTruck::OnDestroy() {
  if (_openButton) _openButton->onClick.Remove(this, &UnlockTruck::OpenUnlockUI);
  if (_closeButton) _closeButton->onClick.Remove(this, &UnlockTruck::CloseUnlockUI);
}

void UnlockTruck::SetData(const UnlockTruckData& unlockTruckData) {
  _unlockTruckData = unlockTruckData;
  const size_t n = std::min(_unlockTruckData.unlockCostItems.size(), _unlockCostItems.size());
  for (size_t i = 0; i < n; ++i) {
    UnlockTruckItem* row = _unlockCostItems[i].Get();
    if (!row || !_unlockTruckData.unlockCostItems[i]) continue;
    // OnCompleted calls back into UpdateProgress, which opens a further row: with the first row
    // already open, flags true, true, false leave the third one open.
    row->OnCompleted(true);
    // OnEnable skips completed rows, so their icon is set here.
    row->SetSprite();
  }
}

const UnlockTruck::UnlockTruckData& UnlockTruck::GetUnlockData() {
  // Callers get a reference to this member, so a later call or restore changes what they hold.
  _unlockTruckData.unlockCostItems.clear();
  for (const engine::Ref<UnlockTruckItem>& row : _unlockCostItems)
    _unlockTruckData.unlockCostItems.push_back(row && row->isCompleted);
  return _unlockTruckData;
}

void UnlockTruck::SetUnlockState(int state) {
  // The rows decide whether the task is complete: a save that says "running"
  // over all rows done (as earlier builds wrote after the panel was opened once
  // more) loads as complete, and "complete" over open rows as running.
  if (IsComplete())
    state = 2;
  else if (state == 2)
    state = 1;
  unlockTruckState = state;
  if (state == 1 && _taskUIObj) _taskUIObj->SetActive(true);
  if (state == 2 && _taskUIObj) _taskUIObj->SetActive(false);
}

bool UnlockTruck::IsValidUnlockData(const UnlockTruckData& unlockTruckData, int state, std::string& whyNot) const {
  if (unlockTruckData.unlockCostItems.size() != _unlockCostItems.size()) {
    whyNot = fmt::format("unlockCostItems has {} flags, the task has {} rows", unlockTruckData.unlockCostItems.size(),
                         _unlockCostItems.size());
    return false;
  }
  if (state < 0 || state > 2) {
    whyNot = fmt::format("unlockTruckState is {}, not 0, 1 or 2", state);
    return false;
  }
  return true;
}

void UnlockTruck::OpenUnlockUI() {
  // A completed task stays complete: the panel still opens to show the ticks, but
  // the task is not set running again and its HUD widget stays hidden.
  if (!IsComplete()) {
    unlockTruckState = 1;
    if (_taskUIObj) _taskUIObj->SetActive(true);
  }
  if (_upgradeShopObj) _upgradeShopObj->SetActive(true);
  // The wallet may have changed since the rows were last drawn; this also writes "Done" on
  // completed rows, which OnEnable leaves alone.
  for (const engine::Ref<UnlockTruckItem>& row : _unlockCostItems)
    if (row) row->SetAmount();
}

void UnlockTruck::CloseUnlockUI() {
  if (_upgradeShopObj) _upgradeShopObj->SetActive(false);
}

void UnlockTruck::UpdateProgress() {
  for (const engine::Ref<UnlockTruckItem>& row : _unlockCostItems) {
    // Completed rows stay unlocked, so the search passes them and opens at most one more; with
    // none locked, just the bar is refreshed.
    if (row && !row->isUnlocked) {
      row->UnlockItem(true);
      break;
    }
  }
  UpdateFillBar();
}

bool UnlockTruck::IsComplete() const { return GetProgress() >= 1.0f; }

float UnlockTruck::GetProgress() const {
  if (_unlockCostItems.empty()) return 0.0f;
  int completed = 0;
  for (const engine::Ref<UnlockTruckItem>& row : _unlockCostItems)
    if (row && row->isCompleted) ++completed;
  // An unset row counts in the total but not as completed. Three of four rows give 0.75, shown as
  // 75; four of four divide to exactly 1, which IsComplete tests for.
  return static_cast<float>(completed) / static_cast<float>(_unlockCostItems.size());
}

void UnlockTruck::UpdateFillBar() {
  const float progress = GetProgress();
  if (_capacityFillBarImage) _capacityFillBarImage->SetFillAmount(progress);
  const float percent = progress * 100.0f;
  if (_progressText) _progressText->SetText(LabelFormat::Fill(_baseProgresstext, percent));
  if (_taskProgressText) _taskProgressText->SetText(LabelFormat::Fill(_baseTaskProgresstext, percent));
  if (progress >= 1.0f) {
    unlockTruckState = 2;
    if (_taskUIObj) _taskUIObj->SetActive(false);
  }
}
