// One physics step with 2,000 moving bodies (kinematic spheres) among 5,000 static
// trigger volumes, through the engine; and the same layout in plain Bullet, set up
// the usual ways, to show what each departure from Bullet's defaults is worth.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bench/floors/PlainBullet.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Log.h"
#include "engine/scene/App.h"
#include "engine/scene/SceneObject.h"

namespace {

using namespace engine;
using namespace bench_physics;

// --- engine -----------------------------------------------------------------------

class Mover : public ComponentOf<Mover> {
 public:
  Vec3 vel{0.0f};
  void Move() {
    Vec3 p = GetTransform().GetPosition();
    Advance(p, vel);
    GetTransform().SetPosition(p);
  }
  void OnPhysicsStep() override { Move(); }
};

class Counter : public ComponentOf<Counter> {
 public:
  long enters = 0, stays = 0, leaves = 0;
  void OnTriggerEnter(Collider&) override { ++enters; }
  void OnTriggerStay(Collider&) override { ++stays; }
  void OnTriggerLeave(Collider&) override { ++leaves; }
};

// The layout as scene objects; extras: 1 = one dynamic body, 2 = a ground box under everything.
std::vector<Mover*> BuildScene(int extras, int moverCount = kMovers) {
  const Layout& layout = TheLayout(moverCount);
  std::vector<Mover*> movers;
  for (const auto& v : layout.volumes) {
    SceneObject& o = SceneObject::Create("Volume");
    o.GetTransform().SetPosition(v.pos);
    o.GetTransform().SetRotation(math::Euler(0.0f, v.yaw, 0.0f));
    if (v.sphere) {
      auto& s = o.AddComponent<SphereCollider>();
      s.SetRadius(v.size.x);
      s.SetTrigger(true);
    } else {
      auto& b = o.AddComponent<BoxCollider>();
      b.SetSize(v.size);
      b.SetTrigger(true);
    }
    o.AddComponent<Counter>();
  }
  for (const auto& m : layout.movers) {
    SceneObject& o = SceneObject::Create("Mover");
    o.GetTransform().SetPosition(m.pos);
    o.AddComponent<PhysicsBody>().SetKinematic(true);
    o.AddComponent<SphereCollider>().SetRadius(0.5f);
    auto& mover = o.AddComponent<Mover>();
    mover.vel = m.vel;
    movers.push_back(&mover);
    o.AddComponent<Counter>();
  }
  if (extras & 2) {
    SceneObject& ground = SceneObject::Create("Ground");
    ground.GetTransform().SetPosition(Vec3(0, -1.5f, 0));
    ground.AddComponent<BoxCollider>().SetSize(Vec3(2 * kHalfWorld, 1, 2 * kHalfWorld));
  }
  if (extras & 1) {
    SceneObject& crate = SceneObject::Create("Crate");
    crate.GetTransform().SetPosition(Vec3(0, 2, 0));
    crate.AddComponent<PhysicsBody>();
    crate.AddComponent<BoxCollider>();
  }
  return movers;
}

// Moving the 2,000 bodies and one physics step (sync, simulate, find overlaps, report).
// Warms up (first syncs, pair cache, trees settle), then times `step`, counting the
// trigger pairs of a step.
template <class Step>
void TimeSteps(benchmark::State& state, PhysicsWorld& physics, Step&& step) {
  for (int i = 0; i < 50; ++i) step();
  size_t pairs = 0;
  long steps = 0;
  for (auto _ : state) {
    step();
    pairs += physics.GetTriggerPairCount();
    ++steps;
  }
  state.counters["trigger_pairs"] = static_cast<double>(pairs) / static_cast<double>(std::max(steps, 1L));
}

void BM_PhysicsStep(benchmark::State& state) {
  Log::SetPrinting(false);
  App app;
  std::vector<Mover*> movers = BuildScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  PhysicsWorld& physics = app.System<PhysicsWorld>();
  auto step = [&] {
    for (Mover* m : movers) m->Move();
    physics.PhysicsStep(kStep);
  };
  TimeSteps(state, physics, step);
  state.SetLabel(state.range(0) == 0   ? "triggers only"
                 : state.range(0) == 1 ? "and one dynamic body"
                                       : "and a dynamic body on a ground box");
}
// extras 0 at 1,000, 2,000 and 4,000 movers is what the floor (bench/floors, floor_physics) runs.
BENCHMARK(BM_PhysicsStep)
    ->ArgNames({"extras", "movers"})
    ->Args({0, 1000})
    ->Args({0, 2000})
    ->Args({0, 4000})
    ->Args({1, 2000})
    ->Args({3, 2000})
    ->Unit(benchmark::kMillisecond);

// The same inside a whole frame of the loop (14,000 components stepping), for context.
void BM_FrameWithPhysics(benchmark::State& state) {
  Log::SetPrinting(false);
  App app;
  BuildScene(0);
  for (int i = 0; i < 50; ++i) app.Frame(kStep);
  for (auto _ : state) app.Frame(kStep);  // one physics step per frame; movers move in OnPhysicsStep
}
BENCHMARK(BM_FrameWithPhysics)->Unit(benchmark::kMillisecond);

// A herd: 2,000 kinematic boxes under one group object, each with four child parts,
// walking and turning with a small scale bob (as a walking pose writes it) among
// three wide trigger strips. Timed: the writes to the Transforms and the physics
// step, the share of a crowd frame that the physics and the Transforms own.
void BM_HerdOfMovedBoxes(benchmark::State& state) {
  Log::SetPrinting(false);
  App app;
  const Layout& layout = TheLayout();
  SceneObject& group = SceneObject::Create("Herd");
  struct Walker {
    Transform* t;
    Vec3 pos, vel;
    Quat facing;
    float bob;
  };
  std::vector<Walker> herd;
  for (size_t i = 0; i < layout.movers.size(); ++i) {
    SceneObject& o = SceneObject::Create("Walker");
    o.GetTransform().SetParent(&group.GetTransform());
    for (int part = 0; part < 4; ++part) SceneObject::Create("Part").GetTransform().SetParent(&o.GetTransform(), false);
    o.AddComponent<BoxCollider>().SetSize(Vec3(0.9f, 1.2f, 1.3f));
    o.AddComponent<PhysicsBody>().SetKinematic(true);
    const Layout::Mover& m = layout.movers[i];
    herd.push_back(
        {&o.GetTransform(), m.pos * 0.25f, m.vel, math::LookRotation(m.vel), 0.04f * (i % 2 ? 1.0f : -1.0f)});
  }
  for (float z : {-20.0f, 0.0f, 20.0f}) {
    SceneObject& strip = SceneObject::Create("Strip");
    strip.GetTransform().SetPosition(Vec3(0.0f, 0.0f, z));
    auto& box = strip.AddComponent<BoxCollider>();
    box.SetTrigger(true);
    box.SetSize(Vec3(2.0f * kHalfWorld, 2.0f, 2.5f));
    strip.AddComponent<Counter>();
  }
  PhysicsWorld& physics = app.System<PhysicsWorld>();
  auto step = [&] {
    for (Walker& w : herd) {
      w.pos += w.vel * kStep;
      for (int axis : {0, 2})
        if (std::fabs(w.pos[axis]) > 0.25f * kHalfWorld) {
          w.vel[axis] = -w.vel[axis];
          w.facing = math::LookRotation(w.vel);
        }
      w.t->SetPositionAndRotation(w.pos, w.facing);
      w.bob = -w.bob;
      w.t->SetLocalRotationAndScale(w.facing, Vec3(1.0f, 1.0f + w.bob, 1.0f));
    }
    physics.PhysicsStep(kStep);
  };
  TimeSteps(state, physics, step);
}
BENCHMARK(BM_HerdOfMovedBoxes)->Unit(benchmark::kMillisecond);

// --- plain Bullet ----------------------------------------------------------------------

void BM_PlainBullet(benchmark::State& state) {
  auto setup = static_cast<Setup>(state.range(0));
  PlainWorld w(setup);
  for (int i = 0; i < 50; ++i) w.Step();
  size_t pairs = 0;
  long steps = 0;
  for (auto _ : state) {
    pairs += w.Step();
    ++steps;
  }
  state.counters["trigger_pairs"] = static_cast<double>(pairs) / static_cast<double>(std::max(steps, 1L));
  static const char* names[] = {"defaults", "sleeping_statics", "boolean_pairs", "predicted"};
  state.SetLabel(names[state.range(0)]);
}
BENCHMARK(BM_PlainBullet)->ArgName("setup")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
