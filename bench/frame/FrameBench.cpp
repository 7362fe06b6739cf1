// Cost of one frame of the loop: many components stepping, many routines waiting,
// many floating UI labels placed and laid out.
// Each benchmark also reports heap allocations per frame once warmed up.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/scene/App.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Counting replacement of the global allocator (malloc underneath, so free matches).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {
using namespace engine;
constexpr float kFrame = 1.0f / 60.0f;

class Ticker : public ComponentOf<Ticker> {
 public:
  float acc = 0.0f;
  void OnFrame() override { acc += 1.0f; }
};

class Waiter : public ComponentOf<Waiter> {
 public:
  float period = 1.0f;
  int wakes = 0;
  Routine Loop() {
    for (;;) {
      co_await Seconds(period);
      ++wakes;
    }
  }
  void OnFirstActive() override { StartRoutine(Loop()); }
};

template <class F>
void RunFrames(benchmark::State& state, App& app, F&& after) {
  for (int i = 0; i < 120; ++i) app.Frame(kFrame);  // warm up: starts, first waits, list growth
  long before = g_allocations.load();
  long frames = 0;
  for (auto _ : state) {
    app.Frame(kFrame);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames));
  after();
}

void BM_ComponentsStepping(benchmark::State& state) {
  Log::SetPrinting(false);
  App app;
  const int n = static_cast<int>(state.range(0));
  app.GetWorld().Reserve(static_cast<size_t>(n));
  // 100 objects of 100 components each: a scene of this size has many small objects.
  for (int o = 0; o < n / 100; ++o) {
    SceneObject& obj = SceneObject::Create("o");
    for (int c = 0; c < 100; ++c) obj.AddComponent<Ticker>();
  }
  RunFrames(state, app, [] {});
}
BENCHMARK(BM_ComponentsStepping)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Timers spread over 0.5..1.5 s, so about one in sixty wakes up each frame.
void BM_RoutinesWaitingOnTimers(benchmark::State& state) {
  Log::SetPrinting(false);
  Random::InitState(1);
  App app;
  const int n = static_cast<int>(state.range(0));
  RoutineScheduler::Instance().Reserve(static_cast<size_t>(n) * 2);
  for (int o = 0; o < n / 100; ++o) {
    SceneObject& obj = SceneObject::Create("o");
    for (int c = 0; c < 100; ++c) obj.AddComponent<Waiter>().period = Random::Range(0.5f, 1.5f);
  }
  RunFrames(state, app, [] {});
}
BENCHMARK(BM_RoutinesWaitingOnTimers)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Moves its label to a new screen point each frame, after the frame's other steps,
// the way labels over moving things in the world are placed.
class Drifter : public ComponentOf<Drifter> {
 public:
  Ref<UiRect> label;
  float phase = 0.0f;
  void OnLateFrame() override {
    phase += kFrame;
    if (UiRect* r = label.Get())
      r->SetPosition(Vec2(640.0f + 500.0f * std::sin(phase), 360.0f + 300.0f * std::cos(phase)));
  }
};

UiRect& Box(Transform& parent, const char* name, Vec2 pos, Vec2 size) {
  UiRect& r = UiRect::CreateObject(name, parent);
  r.SetAnchoredPosition(pos);
  r.SetSize(size);
  return r;
}

// `range(0)` floating labels under one scaled canvas, each a bubble with a number on
// one object; every fourth also has an icon, a count and a hidden sign as children.
// Each frame every label is placed, and the UI is laid out for input and for drawing.
void BM_FloatingLabels(benchmark::State& state) {
  Log::SetPrinting(false);
  App app;
  SceneObject& canvasObject = SceneObject::Create("Canvas");
  canvasObject.AddComponent<Canvas>().ScaleWithScreen({1080.0f, 1920.0f}, 0.5f);
  Transform& labels = UiRect::CreateObject("Labels", canvasObject.GetTransform()).GetTransform();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    UiRect& root = Box(labels, "Label", Vec2(0.0f), Vec2(120.0f, 40.0f));
    root.SetPivot(Vec2(0.5f, -0.7f));
    root.GetSceneObject().AddComponent<Image>("rounded").SetRaycastTarget(false);
    root.GetSceneObject().AddComponent<TextLabel>("12", 24.0f).SetRaycastTarget(false);
    if (i % 4 == 0) {
      Box(root.GetTransform(), "Icon", Vec2(-40.0f, 0.0f), Vec2(30.0f)).GetSceneObject().AddComponent<Image>("worker");
      Box(root.GetTransform(), "Count", Vec2(20.0f, 0.0f), Vec2(40.0f, 36.0f))
          .GetSceneObject()
          .AddComponent<TextLabel>("3");
      Box(root.GetTransform(), "Full", Vec2(0.0f, 34.0f), Vec2(90.0f, 28.0f)).GetSceneObject().SetActive(false);
    }
    auto& drifter = SceneObject::Create("Thing").AddComponent<Drifter>();
    drifter.label = &root;
    drifter.phase = static_cast<float>(i);
  }
  RunFrames(state, app, [] {});
}
BENCHMARK(BM_FloatingLabels)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
