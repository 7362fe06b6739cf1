// Frame cost of the windowed front end's drawing: 2,000 meshes and 200 HUD elements
// at 1280 x 720, each iteration one whole App frame drawn into a window and swapped
// (glFinish included, so the software rasteriser's work is counted). Run it under
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" ./bench_render
// Counters: fps (frames per second of real time), cpu_all_ms (processor time of all
// threads per frame), rss_MB (resident memory at the end),
// drawn / culled meshes and draw calls of the last frame.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "engine/gl/GlRenderer.h"
#include "engine/gl/GlWindow.h"
#include "engine/gl/RenderSystem.h"
#include "engine/gl/RenderTarget.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/scene/App.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"

namespace {

using namespace engine;

constexpr int kWidth = 1280, kHeight = 720;

double ResidentMegabytes() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  in >> pages >> resident;
  return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

// User and system time of every thread of the process.
double ProcessCpuMilliseconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto ms = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) * 1e-3;
  };
  return ms(u.ru_utime) + ms(u.ru_stime);
}

// Turns its object, so that world matrices change every frame as in play.
class Turner : public ComponentOf<Turner> {
 public:
  float speed = 40.0f;
  void OnFrame() override { GetTransform().Rotate({0.0f, speed * Time::GetDeltaTime(), 0.0f}); }
};

// Counts up every frame, as a HUD's coin or wood counter does while it is being paid.
class Counter : public ComponentOf<Counter> {
 public:
  int value = 0;
  void OnFrame() override {
    ++value;
    if (TextLabel* label = GetSceneObject().GetComponent<TextLabel>())
      label->SetText("Wood <color=#FFE000>" + std::to_string(value % 1000) + "</color>/200");
  }
};

struct Gpu {
  gl::GlWindow window;
  gl::GlRenderer renderer;
  std::string error;
  bool ok = false;
};

Gpu& SharedGpu() {
  static std::unique_ptr<Gpu> gpu = [] {
    auto g = std::make_unique<Gpu>();
    gl::WindowOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.resizable = false;
    o.vsync = false;
    if (g->window.Open(o, g->error) && g->renderer.Init({}, g->error)) g->ok = true;
    return g;
  }();
  return *gpu;
}

// An island of `count` low-poly things spread over `side` x `side` units, seen 60
// degrees from above as a follow camera sees it; `uiCount` HUD elements on top.
// `changing` of the labels take new text every frame.
void BuildIsland(int count, float side, int uiCount, int changing = 0) {
  SceneObject& cam = SceneObject::Create("Main Camera");
  cam.SetTag("MainCamera");
  Camera& camera = cam.AddComponent<Camera>();
  camera.SetBackgroundColor(Color(0.53f, 0.75f, 0.92f));
  camera.SetFieldOfView(50.0f);
  cam.GetTransform().SetPosition({0.0f, 38.0f, -30.0f});
  cam.GetTransform().LookAt({0.0f, 0.0f, -8.0f});

  SceneObject& ground = SceneObject::Create("Ground");
  ground.AddComponent<MeshRenderer>(PrimitiveType::Plane, Color(0.4f, 0.72f, 0.32f));
  ground.GetTransform().SetLocalScale({side * 1.1f, 1.0f, side * 1.1f});

  const PrimitiveType kinds[] = {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Cylinder,
                                 PrimitiveType::Cone};
  const Color colours[] = {Color(0.55f, 0.35f, 0.2f), Color(0.2f, 0.55f, 0.25f), Color(0.6f, 0.6f, 0.65f),
                           Color(0.9f, 0.6f, 0.2f), Color(0.3f, 0.45f, 0.8f)};
  Random::InitState(7);
  int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  float step = side / static_cast<float>(columns);
  for (int i = 0; i < count; ++i) {
    SceneObject& o = SceneObject::Create("Thing");
    MeshRenderer& r = o.AddComponent<MeshRenderer>(getenv("BOXES") ? PrimitiveType::Box : kinds[i % 4], colours[i % 5]);
    (void)r;
    float x = -side * 0.5f + step * (static_cast<float>(i % columns) + Random::Range(0.2f, 0.8f));
    float z = -side * 0.5f + step * (static_cast<float>(i / columns) + Random::Range(0.2f, 0.8f));
    float s = Random::Range(0.4f, 1.0f) * step * 0.6f;
    o.GetTransform().SetPosition({x, s * 0.5f, z});
    o.GetTransform().SetLocalScale(Vec3(s));
    o.GetTransform().SetEulerAngles({0.0f, Random::Range(0.0f, 360.0f), 0.0f});
    if (i % 10 == 0) o.AddComponent<Turner>();
  }

  SceneObject& canvas = SceneObject::Create("Canvas");
  canvas.AddComponent<Canvas>().ScaleWithScreen({1920, 1080}, 0.5f);
  const char* icons[] = {"coin", "wood", "rock", "seed", "pollen", "metal", "worker", "lock", "tick", "shop"};
  for (int i = 0; i < uiCount; ++i) {
    UiRect& r = UiRect::CreateObject("Hud", canvas.GetTransform());
    r.SetAnchors({0, 0}, {0, 0});
    r.SetPivot({0, 0});
    r.SetAnchoredPosition(
        {20.0f + 180.0f * static_cast<float>(i % 10), 20.0f + 100.0f * static_cast<float>((i / 10) % 10)});
    if (i % 2 == 0) {
      r.SetSize({64, 64});
      Image& img = r.GetSceneObject().AddComponent<Image>(icons[(i / 2) % 10]);
      if (i % 8 == 0) {
        img.SetFillMethod(FillMethod::Radial360);
        img.SetFillAmount(0.7f);
      } else if (i % 8 == 4) {
        img.SetFillMethod(FillMethod::Horizontal);
        img.SetFillAmount(0.4f);
      }
    } else {
      r.SetSize({170, 40});
      r.GetSceneObject().AddComponent<TextLabel>(i % 3 ? "Wood <color=#FFE000>120</color>/200" : "Coins 4,512", 28.0f);
      if (changing > 0) {
        --changing;
        r.GetSceneObject().AddComponent<Counter>().value = i * 37;
      }
    }
  }
}

