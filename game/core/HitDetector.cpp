/*
 * Forwards trigger reports through one shared test, Passes. The listener check comes first, so a
 * callback list nobody listens to costs no tag comparison.
 */
#include "game/core/HitDetector.h"

bool HitDetector::Passes(const engine::Collider& other) const {
  return !_tagFilter.empty() && other.CompareTag(_tagFilter);
}

void HitDetector::OnTriggerEnter(engine::Collider& other) {
  if (onEnter.HasListeners() && Passes(other)) onEnter.Invoke(other);
}

void HitDetector::OnTriggerStay(engine::Collider& other) {
  if (onStay.HasListeners() && Passes(other)) onStay.Invoke(other);
}

void HitDetector::OnTriggerLeave(engine::Collider& other) {
  if (onExit.HasListeners() && Passes(other)) onExit.Invoke(other);
}
