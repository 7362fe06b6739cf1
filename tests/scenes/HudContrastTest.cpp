// The layout audits of every mode (the *LayoutAuditTest.cpp files, built into this
// program too) with each view drawn as the game draws it, under Xvfb, and every HUD
// text's contrast against what is behind it judged (HudContrast.h). Here only the
// contrast counts: the layout's own findings are the audit program's.
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/AssetStore.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/GlWindow.h"
#include "engine/gl/RenderSystem.h"
#include "engine/gl/RenderTarget.h"
#include "tests/scenes/HudContrast.h"
#include "tests/scenes/LayoutAudit.h"

namespace {

struct Gpu {
  engine::gl::GlWindow window;
  engine::gl::GlRenderer renderer;
  engine::gl::RenderTarget target;
  std::string error;
  bool ok = false;
};

class DrawnViews : public ::testing::Environment {
 public:
  void SetUp() override {
    gpu_ = std::make_unique<Gpu>();
    engine::gl::RendererOptions ro;
    ro.spriteFolder = std::string(GAME_ASSETS_DIR) + "/sprites";
    engine::gl::WindowOptions wo;
    wo.hidden = true;
    wo.vsync = false;
    gpu_->ok = gpu_->window.Open(wo, gpu_->error) && gpu_->renderer.Init(ro, gpu_->error);
    // The pictures compared are drawn straight, each the whole HUD.
    if (gpu_->ok) gpu_->renderer.GetHudLayer().SetLayered(false);
    layout_audit::ExtraChecks& extra = layout_audit::Extra();
    extra.only = true;
    extra.started = [this](engine::App& app, const layout_audit::Shape& shape) {
      if (!gpu_->ok) return;
      // Drawn only when a view is looked at: the play between stays headless and quick.
      app.System<engine::gl::RenderSystem>().Attach(&gpu_->renderer);
      if (!gpu_->target.Create(static_cast<int>(shape.size.x), static_cast<int>(shape.size.y)))
        gpu_->error = "cannot create an offscreen framebuffer";
    };
    extra.view = [this](const engine::ScreenLayout& layout) -> std::vector<std::string> {
      if (!gpu_->ok || gpu_->target.GetWidth() == 0) return {"no OpenGL 3.3 display: " + gpu_->error};
      return hud_contrast::Findings(hud_contrast::JudgeTexts(layout, gpu_->renderer, gpu_->target));
    };
  }
  void TearDown() override {
    layout_audit::Extra() = {};
    gpu_.reset();
  }

 private:
  std::unique_ptr<Gpu> gpu_;
};

[[maybe_unused]] ::testing::Environment* const kDrawnViews = ::testing::AddGlobalTestEnvironment(new DrawnViews);

}  // namespace
