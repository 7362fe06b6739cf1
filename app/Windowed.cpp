// Windowed front end: an SDL window with an OpenGL 3.3 core context, real frame
// times, input from SDL, the inspector overlay (F1), fullscreen (F11) and
// screenshots (F12, or --screenshot FILE --at SECONDS).
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "app/FrontEnd.h"
#include "engine/assets/AssetStore.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/GlWindow.h"
#include "engine/gl/Inspector.h"
#include "engine/gl/RenderSystem.h"
#include "engine/gl/RenderTarget.h"
#include "engine/gl/Screenshot.h"
#include "engine/gl/SdlInput.h"
#include "engine/input/Input.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/App.h"
#include "engine/scene/Scene.h"
#include "scenes/Scenes.h"

namespace islehaul {
namespace {

using Clock = std::chrono::steady_clock;

// Real seconds past --at after which a screenshot is taken even if game time stalled.
constexpr double kStalledShotSeconds = 30.0;

// Sleeps out the rest of the frame when a frame rate is asked for and the swap did not
// already wait long enough (no vsync, or a display faster than the target).
void PaceFrame(Clock::time_point frameStart) {
  int target = engine::Time::targetFrameRate();
  if (target <= 0) return;
  auto due = frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target));
  if (Clock::now() < due) std::this_thread::sleep_until(due);
}

}  // namespace

int RunWindowed(const FrontEndOptions& opt) {
  if (!engine::SceneLoader::Instance().Has(opt.scene)) {
    std::fprintf(stderr, "islehaul: unknown scene \"%s\"\n", opt.scene.c_str());
    return 2;
  }
  ApplyLaunchSettings(opt);  // the data folder among them

  engine::gl::GlWindow window;
  engine::gl::WindowOptions wo;
  wo.width = opt.width;
  wo.height = opt.height;
  // A timed screenshot also works with no display at all (SDL's offscreen driver).
  wo.allowOffscreen = !opt.screenshotPath.empty();
  std::string error;
  if (!window.Open(wo, error)) {
    std::fprintf(stderr, "islehaul: %s (try --headless)\n", error.c_str());
    return 1;
  }
  engine::gl::GlRenderer renderer;
  engine::gl::RendererOptions ro;
  // PNG sprites dropped into assets/sprites join (or replace) the painted icons.
  ro.spriteFolder = (engine::AssetStore::Root() / "sprites").string();
  if (!renderer.Init(ro, error)) {
    std::fprintf(stderr, "islehaul: cannot start drawing: %s\n", error.c_str());
    return 1;
  }
  engine::gl::Inspector inspector;
  if (!inspector.Init(window.sdlWindow(), window.glContext()))
    engine::Log::Warning("The inspector overlay could not start; F1 does nothing");
  engine::gl::SdlInput input;

  int exitCode = 0;
  {
    // The App goes before the renderer and the window: its systems and scene objects
    // may still point at them while being torn down.
    engine::App app;
    app.SetInputSource(&input);
    app.SetRendering(true);
    app.System<engine::gl::RenderSystem>().Attach(&renderer);

    auto syncSizes = [&] {
      glm::ivec2 drawable = window.drawableSize();
      input.SetSizes(window.windowSize(), drawable);
      engine::Input::SetScreenSize(engine::Vec2(drawable));
      return drawable;
    };
    syncSizes();
    if (!app.LoadScene(opt.scene)) return 2;

    const bool timedShot = !opt.screenshotPath.empty();
    bool closing = false;
    bool paused = false;  // focus lost; the game hears of each change once
    Clock::time_point last = Clock::now();
    while (true) {
      Clock::time_point frameStart = Clock::now();
      bool shotRequested = false;
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        bool taken = inspector.ProcessEvent(e);
        if (e.type == SDL_QUIT) closing = true;
        if (e.type == SDL_WINDOWEVENT) {
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !paused) {
            input.ReleaseAll();
            paused = true;
            app.Pause(true);
          } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && paused) {
            paused = false;
            app.Pause(false);
          } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
            closing = true;
          }
        }
        if (e.type == SDL_KEYDOWN && !e.key.repeat) {
          switch (e.key.keysym.sym) {
            case SDLK_F1: inspector.Toggle(); break;
            case SDLK_F11: window.ToggleFullscreen(); break;
            case SDLK_F12: shotRequested = true; break;
            default: break;
          }
        }
        if (!taken || e.type == SDL_KEYUP || e.type == SDL_MOUSEBUTTONUP) input.HandleEvent(e);
      }
      input.SetBlocked(inspector.wantsMouse(), inspector.wantsKeyboard());
      glm::ivec2 drawable = syncSizes();

      // Closing: the quit step first, then this one last frame.
      if (closing) app.Quit();
      Clock::time_point now = Clock::now();
      float delta = std::chrono::duration<float>(now - last).count();
      last = now;
      engine::gl::RenderTarget::BindDefault();
      app.Frame(delta);

      // Screenshots show the game without the overlay.
      if (shotRequested) {
        std::filesystem::path path = engine::gl::NextScreenshotPath();
        if (engine::gl::SaveScreenshot(path, drawable, error))
          engine::Log::Infof("Screenshot saved to {}", path.string());
        else
          engine::Log::Errorf("Screenshot failed: {}", error);
      }
      bool shotTaken = false;
      // Game time may stand still (time scale 0); then real time decides, a while later.
      bool gameTimeDue = engine::Time::timeAsDouble() + 1e-6 >= opt.screenshotAt;
      bool stalled = engine::Time::unscaledTimeAsDouble() >= opt.screenshotAt + kStalledShotSeconds;
      if (timedShot && (gameTimeDue || stalled)) {
        if (!gameTimeDue)
          engine::Log::Warningf("Game time stayed below {} s; taking the screenshot at {:.2f} s", opt.screenshotAt,
                                engine::Time::timeAsDouble());
        if (!engine::gl::SaveScreenshot(opt.screenshotPath, drawable, error)) {
          std::fprintf(stderr, "islehaul: %s\n", error.c_str());
          exitCode = 1;
        }
        shotTaken = true;
      }

      inspector.AddFrameTime(delta);
      inspector.Draw(&renderer.stats());
      window.Swap();
      if (closing || app.quitRequested()) break;
      if (shotTaken) {
        app.Quit();
        break;
      }
      PaceFrame(frameStart);
    }
    app.Quit();
  }
  inspector.Shutdown();
  return exitCode;
}

}  // namespace islehaul

extern "C" __attribute__((visibility("default"))) int islehaul_run_windowed(const islehaul::FrontEndOptions* options) {
  return islehaul::RunWindowed(*options);
}
