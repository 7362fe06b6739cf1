// The animation step for a flock: many controllers on objects with a few child parts,
// fed the way the herding game feeds its sheep. Arg: the number of controllers.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/animation/AnimationController.h"
#include "engine/runtime/Log.h"
#include "engine/scene/App.h"
#include "engine/scene/SceneObject.h"

namespace {
using engine::AnimationController;
using engine::PoseClip;
using engine::PoseKind;
using engine::SceneObject;

constexpr float kDt = 1.0f / 60.0f;

struct Flock {
  std::unique_ptr<engine::App> app = std::make_unique<engine::App>();
  std::vector<AnimationController*> anims;

  // `mapped`: the herding scene's sheep states and triggers on top of the defaults.
  Flock(int count, bool mapped) {
    engine::Log::SetPrinting(false);
    for (int i = 0; i < count; ++i) {
      SceneObject& o = SceneObject::Create("Sheep");
      o.GetTransform().SetPosition(engine::Vec3(static_cast<float>(i % 50), 0.0f, static_cast<float>(i / 50)));
      for (int part = 0; part < 4; ++part)
        SceneObject::Create("Part").GetTransform().SetParent(&o.GetTransform(), false);
      auto& anim = o.AddComponent<AnimationController>();
      if (mapped) {
        anim.MapState("SheepBob", PoseClip::Of(PoseKind::Bounce, 0.35f));
        anim.MapState("SheepShrink", PoseClip::Of(PoseKind::Squash, 0.3f));
        anim.MapState("Ejected", PoseClip::Of(PoseKind::Shake, 0.4f));
        anim.MapTrigger("Idle", "SheepIdle");
        anim.MapTrigger("Resting", "SheepRest");
        anim.MapTrigger("Eating", "SheepEat");
        anim.MapState("SheepIdle", PoseClip::Of(PoseKind::Squash, 0.6f));
        anim.MapState("SheepRest", PoseClip::Of(PoseKind::Bounce, 0.6f));
        anim.MapState("SheepEat", PoseClip::Of(PoseKind::Shake, 0.8f));
      }
      anims.push_back(&anim);
    }
    app->Frame(kDt);
  }
  ~Flock() { app.reset(); }
};

// Running sheep: each frame every sheep sets its speed, a new value each time, and walks.
void BM_RunningFlock(benchmark::State& state) {
  Flock flock(static_cast<int>(state.range(0)), state.range(1) != 0);
  const engine::AnimationName velocity = AnimationController::Name("velocity");
  int frame = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < flock.anims.size(); ++i)
      flock.anims[i]->SetFloat(velocity, 3.0f + std::sin(0.1f * static_cast<float>(frame) + static_cast<float>(i)));
    flock.app->Frame(kDt);
    ++frame;
  }
  benchmark::DoNotOptimize(flock.anims.front()->GetNormalizedTime());
}
BENCHMARK(BM_RunningFlock)->Args({2000, 0})->Args({2000, 1})->Unit(benchmark::kMicrosecond);

// Sheep at rest: each frame the speed is set to the zero it already is, and now and
// then a sheep is sent an idle trigger, which plays a short one-shot when mapped.
void BM_RestingFlock(benchmark::State& state) {
  Flock flock(static_cast<int>(state.range(0)), state.range(1) != 0);
  const engine::AnimationName velocity = AnimationController::Name("velocity");
  static constexpr const char* kIdles[] = {"Idle", "Resting", "Eating"};
  size_t frame = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < flock.anims.size(); ++i) {
      flock.anims[i]->SetFloat(velocity, 0.0f);
      // About one trigger per sheep every ten seconds, spread over the frames.
      if ((i + frame) % 600 == 0) flock.anims[i]->SetTrigger(kIdles[(i / 600 + frame) % 3]);
    }
    flock.app->Frame(kDt);
    ++frame;
  }
  benchmark::DoNotOptimize(flock.anims.front()->GetNormalizedTime());
}
BENCHMARK(BM_RestingFlock)->Args({2000, 0})->Args({2000, 1})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
