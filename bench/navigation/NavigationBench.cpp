// Cost of the navigation step on an island-sized mesh: 500 agents walking to
// destinations around land-tile obstacles; plus the one-off build and the cost of
// carving and uncarving one tile.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSystem.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/navigation/NavSurface.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/scene/App.h"
#include "engine/scene/SceneObject.h"

namespace {
using namespace engine;

constexpr float kHalf = 80.0f;  // the island is 160 units across
constexpr float kStep = 0.02f;

// Gently rolling ground, 2-unit quads.
std::shared_ptr<Mesh> Terrain() {
  auto m = std::make_shared<Mesh>();
  const int n = static_cast<int>(kHalf);  // quads per side
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x) {
      const float px = -kHalf + 2.0f * x, pz = -kHalf + 2.0f * z;
      m->positions.emplace_back(px, 0.6f * std::sin(px / 9.0f) * std::cos(pz / 11.0f), pz);
      m->normals.push_back(math::kUp);
    }
  auto& tris = m->submeshes[0];
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      const uint32_t a = z * (n + 1) + x, b = a + 1, c = a + (n + 1), d = c + 1;
      tris.insert(tris.end(), {a, c, d, a, d, b});  // counter-clockwise seen from above
    }
  return m;
}

struct Island {
  App app;
  std::vector<NavAgent*> agents;
  std::vector<NavObstacle*> tiles;

  explicit Island(int agentCount, NavAvoidance avoidance = NavAvoidance::None) {
    Log::SetPrinting(false);
    Random::InitState(7);
    SceneObject::Create("Island").AddComponent<NavSurface>().SetMesh(Terrain());
    // Unbought land: 8 x 8 blocks on a 20-unit grid, leaving 12-unit lanes.
    for (int i = -3; i <= 3; ++i)
      for (int j = -3; j <= 3; ++j) {
        if ((i + j) % 2 != 0) continue;
        SceneObject& o = SceneObject::Create("Tile");
        o.GetTransform().SetPosition(Vec3(i * 20.0f + 10.0f, 1.0f, j * 20.0f + 10.0f));
        NavObstacle& ob = o.AddComponent<NavObstacle>();
        ob.SetSize(Vec3(8, 2, 8));
        tiles.push_back(&ob);
      }
    NavMeshSettings s;
    s.maxAgents = agentCount;
    app.System<NavMeshSystem>().SetSettings(s);
    app.System<NavMeshSystem>().Build();
    for (int i = 0; i < agentCount; ++i) {
      SceneObject& o = SceneObject::Create("Walker");
      o.GetTransform().SetPosition(RandomPoint());
      NavAgent& a = o.AddComponent<NavAgent>();
      a.SetAvoidance(avoidance);
      a.SetSpeed(Random::Range(2.5f, 4.5f));
      agents.push_back(&a);
    }
    for (NavAgent* a : agents) a->SetDestination(RandomPoint());
  }
  static Vec3 RandomPoint() { return Vec3(Random::Range(-75.0f, 75.0f), 0.0f, Random::Range(-75.0f, 75.0f)); }
  NavMeshSystem& GetNav() { return app.System<NavMeshSystem>(); }
  // Agents that came to rest get a new destination, so the crowd keeps walking.
  int Retarget() {
    int n = 0;
    for (NavAgent* a : agents)
      if (a->GetVelocity() == Vec3(0.0f)) {
        a->SetDestination(RandomPoint());
        ++n;
      }
    return n;
  }
};

void BM_NavigationStep(benchmark::State& state) {
  Island island(static_cast<int>(state.range(0)), static_cast<NavAvoidance>(state.range(1)));
  NavMeshSystem& nav = island.GetNav();
  for (int i = 0; i < 100; ++i) nav.PhysicsStep(kStep);  // spread out, paths under way
  island.Retarget();
  long steps = 0;
  for (auto _ : state) {
    nav.PhysicsStep(kStep);
    if (++steps % 50 == 0) {
      state.PauseTiming();
      island.Retarget();
      state.ResumeTiming();
    }
  }
  int walking = 0;
  for (NavAgent* a : island.agents) walking += a->GetVelocity() != Vec3(0.0f);
  state.counters["walking"] = walking;
  state.counters["polys"] = nav.PolygonCount();
}
BENCHMARK(BM_NavigationStep)
    ->ArgNames({"agents", "avoidance"})
    ->Args({500, 0})
    ->Args({500, 1})
    ->Args({1000, 0})
    ->Args({2000, 0})
    ->Unit(benchmark::kMillisecond);

void BM_BuildIsland(benchmark::State& state) {
  Island island(0);
  for (auto _ : state) benchmark::DoNotOptimize(island.GetNav().Build());
  state.counters["tiles"] = island.GetNav().TileCount();
}
BENCHMARK(BM_BuildIsland)->Unit(benchmark::kMillisecond);

// Buying a tile: its obstacle goes off (uncarve), then on again (carve), each applied in one step.
void BM_CarveToggle(benchmark::State& state) {
  Island island(0);
  NavObstacle& tile = *island.tiles[5];
  for (auto _ : state) {
    tile.SetEnabled(false);
    island.GetNav().PhysicsStep(kStep);
    tile.SetEnabled(true);
    island.GetNav().PhysicsStep(kStep);
  }
}
BENCHMARK(BM_CarveToggle)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
