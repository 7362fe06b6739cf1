#pragma once
// Enlarges the store: the paying currency's maximum grows by a step that itself
// grows by `_incretionRate` with every purchase; the price grows by half.
#include "game/wallet/StoreUIButton.h"

class CapacityStoreUI : public engine::ComponentOf<CapacityStoreUI, StoreUIButton> {
 public:
  // The store grows no further than this (nor its step): the button is sold out.
  static constexpr int kMaxCapacity = 100'000'000;

  int _incretionAmount = 5;     // capacity the next purchase adds
  float _incretionRate = 0.2f;  // growth of that step

  // Pays, raises the maximum, the step and the price; true in every case.
  bool OnClicked() override;
  // The store is at kMaxCapacity: a tap pays nothing and changes nothing.
  bool IsSoldOut() const;
};
