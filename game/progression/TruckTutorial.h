#pragma once
// The truck game's guided first steps: one hint at a time, each ended by the truck
// reaching the hint's trigger volume (the first one also by a full load).
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/runtime/JsonRecord.h"
#include "engine/scene/SceneObject.h"
#include "game/core/HitDetector.h"
#include "game/core/MonoSingleton.h"

class TruckTutorial : public engine::ComponentOf<TruckTutorial, MonoSingleton<TruckTutorial>> {
 public:
  struct TutorialItem {
    engine::Ref<engine::SceneObject> tutObject;  // the hint
    engine::Ref<HitDetector> detector;           // its enter event ends the step
    bool IsTriggerByEnter = true;

    // Switches the hint and the detector's object on or off together.
    void SetEnable(bool isActive) const;
  };

  // The tutorial's part of the save file.
  struct TutorialData {
    int tutorialPassed = 0;  // completed steps = index of the step shown
  };

  std::vector<TutorialItem> tutorialObjs;  // set in the scene, in order
  TutorialData tutorialData;

  // Adopts a loaded record; check it first with IsValidTutorialData.
  void SetTutorialData(const TutorialData& tutData);
  // Save check for GameSave: a count of 0 or more (a count past the last step means done).
  bool IsValidTutorialData(const TutorialData& tutData, std::string& whyNot) const;
  int TutorialPass() const { return tutorialData.tutorialPassed; }
  // Writes the count and shows the step at the new index.
  void SetTutorialPass(int value);
  bool IsAllTutorialsRun() const;
  // Shows the step at the current index, unless all are done.
  void ShowCurrectTutorial();
  // Completes the current step (the step detectors' enter handler).
  void ShowNextTutorial(engine::Collider& other);
  // The cargo logic's report after every load change (the tutorial joins its list).
  void OnFullCapacity(bool isFull);

 protected:
  void OnCreate() override;
  void OnFirstActive() override;
  void OnDestroy() override;

 private:
  void CompleteCurrentStep();
  void HideAll() const;
};

ENGINE_JSON_RECORD(TruckTutorial::TutorialData, tutorialPassed)
