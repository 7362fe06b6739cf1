/*
 * Ties a renderer's listing to its enabled state, leaving the choice of list to Register.
 */
#include "engine/render/Renderer.h"

#include "engine/render/RenderRegistry.h"

namespace engine {

void Renderer::OnEnable() { Register(App::Current().System<RenderRegistry>(), true); }

void Renderer::OnDisable() {
  if (RenderRegistry* r = RenderRegistry::Find()) Register(*r, false);
}

}  // namespace engine