void RunFrames(benchmark::State& state, int meshes, float side, int ui, int changing = 0, bool layered = true) {
  Gpu& gpu = SharedGpu();
  if (!gpu.ok) {
    state.SkipWithError(("no OpenGL 3.3 display: " + gpu.error + " (run under xvfb-run)").c_str());
    return;
  }
  Log::SetPrinting(false);
  App app;
  Screen::SetSize({kWidth, kHeight});
  app.SetRendering(true);
  app.System<gl::RenderSystem>().Attach(&gpu.renderer);
  gpu.renderer.GetHudLayer().SetLayered(layered);
  BuildIsland(meshes, side, ui, changing);
  gl::RenderTarget::BindDefault();
  app.Frame(1.0f / 60.0f);  // first frame uploads the meshes
  gpu.window.Swap();
  glFinish();
  const double cpuBefore = ProcessCpuMilliseconds();
  for (auto _ : state) {
    app.Frame(1.0f / 60.0f);
    gpu.window.Swap();
    glFinish();
  }
  // The software rasteriser's threads included: on a busy machine this is steadier
  // than the real time, which waits for cores other programs hold.
  state.counters["cpu_all_ms"] =
      (ProcessCpuMilliseconds() - cpuBefore) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
  const gl::RenderStats& s = gpu.renderer.GetStats();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["rss_MB"] = ResidentMegabytes();
  state.counters["drawn"] = static_cast<double>(s.meshesSubmitted);
  state.counters["culled"] = static_cast<double>(s.meshesCulled);
  state.counters["calls"] = static_cast<double>(s.meshDrawCalls + s.batchDrawCalls);
  state.counters["ui"] = static_cast<double>(s.uiGraphics);
  state.counters["hud_px"] = static_cast<double>(gpu.renderer.GetHudLayer().GetCoveredPixels());
}

// The goal: 2,000 meshes and 200 HUD elements at 60 frames a second. The other
// argument pairs split the cost between the world and the HUD; the empty frame (a
// camera and the ground only) is the base the HUD's cost is read against.
void BM_Island(benchmark::State& state) {
  RunFrames(state, static_cast<int>(state.range(0)), 60.0f, static_cast<int>(state.range(1)));
}
BENCHMARK(BM_Island)
    ->ArgNames({"meshes", "ui"})
    ->Args({2000, 200})
    ->Args({2000, 0})
    ->Args({0, 200})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

// The empty frame: a camera clearing to the sky colour and nothing else, the whole
// App frame drawn and swapped. Its floor is raw GL's clear and swap (floor_gl).
void BM_EmptyFrame(benchmark::State& state) {
  Gpu& gpu = SharedGpu();
  if (!gpu.ok) {
    state.SkipWithError(("no OpenGL 3.3 display: " + gpu.error + " (run under xvfb-run)").c_str());
    return;
  }
  Log::SetPrinting(false);
  App app;
  Screen::SetSize({kWidth, kHeight});
  app.SetRendering(true);
  app.System<gl::RenderSystem>().Attach(&gpu.renderer);
  SceneObject& cam = SceneObject::Create("Main Camera");
  cam.SetTag("MainCamera");
  cam.AddComponent<Camera>().SetBackgroundColor(Color(0.53f, 0.75f, 0.92f));
  gl::RenderTarget::BindDefault();
  app.Frame(1.0f / 60.0f);
  gpu.window.Swap();
  glFinish();
  for (auto _ : state) {
    app.Frame(1.0f / 60.0f);
    gpu.window.Swap();
    glFinish();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The HUD goal on its own: 200 HUD elements over the empty frame, all of them still,
// or with some of the labels counting every frame (their text, so their glyphs, change).
void BM_Hud(benchmark::State& state) { RunFrames(state, 0, 60.0f, 200, static_cast<int>(state.range(0))); }
BENCHMARK(BM_Hud)
    ->ArgName("changing")
    ->Arg(0)
    ->Arg(10)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);
// The same HUD drawn straight every frame, without its layer: what the layer saves.
void BM_HudStraight(benchmark::State& state) {
  RunFrames(state, 0, 60.0f, 200, static_cast<int>(state.range(0)), false);
}
BENCHMARK(BM_HudStraight)
    ->ArgName("changing")
    ->Arg(0)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

// A large island: ten times the meshes at the same spacing, so the view holds about as
// many as above and the rest are culled.
void BM_LargeIsland20000MeshesCulled(benchmark::State& state) { RunFrames(state, 20000, 190.0f, 200); }
BENCHMARK(BM_LargeIsland20000MeshesCulled)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
