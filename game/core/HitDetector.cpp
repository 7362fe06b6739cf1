#include "game/core/HitDetector.h"

bool HitDetector::Passes(const engine::Collider& other) const {
  return !_tagFilter.empty() && other.CompareTag(_tagFilter);
}

void HitDetector::OnTriggerEnter(engine::Collider& other) {
  if (Passes(other) && onEnter.HasListeners()) onEnter.Invoke(other);
}

void HitDetector::OnTriggerStay(engine::Collider& other) {
  if (Passes(other) && onStay.HasListeners()) onStay.Invoke(other);
}

void HitDetector::OnTriggerLeave(engine::Collider& other) {
  if (Passes(other) && onExit.HasListeners()) onExit.Invoke(other);
}
