#include "game/modes/bee/colony/WorkerStorage.h"

#include "engine/scene/SceneObject.h"
#include "game/core/Tags.h"
#include "game/modes/bee/colony/BaseWorker.h"
#include "game/modes/bee/colony/FollowTarget.h"

namespace {
FollowTarget* BeeOf(engine::Collider& other) {
  return other.GetSceneObject().CompareTag(tags::WorkerBee) ? other.GetComponent<FollowTarget>() : nullptr;
}
// A queen takes back only her own bees: another queen's bee passing through must
// not hand its piece to an owner far away.
bool Mine(const FollowTarget& bee, const engine::Component& storage) {
  const BaseWorker* owner = bee.GetOwner();
  return owner && storage.GetTransform().IsChildOf(owner->GetTransform());
}
void BackFromBox(FollowTarget& bee) {
  if (bee.IsReturnFromStorage())
    bee.ReturnFromStorage();
  else if (bee.IsReturnFromNet())
    bee.ReturnFromNet();
}
}  // namespace

void WorkerStorage::OnTriggerEnter(engine::Collider& other) {
  FollowTarget* bee = BeeOf(other);
  if (bee && Mine(*bee, *this)) BackFromBox(*bee);
}

void WorkerStorage::OnTriggerStay(engine::Collider& other) {
  FollowTarget* bee = BeeOf(other);
  if (!bee || !Mine(*bee, *this)) return;
  if (bee->IsReturnWithResource())
    bee->DeliverResourceToWorker();
  else if (bee->IsReturnWithNoResource())
    bee->ReturnWithNoResource();
  else
    // A bee that turned back from a box while still inside the volume sees no new
    // enter: take it here, once, as its state changes on the call.
    BackFromBox(*bee);
}
