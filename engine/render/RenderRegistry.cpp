/*
 * Picks cameras from the registry's lists and looks up the registry of the current app.
 * CamerasByDepth sorts a copy, leaving the enabling order that MainCamera relies on.
 */
#include "engine/render/RenderRegistry.h"

#include <algorithm>

#include "engine/render/Camera.h"

namespace engine {

std::vector<Camera*> RenderRegistry::CamerasByDepth() const {
  std::vector<Camera*> out = cameras_;
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->GetDepth() < b->GetDepth(); });
  return out;
}

Camera* RenderRegistry::MainCamera() const {
  for (Camera* c : cameras_)
    if (c->CompareTag("MainCamera")) return c;
  // Without a tagged camera, the one enabled earliest serves.
  return cameras_.empty() ? nullptr : cameras_.front();
}

RenderRegistry* RenderRegistry::Find() {
  return App::HasCurrent() ? App::Current().FindSystem<RenderRegistry>() : nullptr;
}

}  // namespace engine
