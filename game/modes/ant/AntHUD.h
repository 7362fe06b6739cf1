#pragma once
// Wires the HUD's buy-worker button to the hole. The button adds a worker on every
// click; whatever charges for it (a WorkerStoreUI) is up to the scene.
#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

class Currency;

class AntHUD : public engine::ComponentOf<AntHUD> {
 public:
  Currency* _mainCurrency = nullptr;  // kept for the scene; the HUD itself does not use it
  engine::Ref<engine::Button> _buyWorker;

  void BuyWorker();

 protected:
  void OnFirstActive() override;
  void OnDestroy() override;
};
