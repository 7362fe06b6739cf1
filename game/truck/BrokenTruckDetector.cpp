/*
 * Switches a UI object on when a collider enters the detector's volume and off when one leaves,
 * without checking which collider it was.
 */
#include "game/truck/BrokenTruckDetector.h"

#include "engine/physics/Collider.h"
#include "game/core/HitDetector.h"

void BrokenTruckDetector::OnFirstActive() {
  if (!detector) return;
  detector->onEnter.Add(this, &BrokenTruckDetector::OnEnter);
  detector->onExit.Add(this, &BrokenTruckDetector::OnExit);
}

void BrokenTruckDetector::OnEnter(engine::Collider&) {
  if (unlockTruckUIObject) unlockTruckUIObject->SetActive(true);
}

void BrokenTruckDetector::OnExit(engine::Collider&) {
  if (unlockTruckUIObject) unlockTruckUIObject->SetActive(false);
}
