#pragma once
// Moments of play the player should hear (and, with vibration on, feel): the game
// raises each on one class-wide callback list, and the feedback joins that list from
// one place per scene instead of from every class. Listeners get the event and the
// component it happened to (or null).
#include "engine/runtime/Signal.h"

namespace engine {
class Component;
}

enum class PlayEvent {
  NodeHit,         // a worker's blow on a tree or rock (the ResourceHolder)
  NodeBroken,      // a tree or rock gave way (the ResourceHolder)
  PiecePicked,     // a worker took a dropped piece (the DropHolder)
  PieceLoaded,     // a piece landed in the truck
  Sale,            // the factory bought the load, or a stall traded
  TileBought,      // a land tile was paid off (the LandBuySlot)
  Upgrade,         // a shop level or a store button's purchase went through
  Refused,         // a buy tap that could not be paid
  TutorialStep,    // the tutorial moved on
  BeeSent,         // a bee left its queen (the queen, a BaseWorker)
  BeeBack,         // a bee brought a piece home (its queen)
  EggHatched,      // an egg box hatched a worker queen
  AntDeposit,      // an ant put a unit into the hole's store
  GateOpened,      // a gate's count was met
  Multiplied,      // a sheep ran through a multiplier
  PredatorStrike,  // a wolf caught a sheep
  LevelWon,        // the herd reached the pasture (the AnimalUnitManager)
  LevelLost,       // the herd was lost (the AnimalUnitManager)
};

class PlayEvents {
 public:
  using Listeners = engine::Signal<PlayEvent, const engine::Component*>;
  static inline Listeners onEvent;

  static void Raise(PlayEvent event, const engine::Component* who = nullptr) { onEvent.Invoke(event, who); }
};
