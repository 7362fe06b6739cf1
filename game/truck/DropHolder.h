#pragma once
// A dropped wood or rock piece lying on the ground until a worker picks it up.
#include <string>

#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider;
}
class Currency;
class HitDetector;

class DropHolder : public engine::ComponentOf<DropHolder> {
 public:
  engine::Ref<HitDetector> detector;  // the pick-up volume
  bool isPicked = false;
  Currency* _currency = nullptr;

  std::string GetCurrencyID() const;
  // Offered to whatever stays in the pick-up volume, every physics step.
  void OnEnter(engine::Collider& other);

 protected:
  void OnFirstActive() override;
  void OnDestroy() override;
};
