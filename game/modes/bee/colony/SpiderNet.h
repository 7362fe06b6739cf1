#pragma once
// Traps bees: filled with pieces, it frees extra bees for the player's queen and
// disappears. The player's queen makes it a target by touching it; the bees sent
// to it carry a piece each and come back in the net states.
#include "game/truck/BaseDeliveredBox.h"

class SpiderNet : public engine::ComponentOf<SpiderNet, BaseDeliveredBox> {
 public:
  int _addedMinionAmount = 3;

  void OnDeliver(FollowTarget& unit) override;

 protected:
  void Initilize() override;

 private:
  void AddMinion(FollowTarget& unit);
};
