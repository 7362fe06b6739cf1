#pragma once
// Enlarges the store: the paying currency's maximum grows by a step that itself
// grows by `_incretionRate` with every purchase; the price grows by half.
#include "game/progression/StoreUIButton.h"

class CapacityStoreUI : public engine::ComponentOf<CapacityStoreUI, StoreUIButton> {
 public:
  int _incretionAmount = 5;     // capacity the next purchase adds
  float _incretionRate = 0.2f;  // growth of that step

  // Pays, raises the maximum, the step and the price; true in every case.
  bool OnClicked() override;
};
