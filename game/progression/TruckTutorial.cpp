/*
 * Runs the steps in tutorialObjs in order, with tutorialData.tutorialPassed as both the progress
 * count and the index of the current step. Detector events and the full-load report both end in
 * CompleteCurrentStep, which moves the count on by one. A loaded record replaces the count through
 * SetTutorialData.
 */
#include "game/progression/TruckTutorial.h"

#include <fmt/format.h>

#include "game/core/PlayEvents.h"
#include "game/truck/WoodCollectorSpawner.h"

void TruckTutorial::TutorialItem::SetEnable(bool isActive) const {
  if (tutObject) tutObject->SetActive(isActive);
  if (detector) detector->GetSceneObject().SetActive(isActive);
}

void TruckTutorial::OnCreate() {
  MonoSingleton<TruckTutorial>::OnCreate();
  // Only the instance in charge listens, so a duplicate does not react to load reports.
  if (Instance() == this) WoodCollectorSpawner::onLoadChecked.Add(this, &TruckTutorial::OnFullCapacity);
}

void TruckTutorial::OnFirstActive() {
  for (const TutorialItem& step : tutorialObjs) {
    if (step.IsTriggerByEnter && step.detector) step.detector->onEnter.Add(this, &TruckTutorial::ShowNextTutorial);
    // Every step is switched off first, whatever the scene had active; the current one is then
    // switched on below.
    step.SetEnable(false);
  }
  if (tutorialData.tutorialPassed < static_cast<int>(tutorialObjs.size())) ShowCurrectTutorial();
}

void TruckTutorial::OnDestroy() {
  // The signal belongs to the class, not to an object, so it can outlive this tutorial and must
  // not keep its handler.
  WoodCollectorSpawner::onLoadChecked.Remove(this, &TruckTutorial::OnFullCapacity);
  for (const TutorialItem& step : tutorialObjs)
    if (step.detector) step.detector->onEnter.Remove(this, &TruckTutorial::ShowNextTutorial);
}

void TruckTutorial::SetTutorialData(const TutorialData& tutData) {
  // Must come before the count is replaced, or the hint of the old step would stay on beside the
  // new one.
  HideAll();
  tutorialData = tutData;
  // A count past the last step means every step is done; keep it at the count, so
  // the next save writes what the player could have reached.
  const int steps = static_cast<int>(tutorialObjs.size());
  // With 3 steps, a saved 7 becomes 3. An empty step list leaves the count untouched.
  if (steps > 0 && tutorialData.tutorialPassed > steps) tutorialData.tutorialPassed = steps;
  ShowCurrectTutorial();
}

bool TruckTutorial::IsValidTutorialData(const TutorialData& tutData, std::string& whyNot) const {
  if (tutData.tutorialPassed < 0) {
    whyNot = fmt::format("tutorialData.tutorialPassed is {}, below 0", tutData.tutorialPassed);
    return false;
  }
  return true;
}

void TruckTutorial::SetTutorialPass(int value) {
  tutorialData.tutorialPassed = value;
  ShowCurrectTutorial();
}

// An empty step list counts as finished, since 0 >= 0; this also keeps the callers from indexing
// past the end.
bool TruckTutorial::IsAllTutorialsRun() const {
  return tutorialData.tutorialPassed >= static_cast<int>(tutorialObjs.size());
}

void TruckTutorial::ShowCurrectTutorial() {
  // A negative count names no step.
  if (IsAllTutorialsRun() || tutorialData.tutorialPassed < 0) return;
  tutorialObjs[tutorialData.tutorialPassed].SetEnable(true);
}

// Does not look at which detector reported; it relies on the other steps' detector objects being
// switched off with their hints.
void TruckTutorial::ShowNextTutorial(engine::Collider& other) { CompleteCurrentStep(); }

void TruckTutorial::OnFullCapacity(bool isFull) {
  // A full load can end the first step only; later full loads find a count above 0 and change
  // nothing.
  if (isFull && tutorialData.tutorialPassed == 0 && !tutorialObjs.empty()) CompleteCurrentStep();
}

// The old step is switched off before the count moves, because the count is its index. The event
// goes out last, so listeners already see the new count.
void TruckTutorial::CompleteCurrentStep() {
  if (IsAllTutorialsRun() || tutorialData.tutorialPassed < 0) return;
  tutorialObjs[tutorialData.tutorialPassed].SetEnable(false);
  tutorialData.tutorialPassed += 1;
  ShowCurrectTutorial();
  PlayEvents::Raise(PlayEvent::TutorialStep, this);
}

void TruckTutorial::HideAll() const {
  for (const TutorialItem& step : tutorialObjs) step.SetEnable(false);
}
