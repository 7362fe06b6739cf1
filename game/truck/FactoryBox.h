#pragma once
// The truck game's factory: driving in sells the whole load for coins.
#include "engine/render/Sprite.h"
#include "game/truck/BaseDeliveredBox.h"

class FactoryBox : public engine::ComponentOf<FactoryBox, BaseDeliveredBox> {
 public:
  // --- set in the scene ---
  engine::Sprite _flyIconSprite;  // the icon that flies to the coin counter
  int _coinGain = 0;              // paid by the last sale
  Currency* _wooodCurrency = nullptr;
  Currency* _rockCurrency = nullptr;

  bool OnDeliverAll() override;

 private:
  void GenerateCoin();
};
