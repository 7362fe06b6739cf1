#pragma once
// The frame loop's drawing step: while the App renders (App::SetRendering), its
// Render() hook draws the world and the HUD with the attached GlRenderer into the
// bound framebuffer at the screen size (Screen::size()).
#include "engine/scene/App.h"

namespace engine::gl {

class GlRenderer;

class RenderSystem : public EngineSystem {
 public:
  // Drawn after every other system's Render().
  int SystemOrder() const override { return 1000; }
  void Render() override;

  // Also starts the world-label layout, which every drawn frame runs.
  void Attach(GlRenderer* renderer);
  GlRenderer* GetRenderer() const { return renderer_; }

 private:
  GlRenderer* renderer_ = nullptr;
};

}  // namespace engine::gl
