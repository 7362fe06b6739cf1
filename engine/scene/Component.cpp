/*
 * Moves a component through its life as a guarded state machine kept in life_. A move checks the
 * current stage, writes the new one, then calls the virtual step, and the returned bool tells
 * World whether it happened. The enabled_ setting is separate: changing it only notifies World,
 * which drives the moves.
 */
#include "engine/scene/Component.h"

#include <utility>

#include "engine/runtime/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

// Owner, sequence, list places and life are left out on purpose, so they take their defaults: a
// copy of an enabled component starts unattached and Waiting, with only the setting carried over.
Component::Component(const Component& other) : Object(other), RoutineOwner(other), enabled_(other.enabled_) {}

Component::~Component() { StopAllRoutines(); }

Transform& Component::GetTransform() { return owner_->GetTransform(); }
const Transform& Component::GetTransform() const { return std::as_const(*owner_).GetTransform(); }

const std::string& Component::GetTag() const { return owner_->GetTag(); }
bool Component::CompareTag(std::string_view tag) const { return owner_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without an owner only the setting is stored; there is no object yet whose state could matter.
  if (owner_ && !IsDestroyed()) World::Current().OnComponentEnabledChanged(*this);
}

bool Component::CanStartRoutines() const { return owner_ && owner_->IsActiveInHierarchy() && !IsDestroyed(); }

void Component::OnRoutineRefused() const {
  Log::Warningf("Routine not started: \"{}\" is inactive", owner_ ? owner_->GetName() : std::string("(unattached)"));
}

// --- lifecycle moves -------------------------------------------------------------
// Each sets the new state before running its step, so a step that re-enters World
// (disables itself, destroys its object) sees where it already is.

bool Component::HoldCreation() {
  if (life_.GetStage() != ComponentLife::Stage::Waiting) return false;
  life_.Set(ComponentLife::Stage::Held);
  return true;
}

void Component::ReleaseCreation() {
  if (life_.GetStage() == ComponentLife::Stage::Held) life_.Set(ComponentLife::Stage::Waiting);
}

bool Component::RunCreate() {
  // A Held component is refused too, so OnCreate cannot run until ReleaseCreation has put it back
  // to Waiting.
  if (life_.GetStage() != ComponentLife::Stage::Waiting) return false;
  life_.Set(ComponentLife::Stage::Created);
  OnCreate();
  return true;
}

bool Component::RunEnable() {
  if (life_.GetStage() != ComponentLife::Stage::Created) return false;
  life_.Set(ComponentLife::Stage::Enabled);
  OnEnable();
  return true;
}

bool Component::RunDisable() {
  if (life_.GetStage() != ComponentLife::Stage::Enabled) return false;
  // Back to Created, not Waiting: enable and disable can alternate many times while OnCreate runs
  // once.
  life_.Set(ComponentLife::Stage::Created);
  OnDisable();
  return true;
}

bool Component::QueueFirstActive() {
  // Done is never reset, so OnFirstActive runs at most once in a component's life, however often
  // it is enabled again.
  if (life_.GetFirstActive() != ComponentLife::FirstActive::NotYet || !life_.IsEnabled()) return false;
  life_.Set(ComponentLife::FirstActive::Queued);
  return true;
}

bool Component::RunFirstActive() {
  if (life_.GetFirstActive() != ComponentLife::FirstActive::Queued) return false;
  if (!life_.IsEnabled()) {
    // Disabled again before its turn: it queues anew when next enabled.
    life_.Set(ComponentLife::FirstActive::NotYet);
    return false;
  }
  life_.Set(ComponentLife::FirstActive::Done);
  OnFirstActive();
  return true;
}

void Component::DropFirstActive() {
  if (life_.GetFirstActive() == ComponentLife::FirstActive::Queued) life_.Set(ComponentLife::FirstActive::NotYet);
}

bool Component::MarkDestroyQueued() {
  if (life_.IsDestroyQueued()) return false;
  life_.MarkDestroyQueued();
  return true;
}

void Component::RunDestroy() {
  ComponentLife::Stage from = life_.GetStage();
  // A nested call from OnDestroy finds Destroying and returns, so the step is not run twice.
  if (from == ComponentLife::Stage::Destroying || from == ComponentLife::Stage::Destroyed) return;
  life_.MarkDestroyQueued();
  StopAllRoutines();
  RunDisable();
  // Read after RunDisable, which leaves an enabled component at Created. A component still Waiting
  // or Held never had OnCreate, so it gets no OnDestroy either.
  bool wasCreated = life_.IsCreated();
  life_.Set(ComponentLife::Stage::Destroying);
  if (wasCreated) OnDestroy();
  life_.Set(ComponentLife::Stage::Destroyed);
  StopAllRoutines();  // OnDestroy may have started one
}

}  // namespace engine
