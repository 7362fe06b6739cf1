#pragma once
// The price of the next worker: half as much again after every purchase.
#include "game/wallet/StoreUIButton.h"

class WorkerStoreUI : public engine::ComponentOf<WorkerStoreUI, StoreUIButton> {
 public:
  // Pays the price when enough is held and raises it; true in every case.
  bool OnClicked() override;
};
