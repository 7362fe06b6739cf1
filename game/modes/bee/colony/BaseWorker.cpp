/*
 * Runs a group of bees for its owner, the queen. Trigger contacts fill targetResources;
 * ReleaseUnits splits the bees at home among those targets, and the ReleaseBee routine sends them
 * out in waves through SendBee. Bees on their way are kept in `bees`, while currentWorkerCount and
 * currentResAmount hold what is still at home. Targets and bees can be destroyed at any time, so
 * the lists hold references that are checked before use.
 */
#include "game/modes/bee/colony/BaseWorker.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Math.h"
#include "engine/runtime/Log.h"
#include "engine/scene/World.h"
#include "game/core/AnimParams.h"
#include "game/core/PlayEvents.h"
#include "game/core/PrefabManager.h"
#include "game/core/Tags.h"
#include "game/modes/bee/colony/FollowTarget.h"
#include "game/modes/bee/colony/ReleasePlan.h"
#include "game/modes/bee/colony/StorageBox.h"
#include "game/modes/bee/hud/WorkerUI.h"
#include "game/truck/BaseDeliveredBox.h"
#include "game/truck/BaseResource.h"
#include "game/ui/UIManager.h"

namespace {
// Bees carry a piece to delivered boxes and, in this mode, to nets.
bool TakesPieces(const BaseResource& target) {
  return target.IsDeliveredBox() || target.BaseResourceType == BaseResourceType::Net;
}
}  // namespace

bool BaseWorker::IsStorageInRange() const { return static_cast<bool>(_storage); }

void BaseWorker::OnFirstActive() {
  if (!_workerTrasnform) _workerTrasnform = &GetTransform();
  // The label has to exist before the counts below are set; the two calls with 0 change nothing
  // and just write the starting values to it.
  Initilize();
  currentWorkerCount = workerCount;
  SetWorkerCountTMP(0);
  AddResource(0);
}

void BaseWorker::Initilize() {
  if (UIManager* ui = UIManager::Instance())
    if (UI_follow_worldObject* label = ui->CreateWorkerUI(GetSceneObject()))
      _workerUI = label->GetComponent<Thistlebay::UI::WorkerUI>();
}

void BaseWorker::OnFrame() { UpdateAnimation(); }

// Moving wins over acting: a worker that does both shows state 2, not 3. The custom speed applies
// to moving alone and is put back to 1 otherwise.
void BaseWorker::UpdateAnimation() {
  if (!_anim) return;
  if (isMoving) {
    _anim->SetSpeed(_animSpeed);
    _anim->SetInteger(anim_params::AnimationState, 2);
  } else {
    _anim->SetSpeed(1.0f);
    _anim->SetInteger(anim_params::AnimationState, isInAction ? 3 : 1);
  }
}

// `amount` is a change, not a new total: SendBee passes -1 for a bee that leaves.
void BaseWorker::SetWorkerCountTMP(int amount) {
  currentWorkerCount += amount;
  if (_workerUI) _workerUI->SetUnitAmount(currentWorkerCount);
}

// Takes a change as well. Nothing is clamped here, so callers must check the stock and the room
// first.
void BaseWorker::AddResource(int amount) {
  currentResAmount += amount;
  if (_workerUI) _workerUI->SetResAmount(currentResAmount, resAmountCapacity);
}

void BaseWorker::RemoveUnit(FollowTarget* unit) {
  // References to bees already destroyed go in the same pass.
  std::erase_if(bees, [unit](const engine::Ref<FollowTarget>& b) { return !b || b.Get() == unit; });
}

engine::SphereCollider* BaseWorker::seekingCollider() {
  // Looked up on first use and then kept.
  if (!_seekingCollider) _seekingCollider = GetComponent<engine::SphereCollider>();
  return _seekingCollider.Get();
}

FollowTarget* BaseWorker::_workerPrefab() const {
  PrefabManager* prefabs = PrefabManager::Instance();
  engine::SceneObject* unit = prefabs ? prefabs->GetWorkerUnit() : nullptr;
  return unit ? unit->GetComponentInChildren<FollowTarget>(true) : nullptr;
}

void BaseWorker::PruneTargets() {
  std::erase_if(targetResources, [](const engine::Ref<BaseResource>& r) { return !r; });
}

// --- release ---------------------------------------------------------------------

void BaseWorker::ReleaseUnits() {
  // The split must be ready before the routine starts, since the routine reads amountGroup.
  // Stopping the old routine first keeps two releases from sending bees side by side.
  isRelease = true;
  SplitGroup();
  StopRoutine(rBee);
  rBee = StartRoutine(ReleaseBee());
}

