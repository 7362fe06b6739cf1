// Windowed front end: an SDL window with an OpenGL 3.3 core context, real frame
// times, input from SDL (and a --script timeline over it), sound, the player's settings,
// the inspector overlay (F1), fullscreen (F11) and screenshots (F12, or --screenshot FILE --at SECONDS).
#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "app/FrontEnd.h"
#include "app/RunParts.h"
#include "app/SceneNotices.h"
#include "app/StateDump.h"
#include "engine/assets/AssetStore.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioDevice.h"
#include "engine/gl/FrameTimeWatch.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/GlWindow.h"
#include "engine/gl/Inspector.h"
#include "engine/gl/RenderSystem.h"
#include "engine/gl/RenderTarget.h"
#include "engine/gl/Screenshot.h"
#include "engine/gl/SdlInput.h"
#include "engine/input/ScriptedInput.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/scene/App.h"
#include "engine/scene/Scene.h"
#include "game/core/GameSettings.h"
#include "scenes/Scenes.h"
#include "scenes/ScreenLayout.h"
#include "scenes/sound/SoundSettings.h"

namespace islehaul {
namespace {

using Clock = std::chrono::steady_clock;

// Real seconds past --at after which a screenshot is taken even if game time stalled.
constexpr double kStalledShotSeconds = 30.0;

// Set by SIGUSR1 under --dump-layout: a driver outside the window asks what is on screen.
volatile std::sig_atomic_t g_layoutAsked = 0;
void AskForLayout(int) { g_layoutAsked = 1; }

// Taken before the window shows, so that a request can never meet the default
// action (which ends the process).
void ListenForLayoutRequests() {
  struct sigaction action = {};
  action.sa_handler = AskForLayout;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGUSR1, &action, nullptr);
}

// Sleeps out the rest of the frame when a frame rate is asked for and the swap did not
// already wait long enough (no vsync, or a display faster than the target).
void PaceFrame(Clock::time_point frameStart) {
  int target = engine::Time::GetTargetFrameRate();
  if (target <= 0) return;
  auto due = frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target));
  if (Clock::now() < due) std::this_thread::sleep_until(due);
}

// The player's input with a timeline played over it: the script's events join
// whatever the mouse, the fingers and the keys did in the same frame.
class ScriptOverSdl : public engine::InputSource {
 public:
  ScriptOverSdl(engine::gl::SdlInput& sdl, engine::ScriptedInput& script) : sdl_(sdl), script_(script) {}
  void Sample(engine::InputFrame& frame) override {
    sdl_.Sample(frame);
    script_.Sample(frame);
  }

 private:
  engine::gl::SdlInput& sdl_;
  engine::ScriptedInput& script_;
};

// One windowed run: the window, the drawing, the overlay and SDL's input, then the
// frame loop over an App. Each step below is one part of a frame.
class WindowedRun {
 public:
  explicit WindowedRun(const FrontEndOptions& opt) : opt_(opt) {}

  // Opens the window and starts the drawing and the overlay; false with a line on stderr.
  bool Start() {
    engine::gl::RendererOptions ro;
    // PNG sprites dropped into assets/sprites join (or replace) the painted icons.
    ro.spriteFolder = (engine::AssetStore::Root() / "sprites").string();
    // The atlas takes longest to make; it needs no window, so it is painted while the
    // window and its GL context open.
    renderer_.PrepareAtlas(ro);
    engine::gl::WindowOptions wo;
    wo.width = opt_.width;
    wo.height = opt_.height;
    // A timed screenshot also works with no display at all (SDL's offscreen driver).
    wo.allowOffscreen = !opt_.screenshotPath.empty();
    std::string error;
    if (!window_.Open(wo, error)) {
      std::fprintf(stderr, "islehaul: %s (try --headless)\n", error.c_str());
      return false;
    }
    if (!renderer_.Init(ro, error)) {
      std::fprintf(stderr, "islehaul: cannot start drawing: %s\n", error.c_str());
      return false;
    }
    if (!inspector_.Init(window_.GetSdlWindow(), window_.GetGlContext()))
      engine::Log::Warning("The inspector overlay could not start; F1 does nothing");
    StartSettingsAndSound();
    return true;
  }

  // The player's settings apply now and whenever they change; the sound device opens
  // (a machine without one plays silent).
  void StartSettingsAndSound() {
    GameSettings& settings = GameSettings::Instance();
    ApplySettings(settings.Get());
    settingsListener_ = settings.onChanged.Add([this](const GameSettings::Values& v) { ApplySettings(v); });
    std::string error;
    if (audio_.Open(engine::AudioDeviceOptions{}, error)) {
      engine::Audio::SetOutput(&audio_);
      engine::Log::Noticef("Sound through SDL's {} driver at {} Hz", audio_.GetDriverName(), audio_.GetSampleRate());
    } else {
      engine::Log::Warningf("No sound: {}", error);
    }
  }

