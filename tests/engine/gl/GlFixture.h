#pragma once
// One hidden window and one renderer for the whole test program (opening a context
// and baking the font take a moment); each test gets a fresh App drawing into an
// offscreen target. Tests skip when no GL 3.3 context can be had at all (no X
// display and no EGL for SDL's offscreen driver), and fail instead where the test
// command promised a display (ISLEHAUL_EXPECT_DISPLAY=1).
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/gl/GlRenderer.h"
#include "engine/gl/GlWindow.h"
#include "engine/gl/Pixels.h"
#include "engine/gl/RenderSystem.h"
#include "engine/gl/RenderTarget.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/App.h"

namespace gltest {

struct Gpu {
  engine::gl::GlWindow window;
  engine::gl::GlRenderer renderer;
  engine::gl::RenderTarget target;
  std::string error;
  bool ok = false;
};

inline Gpu& SharedGpu() {
  static std::unique_ptr<Gpu> gpu = [] {
    auto g = std::make_unique<Gpu>();
    engine::gl::WindowOptions o;
    o.hidden = true;
    o.vsync = false;
    o.allowOffscreen = true;  // drawing goes to an offscreen target anyway
    o.width = 320;
    o.height = 240;
    if (!g->window.Open(o, g->error)) return g;
    if (!g->renderer.Init({}, g->error)) return g;
    if (!g->target.Create(640, 360)) {
      g->error = "cannot create an offscreen framebuffer";
      return g;
    }
    g->ok = true;
    return g;
  }();
  return *gpu;
}

// A fresh App that draws with the shared renderer into the 640 x 360 target.
class GlTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 640, kHeight = 360;

  void SetUp() override {
    Gpu& gpu = SharedGpu();
    if (!gpu.ok) {
      // The test command starts a display for these tests: one that fails to come up
      // is a fault of the machine or the build, not a reason to pass.
      const char* expected = std::getenv("ISLEHAUL_EXPECT_DISPLAY");
      if (expected && *expected == '1') FAIL() << "no OpenGL 3.3 display under the test's X server: " << gpu.error;
      GTEST_SKIP() << "no OpenGL 3.3 display (" << gpu.error << "); run under xvfb-run";
    }
    engine::Log::SetPrinting(false);
    app_ = std::make_unique<engine::App>();
    engine::Screen::SetSize({kWidth, kHeight});
    app_->SetRendering(true);
    app_->System<engine::gl::RenderSystem>().Attach(&gpu.renderer);
  }
  void TearDown() override {
    app_.reset();
    // Every call the test made was valid.
    if (SharedGpu().ok) {
      EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
  }

  engine::gl::GlRenderer& GetRenderer() { return SharedGpu().renderer; }
  // Runs frames (the last one drawn into the target) and reads the picture back.
  engine::gl::PixelImage Draw(int frames = 1) {
    SharedGpu().target.Bind();
    for (int i = 0; i < frames; ++i) app_->Frame(1.0f / 60.0f);
    engine::gl::PixelImage image = SharedGpu().target.Read();
    Dump(image);
    return image;
  }
  // With ISLEHAUL_GL_DUMP=<folder>, every picture a test reads back is also written
  // there as "<suite>.<test>-<n>.png", so a renderer change can be compared pixel
  // for pixel against the pictures of the build before it.
  void Dump(const engine::gl::PixelImage& image) {
    const char* folder = std::getenv("ISLEHAUL_GL_DUMP");
    if (!folder || !*folder) return;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string path = std::string(folder) + "/" + info->test_suite_name() + "." + info->name() + "-" +
                       std::to_string(dumped_++) + ".png";
    std::string error;
    if (!engine::gl::WritePng(path, image, error)) ADD_FAILURE() << error;
  }

  std::unique_ptr<engine::App> app_;
  int dumped_ = 0;
};

inline float Luminance(const engine::Vec4& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }
inline float ColorDistance(const engine::Vec4& a, const engine::Vec4& b) {
  return glm::length(engine::Vec3(a) - engine::Vec3(b));
}

}  // namespace gltest
