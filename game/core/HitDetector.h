#pragma once
// Relays the trigger reports of its scene object's colliders to three callback
// lists, for other colliders whose tag equals _tagFilter exactly. Keeps no state.
#include <string>

#include "engine/physics/Collider.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"

class HitDetector : public engine::ComponentOf<HitDetector> {
 public:
  // Each listener gets the other collider, whatever the name says.
  using NoArgs = engine::Signal<engine::Collider&>;

  NoArgs onEnter;
  NoArgs onExit;
  NoArgs onStay;
  std::string _tagFilter;  // set in the scene; empty relays nothing

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerLeave(engine::Collider& other) override;

 private:
  bool Passes(const engine::Collider& other) const;
};
