#pragma once
// The colony's hint sequence: each unit is shown, stays for its display time (or
// until GoNextTutorial is called), closes and hands over to the next. Progress is
// kept under the key "TutorialIndex"; the sequence starts only when it is 0 or absent.
#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/Routine.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

class Tutorials : public engine::ComponentOf<Tutorials> {
 public:
  static constexpr const char* kIndexKey = "TutorialIndex";

  enum class TutorialSeq { None = 0, Move = 1, BuyLand = 2, GetWorker = 3, Gathering = 4, Deliver = 5 };

  class TutorialUnit {
   public:
    enum class State { NotStartYet = 0, OnGoing = 1, Done = 2 };

    std::string id;
    int index = 0;
    engine::Ref<engine::SceneObject> gameObj;
    State state = State::NotStartYet;
    std::function<void()> callback;  // run when the unit starts
    float displayDuration = 0.0f;    // 0 or less: waits for GoNextTutorial
    TutorialSeq tutorialSeq = TutorialSeq::None;
    std::shared_ptr<engine::Signal<>> addedEvent = std::make_shared<engine::Signal<>>();

    void RunTutorial();
    void Done();
  };

  static Tutorials* Instance() { return _instance.Get(); }

  bool _isEnable = true;
  std::vector<TutorialUnit> _tutorialUnits;
  int currentUnitIndex = 0;
  TutorialUnit* currentUnit = nullptr;
  TutorialSeq currentSeq = TutorialSeq::None;
  bool isAlwaysClearKey = false;
  engine::Ref<engine::SceneObject> tut_BaseResource;
  engine::Ref<engine::SceneObject> tut_houseObj;

  Tutorials() = default;
  Tutorials(const Tutorials& other);

  void GoNextTutorial();
  void Tutorial_Gathering();
  void Tutorial_Deliver();
  // Every unit is done (or the sequence is not to run).
  bool IsFinished() const;

 protected:
  void OnCreate() override { _instance = this; }
  void OnFirstActive() override;

 private:
  void PrepareUnit(TutorialUnit& unit);
  void DoneByTime(TutorialUnit& tutUnit, float duration);
  engine::Routine SetDoneByTime(TutorialUnit* tutUnit, float duration);

  static inline engine::Ref<Tutorials> _instance;
};
