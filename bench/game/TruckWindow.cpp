// The truck game drawn in a 1280 x 720 window with its whole HUD, played by the bot:
// one iteration is one App frame drawn and swapped (glFinish included, so the
// software rasteriser's work is counted). Run it as the goal is set:
//   LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2 taskset -c 0,1
//     xvfb-run -a -s "-screen 0 1280x720x24" ./bench_game_truckwindow
// Arguments: bot (the bot plays), high (high quality: sun shadows, contact discs and
// smooth edges; the game's figures are taken at low) and smooth (0 leaves out the
// edge-smoothing pass a software rasteriser gets at high, to time it). Counters: fps,
// rss_MB (resident memory at the end), cpu_ms (processor time a frame, every thread), samples (per pixel at high; 0
// without multisampling), smoothed (1 when the smoothing pass ran). The launch benchmarks time a window, its drawing,
// the scene and the first drawn frame from nothing.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "bench/game/BenchScenes.h"
#include "engine/assets/AssetStore.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/GlWindow.h"
#include "engine/gl/RenderSystem.h"
#include "engine/gl/RenderTarget.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/scene/App.h"
#include "engine/scene/Scene.h"
#include "engine/storage/DataFolder.h"
#include "scenes/Scenes.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// Processor seconds the whole process used so far, the rasteriser's threads included:
// steadier than wall time on a machine that other work shares.
double ProcessCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         1e-6 * static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

double ResidentMegabytes() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  in >> pages >> resident;
  return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

using bench_scenes::Prepare;

struct Window {
  engine::gl::GlWindow window;
  engine::gl::GlRenderer renderer;
  std::string error;
  bool ok = false;
  Window() {
    engine::gl::WindowOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.resizable = false;
    o.vsync = false;
    // As the game launches: the atlas is painted while the window opens.
    renderer.PrepareAtlas({});
    ok = window.Open(o, error) && renderer.Init({}, error);
  }
};

void DrawFrame(engine::App& app, Window& w) {
  engine::gl::RenderTarget::BindDefault();
  app.Frame(1.0f / 60.0f);
  w.window.Swap();
  glFinish();
}

void BM_TruckGameFrame(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / ("islehaul-bench-window-" + std::to_string(getpid()));
  Prepare(dir);
  Window w;
  if (!w.ok) {
    state.SkipWithError(("no OpenGL 3.3 display: " + w.error + " (run under xvfb-run)").c_str());
    return;
  }
  islehaul::Launch().bot = state.range(0) != 0;
  w.renderer.SetQuality(state.range(1) != 0 ? engine::gl::RenderQuality::High : engine::gl::RenderQuality::Low);
  w.renderer.SetEdgeSmoothing(state.range(2) != 0);
  {
    engine::App app;
    engine::Screen::SetSize({kWidth, kHeight});
    app.SetRendering(true);
    app.System<engine::gl::RenderSystem>().Attach(&w.renderer);
    app.LoadScene("WoodCollect");
    for (int i = 0; i < 120; ++i) DrawFrame(app, w);  // uploads, the save's load, the HUD's first layer
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) DrawFrame(app, w);
    state.counters["cpu_ms"] =
        1000.0 * (ProcessCpuSeconds() - cpuBefore) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["rss_MB"] = ResidentMegabytes();
    state.counters["samples"] = w.renderer.GetSamples();
    state.counters["smoothed"] = w.renderer.SmoothedEdges() ? 1 : 0;
  }
  islehaul::Launch().bot = false;
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TruckGameFrame)
    ->ArgNames({"bot", "high", "smooth"})
    ->Args({1, 0, 1})
    ->Args({1, 1, 1})
    ->Args({1, 1, 0})
    ->Args({0, 0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(5.0);

// From nothing to the first frame on screen: the window, the drawing, a scene built
// and drawn once. The opening scene is what a launch shows first; the truck game's
// first frame is the heavier scene the loading screen hands over to.
void BM_LaunchToFirstFrame(benchmark::State& state, const char* scene) {
  const auto dir = std::filesystem::temp_directory_path() / ("islehaul-bench-launch-" + std::to_string(getpid()));
  for (auto _ : state) {
    {
      Prepare(dir);
      Window w;
      if (!w.ok) {
        state.SkipWithError(("no OpenGL 3.3 display: " + w.error).c_str());
        return;
      }
      engine::App app;
      engine::Screen::SetSize({kWidth, kHeight});
      app.SetRendering(true);
      app.System<engine::gl::RenderSystem>().Attach(&w.renderer);
      app.LoadScene(scene);
      DrawFrame(app, w);
      state.PauseTiming();  // tearing down is not part of a launch
    }
    state.ResumeTiming();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK_CAPTURE(BM_LaunchToFirstFrame, LoadingScene, "LoadingScene")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_LaunchToFirstFrame, WoodCollect, "WoodCollect")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