  void ApplySettings(const GameSettings::Values& v) {
    sound::ApplySoundSettings(v);
    renderer_.SetQuality(v.quality == GameSettings::Quality::Low ? engine::gl::RenderQuality::Low
                                                                 : engine::gl::RenderQuality::High);
    // A timed screenshot keeps the size it was asked for.
    if (opt_.screenshotPath.empty()) window_.SetFullscreen(v.fullscreen);
  }

  // Loads the first scene and runs frames until the window closes or the game quits;
  // returns the exit code.
  int Run() {
    int exitCode = 0;
    {
      // The App goes before the renderer and the window: its systems and scene objects
      // may still point at them while being torn down.
      engine::App app;
      if (!opt_.scriptPath.empty()) {
        std::string error;
        if (!engine::ScriptedInput::Load(opt_.scriptPath, script_, error)) {
          std::fprintf(stderr, "islehaul: %s\n", error.c_str());
          return 2;
        }
        ConnectScript(script_, app);
      }
      app.SetInputSource(&input_);
      app.SetRendering(true);
      app.System<engine::gl::RenderSystem>().Attach(&renderer_);
      app.System<SceneNotices>();
      SyncSizes();
      if (!app.LoadScene(opt_.scene)) return 2;
      exitCode = Loop(app);
      app.Quit();
      if (opt_.dumpState) PrintStateDump(app);
    }
    GameSettings::Instance().onChanged.Remove(settingsListener_);
    GameSettings::Instance().SaveIfChanged();
    engine::Audio::SetOutput(nullptr);
    audio_.Close();
    inspector_.Shutdown();
    return exitCode;
  }

 private:
  int Loop(engine::App& app) {
    int exitCode = 0;
    Clock::time_point last = Clock::now();
    while (true) {
      Clock::time_point frameStart = Clock::now();
      bool shotRequested = HandleEvents(app);
      sdlInput_.SetBlocked(inspector_.WantsMouse(), inspector_.WantsKeyboard());
      glm::ivec2 drawable = SyncSizes();

      // Closing: the quit step first, then this one last frame.
      if (closing_) app.Quit();
      Clock::time_point now = Clock::now();
      float delta = std::chrono::duration<float>(now - last).count();
      last = now;
      // A screenshot shows a game time and a timeline plays on the run's clock, so such
      // runs step evenly, as headless runs do: the same play on a slow or a busy machine.
      if (steady_) delta = kSteadyFrame;
      engine::gl::RenderTarget::BindDefault();
      app.Frame(delta);

      // Screenshots show the game without the overlay.
      if (shotRequested) SaveRequestedScreenshot(drawable);
      bool shotTaken = SaveTimedScreenshot(drawable, exitCode);
      // The first frame's layout tells a driver that the game is up.
      if (!opt_.layoutPath.empty() && (g_layoutAsked || !firstFrameShown_)) {
        g_layoutAsked = 0;
        WriteLayout();
      }

      inspector_.AddFrameTime(delta);
      WatchFrameTimes(delta);
      inspector_.Draw(&renderer_.GetStats());
      window_.Swap();
      if (!firstFrameShown_) {
        firstFrameShown_ = true;
        engine::Log::Noticef("First frame drawn {:.3f} s after launch",
                             std::chrono::duration<double>(Clock::now() - opt_.launchedAt).count());
      }
      if (closing_ || app.IsQuitRequested()) break;
      if (shotTaken) {
        app.Quit();
        break;
      }
      if (opt_.screenshotPath.empty()) PaceFrame(frameStart);
    }
    return exitCode;
  }

  // High quality is the default; a machine that misses the frame rate badly with it
  // over the first seconds of play gets low instead, unless the player picked the
  // quality in the settings. Kept in the settings, so the next start begins at low
  // (the panel shows it, and the player can still pick high).
  void WatchFrameTimes(float delta) {
    // Steady runs (timed screenshots, timelines) step game time evenly and keep what they were given.
    if (steady_ || qualityWatched_) return;
    const GameSettings::Values& v = GameSettings::Instance().Get();
    if (v.qualityChosen || v.quality != GameSettings::Quality::High) return;
    if (qualityWatch_.Add(delta) == engine::gl::FrameTimeWatch::Verdict::Measuring) return;
    qualityWatched_ = true;
    const float ms = 1000.0f * qualityWatch_.GetMedian();
    if (qualityWatch_.GetVerdict() != engine::gl::FrameTimeWatch::Verdict::MissesBadly) return;
    if (GameSettings::Instance().SetMeasuredQuality(GameSettings::Quality::Low))
      engine::Log::Noticef("Frames took {:.1f} ms at high picture quality: switched to low", ms);
  }

