/*
 * Moves the hole by joystick in the physics step and keeps two lists: the workers it has created
 * and the resources in range. The detector's enter and exit events feed the resource list and set
 * a matching flag on the resource itself, so list and flag have to change together. Worker
 * creation and start-up push the worker count to HoleUI. Deliveries go through CurrencyManager,
 * which decides whether a unit still fits.
 */
#include "game/modes/ant/HoleSpawner.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Joystick.h"
#include "game/core/HitDetector.h"
#include "game/core/PlayEvents.h"
#include "game/modes/ant/AntResource.h"
#include "game/modes/ant/AntWorker.h"
#include "game/modes/ant/HoleUI.h"
#include "game/truck/BaseDeliveredBox.h"
#include "game/wallet/CurrencyManager.h"

using engine::Vec3;

namespace {
// The resource a contact collider belongs to: on its parent or further up.
AntResource* ResourceOf(const engine::Collider& col) {
  // The search begins at the parent, so a resource component on the collider's own object is not
  // looked at; a collider without a parent belongs to no resource.
  const engine::Transform* parent = col.GetTransform().GetParent();
  return parent ? parent->GetSceneObject().GetComponentInParent<AntResource>(true) : nullptr;
}

template <class T>
bool Listed(const std::vector<engine::Ref<T>>& list, const T* item) {
  return std::any_of(list.begin(), list.end(), [item](const engine::Ref<T>& r) { return r.Get() == item; });
}
}  // namespace

void HoleSpawner::OnFirstActive() {
  if (HoleUI* ui = HoleUI::Instance()) {
    // The panel follows this transform; until it has a target it skips its positioning.
    ui->_target = &GetTransform();
    ui->UpdateStats(WorkerCount());
  }
  if (_dirGraphic) _dirGraphic->GetTransform().SetLocalScale(Vec3(1.0f) * _resourceDetectRange);
  // Each handler added here is removed in OnDestroy with the same object and method, so the
  // detector never calls a hole that is gone.
  if (_detector) {
    _detector->onEnter.Add(this, &HoleSpawner::OnResourceEnterRange);
    _detector->onExit.Add(this, &HoleSpawner::OnResourceExitRange);
  }
}

void HoleSpawner::OnDestroy() {
  if (_detector) {
    _detector->onEnter.Remove(this, &HoleSpawner::OnResourceEnterRange);
    _detector->onExit.Remove(this, &HoleSpawner::OnResourceExitRange);
  }
}

void HoleSpawner::OnPhysicsStep() {
  if (!_variableJoystick) return;
  const Vec3 raw =
      engine::math::kForward * _variableJoystick->Vertical() + engine::math::kRight * _variableJoystick->Horizontal();
  // Only the direction counts: any deflection slides at full speed.
  const Vec3 v = engine::math::Normalize(raw);
  // With the stick at rest there is no direction to look in, so the hole keeps its place and its
  // last facing.
  if (v == Vec3(0.0f)) return;
  const float dt = engine::Time::GetDeltaTime();
  const engine::Quat look = engine::math::LookRotation(v, engine::math::kUp);
  if (_graphic) {
    engine::Transform& g = _graphic->GetTransform();
    // The body eases round while the indicator below turns at once. At speed 10 and a step of 0.02
    // s it covers 0.2 of the remaining turn per step.
    g.SetRotation(engine::math::Slerp(g.GetRotation(), look, dt * _rotationSpeed));
  }
  if (_dirGraphic) _dirGraphic->GetTransform().SetRotation(look);
  GetTransform().SetPosition(GetTransform().GetPosition() + v * _moveSpeed * dt);
}

AntWorker* HoleSpawner::SpawnWorker() {
  if (!_workerPrefab) {
    engine::Log::Error("HoleSpawner has no worker template; no worker is created");
    return nullptr;
  }
  const Vec3 at = GetHolePos();
  AntWorker& worker = engine::Clone(*_workerPrefab, at, engine::math::Identity());
  // The worker is listed before the panel is updated, because WorkerCount() is the size of this
  // list.
  _workers.emplace_back(&worker);
  AntWorker& last = *_workers.back();
  last.Setup(this, nullptr, Vec3(0.0f), false);
  last.SetState(AntWorker::WorkerState::ReturnToHole);
  if (HoleUI* ui = HoleUI::Instance()) ui->UpdateStats(WorkerCount());
  return &last;
}

// Also false when there is no currency manager. The deposit event is raised after a unit has been
// handed over, so a refused delivery stays silent.
bool HoleSpawner::DeliverResource(std::string_view id) {
  CurrencyManager* currencies = CurrencyManager::Instance();
  if (!currencies || currencies->CheckCurrencyFull(id)) return false;
  currencies->CollectCurrency(id, 1);
  PlayEvents::Raise(PlayEvent::AntDeposit, this);
  return true;
}

bool HoleSpawner::IsResourcesInRange() const { return ResourcesInRangeCount() > 0; }

int HoleSpawner::ResourcesInRangeCount() const {
  // A resource used up inside the range leaves without an exit report; it no longer counts.
  return static_cast<int>(
      std::count_if(_resourceInRange.begin(), _resourceInRange.end(), [](const auto& r) { return bool(r); }));
}

// Without a spawn point the hole's own centre serves instead.
Vec3 HoleSpawner::GetHolePos() const {
  return _workerSpawner ? _workerSpawner->GetPosition() : GetTransform().GetPosition();
}

Vec3 HoleSpawner::GetHoleRimPos(const Vec3& pos) const {
  const Vec3 own = GetTransform().GetPosition();
  // At the centre itself there is no direction to normalize, so the centre is returned.
  if (pos == own) return own;
  // With the centre at the origin and a rim of 1, a position of (3, 0, 4) gives (0.6, 0, 0.8).
  // Height counts in the direction too.
  return own + engine::math::Normalize(pos - own) * _rimSize;
}

void HoleSpawner::OnResourceEnterRange(engine::Collider& col) {
  AntResource* resource = ResourceOf(col);
  if (!resource) return;
  // Dead references are swept out here, since a resource destroyed inside the range sends no exit
  // that would remove it.
  std::erase_if(_resourceInRange, [](const auto& r) { return !r; });
  // One resource may report several colliders; it is listed and flagged once.
  if (Listed(_resourceInRange, resource)) return;
  _resourceInRange.emplace_back(resource);
  resource->SetInHoleRange(true);
}

void HoleSpawner::OnResourceExitRange(engine::Collider& col) {
  AntResource* resource = ResourceOf(col);
  if (!resource || !Listed(_resourceInRange, resource)) return;
  // The same pass drops references that have died. The flag can still be cleared afterwards
  // because `resource` comes from the collider, not from the list.
  std::erase_if(_resourceInRange, [resource](const auto& r) { return !r || r.Get() == resource; });
  resource->SetInHoleRange(false);
}

void HoleSpawner::OnDeliveredBoxEnterRange(engine::Collider& col) {
  BaseDeliveredBox* box = col.GetComponentInParent<BaseDeliveredBox>(true);
  if (!box || Listed(_deliveredInRange, box)) return;
  _deliveredInRange.emplace_back(box);
  box->SetInHoleRange(true);
}

void HoleSpawner::OnDeliveredBoxExitRange(engine::Collider& col) {
  BaseDeliveredBox* box = col.GetComponentInParent<BaseDeliveredBox>(true);
  if (!box || !Listed(_deliveredInRange, box)) return;
  std::erase_if(_deliveredInRange, [box](const auto& r) { return !r || r.Get() == box; });
  box->SetInHoleRange(false);
}