std::vector<int> BaseWorker::PlanSplit() const {
  // Falls back to its own transform, because _workerTrasnform may be unset until OnFirstActive has
  // run.
  const engine::Vec3 from = _workerTrasnform ? _workerTrasnform->GetPosition() : GetTransform().GetPosition();
  return ReleasePlan::Split(currentWorkerCount, from, targetResources);
}

void BaseWorker::SplitGroup() { amountGroup = PlanSplit(); }

// Counts the pieces under way to the queen: bees flying out to a source, and bees returning with a
// piece. A bee whose target is gone still counts as flying to a source. With one bee on its way to
// a source, one coming back loaded and one carrying a piece to a box, the result is 2.
int BaseWorker::PiecesComing() const {
  int coming = 0;
  for (const auto& ref : bees) {
    const FollowTarget* bee = ref.Get();
    if (!bee) continue;
    const BaseResource* target = bee->targetResource.Get();
    const bool toSource = bee->IsToResource() && !bee->isReturning && (!target || !TakesPieces(*target));
    const bool bringing = bee->isReturning && bee->isHasResource;
    if (toSource || bringing) ++coming;
  }
  return coming;
}

void BaseWorker::SendBee(BaseResource& target) {
  FollowTarget* prefab = _workerPrefab();
  // Without a template nothing is sent, and neither bees nor pieces are deducted.
  if (!prefab) return;
  const engine::Vec3 at = _workerTrasnform ? _workerTrasnform->GetPosition() : GetTransform().GetPosition();
  FollowTarget& bee = engine::Clone(*prefab, at, engine::Quat(1, 0, 0, 0));
  bees.emplace_back(&bee);
  // Target, owner and piece are all set before the bee is switched on, so it never runs active
  // without them.
  bee._target = &target.GetTransform();
  bee.targetResource = &target;
  bee.SetOwner(this);
  if (TakesPieces(target)) {
    bee.ShowPiece(true);
    bee.isHasResource = true;
    // The piece leaves the stock on departure, not on arrival, so the next bee of the same wave
    // already sees the lower amount.
    AddResource(-1);
  }
  bee.GetSceneObject().SetActive(true);
  SetWorkerCountTMP(-1);
  PlayEvents::Raise(PlayEvent::BeeSent, this);
}

engine::Routine BaseWorker::ReleaseBee() {
  // Copied once, so a change of workerCount during the release does not alter the number of waves.
  const int waves = workerCount;
  for (int wave = 0; wave < waves; ++wave) {
    // The conditions are tested anew for every bee, because each one sent lowers the counts and
    // targets may vanish during the pause between waves.
    const bool more = ReleasePlan::Wave(amountGroup, targetResources.size(), [this](size_t j) {
      BaseResource* target = targetResources[j].Get();
      if (!target || currentWorkerCount < 1) return false;
      if (TakesPieces(*target) && currentResAmount < 1) return false;
      // A bee whose piece the queen has no room for waits at her with it, out of hand:
      // with all of them waiting she could never send one to a box again.
      if (!TakesPieces(*target) && !HasRoomForAnotherPiece()) return false;
      SendBee(*target);
      return true;
    });
    if (!more) co_return;
    // _spawnSpeed is a pause in seconds: a larger value makes the release slower.
    co_await engine::Seconds(_spawnSpeed);
  }
}

void BaseWorker::StopRelease() {
  isRelease = false;
  StopRoutine(rBee);
  // The loop walks a copy, so a bee removed through RemoveUnit on the way cannot invalidate it.
  // Bees keep their piece if they have one.
  for (const auto& bee : std::vector<engine::Ref<FollowTarget>>(bees))
    if (bee) bee->ReturnToQueen(bee->isHasResource);
}

// Runs without end and releases by itself whenever a worker is at home and the storage in range
// has room. After a release it waits 2.5 s before it looks again.
engine::Routine BaseWorker::OnReleaseUnit() {
  for (;;) {
    if (currentWorkerCount >= 1 && _storage && !_storage->IsStorageMax()) {
      ReleaseUnits();
      co_await engine::Seconds(2.5f);
    }
    // This wait is what gives control back when no release is due; without it the loop would never
    // leave the frame.
    co_await engine::NextFrame();
  }
}

