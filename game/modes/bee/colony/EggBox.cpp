/*
 * Fills up piece by piece as bees arrive and, on the piece that fills it, puts a worker queen in
 * its place and destroys itself. A delivery and a restored save share the same placing step, but
 * only a delivery plays the effect and raises the event.
 */
#include "game/modes/bee/colony/EggBox.h"

#include "engine/assets/AssetStore.h"
#include "engine/runtime/Log.h"
#include "engine/scene/World.h"
#include "game/core/FXManager.h"
#include "game/core/PlayEvents.h"
#include "game/core/TemplatePaths.h"
#include "game/modes/bee/colony/BaseWorker.h"
#include "game/modes/bee/colony/FollowTarget.h"
#include "game/modes/bee/colony/Worker.h"

void EggBox::Initilize() {
  AttachStorageLabel();
  BaseDeliveredBox::Initilize();
  RefreshLabel();
}

void EggBox::OnDeliver(FollowTarget& unit) {
  // Full before this piece: the bee keeps it and flies home. ReturnToQueen sets isReturning, so
  // IsCarryingTo turns false and the next stay step does not offer the piece again.
  if (IsStorageMax()) {
    unit.SetState(FollowTarget::UnitState::ReturnWithResource);
    unit.ReturnToQueen(true);
    return;
  }
  BaseDeliveredBox::OnDeliver(unit);
  RefreshLabel();
  if (IsStorageMax()) GenerateWorker(unit);
}

void EggBox::PlaceWorker() {
  const engine::Vec3 at = GetTransform().GetPosition();
  engine::SceneObject* prefab = engine::AssetStore::LoadTemplate(template_paths::WorkersFolder + _workerPrefabName);
  Worker* worker = prefab ? prefab->GetComponentInChildren<Worker>(true) : nullptr;
  if (worker) {
    Worker& hatched = engine::Clone(*worker, at, engine::Quat(1, 0, 0, 0));
    // Both points are set before SetActive, so code that runs on activation can already read them.
    hatched.SetGatheringPoint(_gatheringPoint.Get());
    hatched.SetStoragePoint(_storagePoint.Get());
    hatched.GetSceneObject().SetActive(true);
  } else {
    engine::Log::Warningf("Missing worker queen template Workers/{}", _workerPrefabName);
  }
}

void EggBox::HatchSaved() {
  PlaceWorker();
  engine::Destroy(GetSceneObject());
  // A box on land not yet shown never made its label.
  if (baseUI) OnObjectDestroy();
}

void EggBox::GenerateWorker(FollowTarget& unit) {
  const engine::Vec3 at = GetTransform().GetPosition();
  PlaceWorker();
  if (FXManager* fx = FXManager::Instance()) fx->PlaySpawnGood(at, 1.5f);
  PlayEvents::Raise(PlayEvent::EggHatched, this);
  // RemoveResource takes the box off the owner's target list as well as destroying it; without an
  // owner only the destroying is left to do.
  if (BaseWorker* owner = unit.GetOwner())
    owner->RemoveResource(this);
  else
    engine::Destroy(GetSceneObject());
  OnObjectDestroy();
}
