/*
 * Watches the scene for the deed that the current hint waits for and then moves the tutorial on.
 * OnFrame first hides the pointers whose step is not the current one, then tests the deed for an
 * ongoing hint, at most once per kLookInterval. Hints with a display time of their own are left
 * alone.
 */
#include "scenes/bee/BeeTutorialSteps.h"

#include "engine/runtime/Time.h"
#include "engine/scene/World.h"
#include "game/land/LandBuySlot.h"
#include "game/modes/bee/colony/EggBox.h"
#include "game/modes/bee/colony/PlayerController.h"
#include "game/modes/bee/colony/Worker.h"
#include "game/modes/bee/hud/Tutorials.h"

namespace islehaul::bee {
namespace {
using Seq = Tutorials::TutorialSeq;

bool AnyTileBought() {
  for (const LandBuySlot* s : engine::FindComponents<LandBuySlot>(true))
    if (s->isUnlocked) return true;
  return false;
}
bool EggBoxFed() {
  // A worker is proof enough even when every box's count is 0; otherwise the step would depend on
  // a look catching the count above 0.
  if (!engine::FindComponents<Worker>().empty()) return true;
  for (const EggBox* box : engine::FindComponents<EggBox>())
    if (box->GetStorageCount() > 0) return true;
  return false;
}
void Hide(const engine::Ref<engine::SceneObject>& o) {
  // Called each frame, so an object that is already off is not switched again.
  if (o && o->IsActiveSelf()) o->SetActive(false);
}
}  // namespace

void BeeTutorialSteps::OnFrame() {
  Tutorials* tutorials = Tutorials::Instance();
  if (!tutorials || !tutorials->currentUnit) return;
  const Tutorials::TutorialUnit& unit = *tutorials->currentUnit;
  const PlayerController* queen = PlayerController::Instance();
  // Stands before the early returns below, so a pointer goes in the first frame of the next step
  // and does not wait for a look.
  if (unit.tutorialSeq != Seq::Gathering) Hide(gatherPointer);
  if (unit.tutorialSeq != Seq::Deliver) Hide(deliverPointer);
  if (unit.state != Tutorials::TutorialUnit::State::OnGoing || unit.displayDuration > 0.0f) return;
  // A look over the whole scene: a few times a second is soon enough for a hint.
  if (engine::Time::GetTimeAsDouble() < _nextLook) return;
  _nextLook = engine::Time::GetTimeAsDouble() + kLookInterval;
  bool done = false;
  switch (unit.tutorialSeq) {
    case Seq::Gathering:
      done = queen && queen->currentResAmount > 0;
      break;
    case Seq::Deliver:
      done = EggBoxFed();
      break;
    case Seq::GetWorker:
      done = !engine::FindComponents<Worker>().empty();
      break;
    case Seq::BuyLand:
      done = AnyTileBought();
      break;
    // Other steps are not ended from here.
    default:
      break;
  }
  if (done) tutorials->GoNextTutorial();
}

}  // namespace islehaul::bee
