/*
 * Steps through the hint units in list order, saving progress as each one closes. OnFirstActive
 * starts the first unit; a unit's callback starts its timer, and when the time is up the routine
 * closes the unit and calls GoNextTutorial. currentUnit and the timers point into _tutorialUnits,
 * so the list must not be resized once the sequence has started.
 */
#include "game/modes/bee/hud/Tutorials.h"

#include "engine/animation/AnimationController.h"
#include "engine/runtime/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/AnimParams.h"
#include "game/core/PlayEvents.h"

void Tutorials::TutorialUnit::RunTutorial() {
  if (addedEvent) addedEvent->Invoke();
  if (gameObj) gameObj->SetActive(true);
  state = State::OnGoing;
  // Runs last, so the timer starts with the unit already shown and marked OnGoing.
  if (callback) callback();
}

void Tutorials::TutorialUnit::Done() {
  state = State::Done;
  // Saves the unit's own index field, not its place in the list. A saved 0 still lets the sequence
  // start next time.
  engine::KeyValueStore::SetInt(kIndexKey, index);
  if (!gameObj) return;
  // An animated hint must stay active while it closes; in the timed path SetDoneByTime switches it
  // off a second later.
  if (auto* anim = gameObj->GetComponent<engine::AnimationController>())
    anim->Play(anim_params::BubbleOut);
  else
    gameObj->SetActive(false);
}

// Units point into the list and carry callbacks bound to their owner: a copy starts afresh.
Tutorials::Tutorials(const Tutorials& other)
    : ComponentOf(other),
      _isEnable(other._isEnable),
      _tutorialUnits(other._tutorialUnits),
      currentUnitIndex(other.currentUnitIndex),
      isAlwaysClearKey(other.isAlwaysClearKey),
      tut_BaseResource(other.tut_BaseResource),
      tut_houseObj(other.tut_houseObj) {
  for (TutorialUnit& u : _tutorialUnits) u.callback = nullptr;
}

bool Tutorials::IsFinished() const {
  if (!_isEnable || _tutorialUnits.empty()) return true;
  return _tutorialUnits.back().state == TutorialUnit::State::Done;
}

void Tutorials::OnFirstActive() {
  if (!_isEnable) return;
  if (isAlwaysClearKey) engine::KeyValueStore::Delete(kIndexKey);
  if (engine::KeyValueStore::Has(kIndexKey)) {
    currentUnitIndex = engine::KeyValueStore::GetInt(kIndexKey);
    if (currentUnitIndex != 0) {
      // Seen before: every hint stays down.
      for (TutorialUnit& u : _tutorialUnits) u.state = TutorialUnit::State::Done;
      // currentUnit stays null here, which also turns later GoNextTutorial calls into no-ops.
      return;
    }
  } else if (currentUnitIndex != 0) {
    return;
  }
  if (_tutorialUnits.empty()) {
    engine::Log::Warning("No tutorial unit to start");
    return;
  }
  currentUnit = &_tutorialUnits.front();
  currentSeq = currentUnit->tutorialSeq;
  TutorialUnit* unit = currentUnit;
  const float duration = unit->displayDuration;
  unit->callback = [this, unit, duration] { StartRoutine(SetDoneByTime(unit, duration)); };
  unit->RunTutorial();
}

void Tutorials::GoNextTutorial() {
  if (!_isEnable || !currentUnit) return;
  // With 3 units, index 2 is the last: 2 + 1 reaches the size, and the current unit is left as it
  // is.
  if (static_cast<size_t>(currentUnitIndex + 1) >= _tutorialUnits.size()) {
    engine::Log::Info("No more tutorial!!!");
    return;
  }
  // A unit closed by its timer is already Done, so its closing is not run twice.
  if (currentUnit->state != TutorialUnit::State::Done) currentUnit->Done();
  currentUnitIndex += 1;
  currentUnit = &_tutorialUnits[static_cast<size_t>(currentUnitIndex)];
  // The callback has to be in place before RunTutorial, which calls it.
  PrepareUnit(*currentUnit);
  currentUnit->RunTutorial();
  PlayEvents::Raise(PlayEvent::TutorialStep, this);
}

void Tutorials::PrepareUnit(TutorialUnit& unit) {
  if (unit.displayDuration > 0.0f) {
    TutorialUnit* u = &unit;
    const float duration = unit.displayDuration;
    unit.callback = [this, u, duration] { DoneByTime(*u, duration); };
  }
  currentSeq = currentUnit ? currentUnit->tutorialSeq : unit.tutorialSeq;
}

void Tutorials::DoneByTime(TutorialUnit& tutUnit, float duration) { StartRoutine(SetDoneByTime(&tutUnit, duration)); }

engine::Routine Tutorials::SetDoneByTime(TutorialUnit* tutUnit, float duration) {
  co_await engine::Seconds(duration);
  tutUnit->Done();
  GoNextTutorial();
  // Leaves the closing animation a second before the object goes inactive; the next hint is
  // already up by then.
  co_await engine::Seconds(1.0f);
  if (tutUnit->gameObj) tutUnit->gameObj->SetActive(false);
}

void Tutorials::Tutorial_Gathering() {
  if (tut_BaseResource) tut_BaseResource->SetActive(true);
}

void Tutorials::Tutorial_Deliver() {
  if (tut_houseObj) tut_houseObj->SetActive(true);
}