void BaseWorker::RemoveResource(BaseResource* resource, engine::SceneObject* obj) {
  if (!resource) return;
  // A resource that is not listed is still detached from its bees and destroyed below.
  auto it = std::find_if(targetResources.begin(), targetResources.end(),
                         [resource](const engine::Ref<BaseResource>& r) { return r.Get() == resource; });
  if (it != targetResources.end()) {
    engine::Log::Info(resource->GetSceneObject().GetName() + "Has been removed");
    targetResources.erase(it);
  }
  // Bees bound for the resource are recalled before it is destroyed, while it can still be
  // compared with their target. The copy protects the loop from changes to `bees`.
  for (const auto& bee : std::vector<engine::Ref<FollowTarget>>(bees)) {
    if (!bee || bee->targetResource.Get() != resource) continue;
    bee->ReturnToQueen(bee->isHasResource);
    bee->targetResource = nullptr;
  }
  resource->targetWorker = nullptr;
  // Destruction comes last because the steps above still use the resource. `obj` names another
  // object to destroy in its place; null means the resource's own.
  engine::Destroy(obj ? *obj : resource->GetSceneObject());
}

// --- targets in range ------------------------------------------------------------

int BaseWorker::CountContact(engine::Collider& other, int delta) { return _contacts.Change(other, delta); }

namespace {
// Looks on the collider's own object first, then through the children of its parent, so the
// collider may be a sibling of the component.
BaseResource* ResourceOf(engine::Collider& other) {
  if (auto* r = other.GetComponent<BaseResource>()) return r;
  engine::Transform* parent = other.GetTransform().GetParent();
  return parent ? parent->GetSceneObject().GetComponentInChildren<BaseResource>() : nullptr;
}
bool Contains(const std::vector<engine::Ref<BaseResource>>& list, const BaseResource* r) {
  return std::any_of(list.begin(), list.end(), [r](const engine::Ref<BaseResource>& x) { return x.Get() == r; });
}
}  // namespace

void BaseWorker::OnTriggerEnter(engine::Collider& other) {
  const engine::SceneObject& o = other.GetSceneObject();
  const bool resource = o.CompareTag(tags::ResourceBox), house = o.CompareTag(tags::House);
  // A player's worker ignores storage boxes, here and on leaving, so the contact counts stay in
  // balance.
  const bool storage = o.CompareTag(tags::Storage) && !IsPlayer();
  if (!resource && !house && !storage) return;
  if (CountContact(other, 1) > 1) return;  // already in touch through another collider
  // Dead entries go before new ones are added, so they do not pile up in the list.
  PruneTargets();
  if (resource || house) {
    BaseResource* target = resource ? ResourceOf(other) : other.GetComponent<BaseResource>();
    if (!target || Contains(targetResources, target)) return;
    // A newly found target clears the release flag; one that is already listed has returned above
    // and leaves it alone.
    isRelease = false;
    isOnResourceRadius = true;
    if (house) isOnHouseRadius = true;
    targetResources.emplace_back(target);
    target->targetWorker = this;
    return;
  }
  StorageBox* box = other.GetComponent<StorageBox>();
  if (!box) return;
  _storage = box;
  // The box is kept twice: as _storage for the room check in OnReleaseUnit, and as a target so
  // that bees can be sent to it.
  if (!Contains(targetResources, box)) targetResources.emplace_back(box);
}

void BaseWorker::OnTriggerLeave(engine::Collider& other) {
  const engine::SceneObject& o = other.GetSceneObject();
  const bool resource = o.CompareTag(tags::ResourceBox), house = o.CompareTag(tags::House);
  const bool storage = o.CompareTag(tags::Storage) && !IsPlayer();
  if (!resource && !house && !storage) return;
  // If two colliders touch the same target, the count goes 1, 2 and back 1, 0; the target is added
  // at the first 1 and dropped at 0.
  if (CountContact(other, -1) > 0) return;  // still touched by another of the queen's colliders
  const auto remove = [this](BaseResource* r) {
    std::erase_if(targetResources, [r](const engine::Ref<BaseResource>& x) { return !x || x.Get() == r; });
  };
  if (resource) {
    BaseResource* target = ResourceOf(other);
    if (!target) return;
    remove(target);
    // Another worker may have claimed the resource since, and its claim must not be wiped.
    if (target->targetWorker.Get() == this) target->targetWorker = nullptr;
    // Bees heading there lose their target but are not called back here, unlike in RemoveResource.
    for (const auto& bee : bees)
      if (bee && bee->targetResource.Get() == target) bee->targetResource = nullptr;
    if (targetResources.empty()) isOnResourceRadius = false;
    return;
  }
  if (house) {
    isOnHouseRadius = false;
    BaseResource* target = other.GetComponent<BaseResource>();
    if (!target) return;
    remove(target);
    if (target->targetWorker.Get() == this) target->targetWorker = nullptr;
    return;
  }
  if (StorageBox* box = other.GetComponent<StorageBox>()) remove(box);
  // With no storage in range, OnReleaseUnit starts no further release.
  _storage = nullptr;
}
