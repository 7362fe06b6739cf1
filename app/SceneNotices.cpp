#include "app/SceneNotices.h"

#include "engine/runtime/Log.h"
#include "engine/scene/Scene.h"

namespace islehaul {

// After the first frame of a scene: by then it is built and running.
void SceneNotices::AfterLateFrame() {
  if (said_ || !engine::App::HasCurrent()) return;
  said_ = true;
  engine::Log::Noticef("Scene {} loaded", engine::App::Current().GetWorld().GetActiveScene().GetName());
}

}  // namespace islehaul