  // Drains SDL's events: focus pauses the game once per change, F1 / F11 / F12 act,
  // the rest goes to the game's input unless the overlay takes it. True when a
  // screenshot was asked for.
  bool HandleEvents(engine::App& app) {
    bool shotRequested = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      bool taken = inspector_.ProcessEvent(e);
      if (e.type == SDL_QUIT) closing_ = true;
      if (e.type == SDL_WINDOWEVENT) HandleWindowEvent(e.window, app);
      if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        switch (e.key.keysym.sym) {
          case SDLK_F1:
            inspector_.Toggle();
            break;
          case SDLK_F11:
            // Through the settings, so the choice is kept for the next start.
            GameSettings::Instance().SetFullscreen(!window_.IsFullscreen());
            break;
          case SDLK_F12:
            shotRequested = true;
            break;
          default:
            break;
        }
      }
      if (!taken || e.type == SDL_KEYUP || e.type == SDL_MOUSEBUTTONUP) sdlInput_.HandleEvent(e);
    }
    return shotRequested;
  }

  void HandleWindowEvent(const SDL_WindowEvent& w, engine::App& app) {
    if (w.event == SDL_WINDOWEVENT_FOCUS_LOST && !paused_) {
      sdlInput_.ReleaseAll();
      paused_ = true;
      app.Pause(true);
      GameSettings::Instance().SaveIfChanged();
    } else if (w.event == SDL_WINDOWEVENT_FOCUS_GAINED && paused_) {
      paused_ = false;
      app.Pause(false);
    } else if (w.event == SDL_WINDOWEVENT_CLOSE) {
      closing_ = true;
    }
  }

  // The screen is the window's drawable; input maps window points onto it.
  glm::ivec2 SyncSizes() {
    glm::ivec2 drawable = window_.GetDrawableSize();
    sdlInput_.SetSizes(window_.GetWindowSize(), drawable);
    engine::Screen::SetSize(engine::Vec2(drawable));
    return drawable;
  }

  void SaveRequestedScreenshot(glm::ivec2 drawable) {
    std::string error;
    std::filesystem::path path = engine::gl::NextScreenshotPath();
    if (engine::gl::SaveScreenshot(path, drawable, error))
      engine::Log::Noticef("Screenshot saved to {}", path.string());
    else
      engine::Log::Errorf("Screenshot failed: {}", error);
  }

  // Through a temporary file, so that a reader never sees half of one.
  void WriteLayout() {
    const std::string text = ScreenLayout(engine::Vec2(window_.GetWindowSize())).dump();
    const std::filesystem::path path(opt_.layoutPath);
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
      std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
      out << text;
      if (!out) {
        engine::Log::Warningf("Cannot write the screen layout to {}", temporary.string());
        return;
      }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) engine::Log::Warningf("Cannot write the screen layout to {}: {}", path.string(), ec.message());
  }

  // --screenshot FILE --at SECONDS: true once taken (the run then ends); a failed
  // write sets the exit code to 1.
  bool SaveTimedScreenshot(glm::ivec2 drawable, int& exitCode) {
    if (opt_.screenshotPath.empty()) return false;
    // Game time may stand still (time scale 0); then real time decides, a while later.
    bool gameTimeDue = engine::Time::GetTimeAsDouble() + 1e-6 >= opt_.screenshotAt;
    bool stalled = engine::Time::GetUnscaledTimeAsDouble() >= opt_.screenshotAt + kStalledShotSeconds;
    if (!gameTimeDue && !stalled) return false;
    if (!gameTimeDue)
      engine::Log::Warningf("Game time stayed below {} s; taking the screenshot at {:.2f} s", opt_.screenshotAt,
                            engine::Time::GetTimeAsDouble());
    std::string error;
    if (!engine::gl::SaveScreenshot(opt_.screenshotPath, drawable, error)) {
      std::fprintf(stderr, "islehaul: %s\n", error.c_str());
      exitCode = 1;
    }
    return true;
  }

  const FrontEndOptions& opt_;
  engine::gl::GlWindow window_;
  engine::gl::GlRenderer renderer_;
  engine::gl::Inspector inspector_;
  engine::AudioDevice audio_;
  engine::ListenerId settingsListener_ = 0;
  engine::gl::SdlInput sdlInput_;
  engine::ScriptedInput script_;  // empty without --script
  ScriptOverSdl input_{sdlInput_, script_};
  const bool steady_ = !opt_.screenshotPath.empty() || !opt_.scriptPath.empty();
  engine::gl::FrameTimeWatch qualityWatch_;
  bool qualityWatched_ = false;
  bool closing_ = false;
  bool firstFrameShown_ = false;
  bool paused_ = false;  // focus lost; the game hears of each change once
};

}  // namespace

int RunWindowed(const FrontEndOptions& opt) {
  if (!engine::SceneLoader::Instance().Has(opt.scene)) {
    std::fprintf(stderr, "islehaul: unknown scene \"%s\"\n", opt.scene.c_str());
    return 2;
  }
  ApplyLaunchSettings(opt);  // the data folder among them
  if (!opt.layoutPath.empty()) ListenForLayoutRequests();
  WindowedRun run(opt);
  if (!run.Start()) return 1;
  return run.Run();
}

}  // namespace islehaul

extern "C" __attribute__((visibility("default"))) int islehaul_run_windowed(const islehaul::FrontEndOptions* options) {
  return islehaul::RunWindowed(*options);
}
