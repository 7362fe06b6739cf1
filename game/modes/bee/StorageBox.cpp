/*
 * A storage box that keeps its label equal to its count: start-up, deliveries and withdrawals all
 * end in RefreshLabel.
 */
#include "game/modes/bee/StorageBox.h"

#include <algorithm>

#include "game/modes/bee/FollowTarget.h"
#include "game/modes/bee/StorageUI.h"
#include "game/progression/UIManager.h"

void StorageBox::Initilize() {
  // A box placed without a label gets one that follows it.
  if (!_stateUI)
    if (UIManager* ui = UIManager::Instance())
      if (UI_follow_worldObject* label = ui->CreateStorageUI(sceneObject()))
        _stateUI = label->GetComponent<Thistlebay::UI::StorageUI>();
  BaseDeliveredBox::Initilize();
  RefreshLabel();
}

void StorageBox::SetStateUI(Thistlebay::UI::StorageUI* label) { _stateUI = label; }

void StorageBox::RefreshLabel() {
  if (_stateUI) _stateUI->SetResAmount(_storageCount, _maxStorageCount);
}

void StorageBox::OnDeliver(FollowTarget& unit) {
  // A unit arriving at a full box changes neither count nor label.
  if (IsStorageMax()) return;
  BaseDeliveredBox::OnDeliver(unit);
  RefreshLabel();
}

int StorageBox::TakenResource(int possibleAmount) {
  // Asking for 5 with 3 held yields 3, and a negative request yields 0. Callers must use the
  // returned amount, not the one they asked for.
  const int amount = std::clamp(possibleAmount, 0, _storageCount);
  _storageCount -= amount;
  RefreshLabel();
  return amount;
}
