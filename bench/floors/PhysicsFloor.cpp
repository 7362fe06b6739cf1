// The floor of the physics step: plain Bullet stepping the physics bench's layout with
// the engine's own settings (static volumes asleep, the movers' tree boxes stretched
// along their motion, no narrowphase: a yes/no test on each broadphase pair, mover
// pairs filtered out). No scene, no Transforms, no reports: what Bullet itself costs.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/floors/PlainBullet.h"

namespace {
using namespace bench_physics;

void BM_PlainBulletStep(benchmark::State& state) {
  PlainWorld w(Setup::Predicted, static_cast<int>(state.range(0)));
  for (int i = 0; i < 50; ++i) w.Step();  // as the engine's run: pair cache and trees settle
  size_t pairs = 0;
  long steps = 0;
  for (auto _ : state) {
    pairs += w.Step();
    ++steps;
  }
  state.counters["trigger_pairs"] = static_cast<double>(pairs) / static_cast<double>(std::max(steps, 1L));
}
BENCHMARK(BM_PlainBulletStep)->ArgName("movers")->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
