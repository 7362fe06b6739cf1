/*
 * Hands each rendered frame to the attached renderer, with the screen size cut to whole pixels,
 * and draws nothing while none is attached.
 */
#include "engine/gl/RenderSystem.h"

#include "engine/gl/GlRenderer.h"
#include "engine/layout/WorldLabelLayout.h"
#include "engine/runtime/Screen.h"

namespace engine::gl {

void RenderSystem::Attach(GlRenderer* renderer) {
  renderer_ = renderer;
  if (renderer && App::HasCurrent()) App::Current().System<WorldLabelLayout>();
}

void RenderSystem::Render() {
  if (!renderer_) return;
  Vec2 screen = Screen::GetSize();
  renderer_->DrawFrame(glm::ivec2(static_cast<int>(screen.x), static_cast<int>(screen.y)));
}

}  // namespace engine::gl
