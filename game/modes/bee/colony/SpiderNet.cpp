/*
 * Counts pieces delivered by bees until the net is full, then credits the player with extra
 * workers and has the net removed.
 */
#include "game/modes/bee/colony/SpiderNet.h"

#include "engine/scene/World.h"
#include "game/core/FXManager.h"
#include "game/modes/bee/colony/BaseWorker.h"
#include "game/modes/bee/colony/FollowTarget.h"
#include "game/modes/bee/colony/PlayerController.h"

void SpiderNet::Initilize() {
  AttachStorageLabel();
  BaseDeliveredBox::Initilize();
  RefreshLabel();
}

void SpiderNet::OnDeliver(FollowTarget& unit) {
  // A full net takes nothing more: the bee is turned back before the base delivery can count its
  // piece.
  if (IsStorageMax()) {
    unit.ReturnWithResource();
    return;
  }
  BaseDeliveredBox::OnDeliver(unit);
  // Back from a net, not from a storage box: the next piece goes to the net again.
  unit.SetState(FollowTarget::UnitState::ReturnFromNet);
  RefreshLabel();
  if (IsStorageMax()) AddMinion(unit);
}

void SpiderNet::AddMinion(FollowTarget& unit) {
  // Read before the removal below, because the effect at the end still needs the place where the
  // net stood.
  const engine::Vec3 at = GetTransform().GetPosition();
  if (BaseWorker* owner = unit.GetOwner())
    owner->RemoveResource(this);
  else
    engine::Destroy(GetSceneObject());
  OnObjectDestroy();
  if (PlayerController* player = PlayerController::Instance()) {
    player->workerCount += _addedMinionAmount;
    player->SetWorkerCountTMP(_addedMinionAmount);
  }
  if (FXManager* fx = FXManager::Instance()) fx->PlaySpawnGood(at, 1.0f);
}
