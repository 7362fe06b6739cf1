/*
 * Tells delivery places from other resources and removes an object's label from the scene.
 */
#include "game/truck/BaseResource.h"

#include "engine/runtime/Log.h"
#include "engine/scene/World.h"
#include "game/ui/UI_follow_worldObject.h"

bool BaseResource::IsDeliveredBox() const {
  return BaseResourceType == ::BaseResourceType::House || BaseResourceType == ::BaseResourceType::Storage;
}

// BaseDeliveredBox overrides this step and calls its own Initilize, a different method, so
// Initialize does not run there.
void BaseResource::OnFirstActive() { Initialize(); }

void BaseResource::OnObjectDestroy() {
  if (baseUI) {
    engine::Destroy(baseUI->GetSceneObject());
    return;
  }
  engine::Log::Warningf("Base UI of {} has not assigned or missing", GetSceneObject().GetName());
}
