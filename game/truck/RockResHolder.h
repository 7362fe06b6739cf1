#pragma once
// A rock: a node whose pieces are rock, which vanishes at once with a spawn effect.
#include "game/truck/ResourceHolder.h"

class RockResHolder : public engine::ComponentOf<RockResHolder, ResourceHolder> {
 public:
  void OnRockDie();

 protected:
  void OnFirstActive() override;
};
