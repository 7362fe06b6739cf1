#pragma once
// Plays a list of events one step per press of the Space key.
#include <string>
#include <vector>

#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"

class ControllerScript : public engine::ComponentOf<ControllerScript> {
 public:
  struct EventSeq {
    std::string eventName;
    engine::Signal<> gameEvent;  // listeners wired by the scene
  };

  int index = 0;
  std::vector<EventSeq> Events;

 protected:
  void OnFrame() override;
};
