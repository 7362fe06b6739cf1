#include "engine/gl/RenderSystem.h"

#include "engine/gl/GlRenderer.h"
#include "engine/input/Input.h"

namespace engine::gl {

void RenderSystem::Render() {
  if (!renderer_) return;
  Vec2 screen = Input::screenSize();
  renderer_->DrawFrame(glm::ivec2(static_cast<int>(screen.x), static_cast<int>(screen.y)));
}

}  // namespace engine::gl
