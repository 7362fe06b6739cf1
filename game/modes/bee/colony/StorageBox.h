#pragma once
// Where worker queens unload; the player's queen takes back what it can carry.
// Its label shows "stored/maximum" and is refreshed on every change.
#include "game/truck/BaseDeliveredBox.h"

class StorageBox : public engine::ComponentOf<StorageBox, BaseDeliveredBox> {
 public:
  // A full box keeps the bee waiting at the box with its piece.
  void OnDeliver(FollowTarget& unit) override;
  // Takes up to `possibleAmount` out; returns how many were taken.
  int TakenResource(int possibleAmount);

 protected:
  void Initilize() override;
};
