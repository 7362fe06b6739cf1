// The floor of component stepping: a plain loop of virtual calls over the same
// 10,000 objects the frame bench steps (100 scene objects of 100 Ticker components,
// made the same way, so they lie the same in memory), in the same order. No step
// lists, no checks, no frame around it: the cost of touching each object and calling
// it. BM_VirtualCallLoopSmallObjects does the same over bare 16-byte objects, to show
// what the components' own size costs. Built without devirtualisation: every class is
// in sight here, and the compiler would otherwise inline the one override and leave
// no call at all (BM_InlinedStepLoop shows that loop).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/runtime/Log.h"
#include "engine/scene/App.h"
#include "engine/scene/SceneObject.h"

namespace {
using namespace engine;

// As the frame bench's Ticker; its step is public here so that a loop can call it.
class Ticker : public ComponentOf<Ticker> {
 public:
  float acc = 0.0f;
  void OnFrame() override { acc += 1.0f; }
};

void BM_VirtualCallLoop(benchmark::State& state) {
  Log::SetPrinting(false);
  App app;
  const int n = static_cast<int>(state.range(0));
  app.GetWorld().Reserve(static_cast<size_t>(n));
  std::vector<Ticker*> items;
  items.reserve(static_cast<size_t>(n));
  for (int o = 0; o < n / 100; ++o) {
    SceneObject& obj = SceneObject::Create("o");
    for (int c = 0; c < 100; ++c) items.push_back(&obj.AddComponent<Ticker>());
  }
  for (auto _ : state) {
    for (Ticker* t : items) t->OnFrame();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_VirtualCallLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same objects with the step called by name, no dispatch: what a compiler that
// sees every class makes of a virtual-call loop (it inlines the one override). Not a
// floor of stepping, which cannot know its components' classes; shown for scale.
void BM_InlinedStepLoop(benchmark::State& state) {
  Log::SetPrinting(false);
  App app;
  const int n = static_cast<int>(state.range(0));
  app.GetWorld().Reserve(static_cast<size_t>(n));
  std::vector<Ticker*> items;
  items.reserve(static_cast<size_t>(n));
  for (int o = 0; o < n / 100; ++o) {
    SceneObject& obj = SceneObject::Create("o");
    for (int c = 0; c < 100; ++c) items.push_back(&obj.AddComponent<Ticker>());
  }
  for (auto _ : state) {
    for (Ticker* t : items) t->Ticker::OnFrame();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_InlinedStepLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);

struct Stepped {
  virtual ~Stepped() = default;
  virtual void OnFrame() = 0;
};

struct SmallTicker : Stepped {
  float acc = 0.0f;
  void OnFrame() override { acc += 1.0f; }
};

void BM_VirtualCallLoopSmallObjects(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<std::unique_ptr<Stepped>> owned;
  std::vector<Stepped*> items;
  for (int i = 0; i < n; ++i) {
    owned.push_back(std::make_unique<SmallTicker>());
    items.push_back(owned.back().get());
  }
  for (auto _ : state) {
    for (Stepped* s : items) s->OnFrame();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_VirtualCallLoopSmallObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
