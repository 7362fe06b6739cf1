/*
 * Hands a dropped piece to the first worker that accepts it. The detector's stay signal calls
 * OnEnter again while a collider remains inside, so a worker that could not take the piece at
 * first gets another chance without leaving. Once accepted, the piece gives the worker its
 * currency id, leaves the spawner's list and is destroyed.
 */
#include "game/truck/DropHolder.h"

#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "game/core/HitDetector.h"
#include "game/core/PlayEvents.h"
#include "game/truck/WoodCollectorSpawner.h"
#include "game/truck/WoodWorker.h"
#include "game/wallet/Currency.h"

std::string DropHolder::GetCurrencyID() const { return _currency ? _currency->ID() : std::string(); }

void DropHolder::OnFirstActive() {
  if (detector) detector->onStay.Add(this, &DropHolder::OnEnter);
}

void DropHolder::OnDestroy() {
  if (detector) detector->onStay.Remove(this, &DropHolder::OnEnter);
}

void DropHolder::OnEnter(engine::Collider& other) {
  if (isPicked) return;
  WoodWorker* worker = other.GetSceneObject().GetComponent<WoodWorker>();
  if (!worker) return;
  // On a refusal nothing has been marked or removed yet, so the piece stays on offer.
  if (!worker->OnPickDrop(GetSceneObject(), _currency)) return;
  worker->_holdingId = GetCurrencyID();
  if (WoodCollectorSpawner* spawner = WoodCollectorSpawner::Instance()) spawner->RemoveDropRes(GetSceneObject());
  // Marked before it goes, so a second worker in the same step is ignored.
  isPicked = true;
  PlayEvents::Raise(PlayEvent::PiecePicked, this);
  engine::Destroy(GetSceneObject());
}
