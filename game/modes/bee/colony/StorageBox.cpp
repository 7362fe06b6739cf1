/*
 * Takes pieces from bees up to the maximum and hands them out again on request.
 */
#include "game/modes/bee/colony/StorageBox.h"

#include <algorithm>

#include "game/modes/bee/colony/FollowTarget.h"

void StorageBox::Initilize() {
  AttachStorageLabel();
  BaseDeliveredBox::Initilize();
  RefreshLabel();
}

void StorageBox::OnDeliver(FollowTarget& unit) {
  if (IsStorageMax()) return;
  BaseDeliveredBox::OnDeliver(unit);
  RefreshLabel();
}

int StorageBox::TakenResource(int possibleAmount) {
  // With 3 stored, a request for 5 gives 3 and a negative one gives 0.
  const int amount = std::clamp(possibleAmount, 0, _storageCount);
  _storageCount -= amount;
  RefreshLabel();
  return amount;
}
