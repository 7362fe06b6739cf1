// The herding mode's frame cost: a run of 2,000 (5,000, 10,000) sheep on their agents, made by
// a course of doubling multipliers, and the cost a fence stroke adds to a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/animation/AnimationController.h"
#include "engine/assets/AssetStore.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMeshSystem.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/navigation/NavSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/scene/App.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/TextLabel.h"
#include "game/core/HitDetector.h"
#include "game/core/Tags.h"
#include "game/modes/sheep/AnimalUnit.h"
#include "game/modes/sheep/AnimalUnitManager.h"
#include "game/modes/sheep/DrawFence.h"
#include "game/modes/sheep/Multiplier.h"
#include "game/wallet/BasePanelUI.h"
#include "game/wallet/Currency.h"
#include "game/wallet/CurrencyDB.h"
#include "game/wallet/CurrencyIds.h"

namespace {
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

constexpr float kDt = 1.0f / 60.0f;

// Input set by the benchmark: the pointer for the next frame.
struct Pointer : engine::InputSource {
  // The position stays until the benchmark changes it, so a resting pointer needs no further
  // writes.
  engine::InputFrame next;
  void Sample(engine::InputFrame& frame) override {
    frame = next;
    // Press and release are edges: they are cleared once copied, so a press set before a frame
    // reaches one sample and does not start a new stroke on each later frame.
    next.pointerPressed = next.pointerReleased = false;
  }
};

// Owns the App; manager and group point at objects in its world and are good only while it lives.
// The lifecycle is still held when the constructor returns, so a benchmark adds its sheep, gates
// or fence first, then calls ReleaseLifecycle, runs one frame and only then StartRun.
struct Meadow {
  std::unique_ptr<engine::App> app = std::make_unique<engine::App>();
  AnimalUnitManager* manager = nullptr;
  SceneObject* group = nullptr;

  Meadow(float length, float halfWidth, int maxAgents = 2048) {
    engine::Log::SetPrinting(false);
    engine::Random::InitState(3);
    engine::AssetStore::SetRoot(GAME_ASSETS_DIR);
    engine::NavMeshSettings nav;
    nav.maxAgents = maxAgents;
    nav.maxAgentRadius = 1.0f;
    app->System<engine::NavMeshSystem>().SetSettings(nav);
    app->GetWorld().HoldLifecycle();
    SceneObject& ground = SceneObject::Create("Ground");
    ground.SetTag(tags::Ground);
    // The ground runs from z = 10 down to 10 - length. With length 400 the centre is at -190 and
    // the far edge at -390, which leaves the target at -380, 10 units inside it.
    ground.GetTransform().SetPosition(Vec3(0.0f, 0.0f, -length * 0.5f + 10.0f));
    auto& s = ground.AddComponent<engine::NavSurface>();
    s.SetSize(Vec3(2.0f * halfWidth, 1.0f, length));
    // A box 1 high centred at -0.5 has its top at y = 0, the height at which the sheep are placed.
    s.SetCenter(Vec3(0.0f, -0.5f, 0.0f));
    auto& box = ground.AddComponent<engine::BoxCollider>();
    // The collider reaches 5 units past the walkable surface on each side.
    box.SetSize(Vec3(2.0f * halfWidth + 10.0f, 1.0f, length));
    box.SetCentre(Vec3(0.0f, -0.5f, 0.0f));
    group = &SceneObject::Create("SheepGroup");
    SceneObject& target = SceneObject::Create("Target");
    target.GetTransform().SetPosition(Vec3(0.0f, 0.0f, -length + 20.0f));
    manager = &SceneObject::Create("Systems").AddComponent<AnimalUnitManager>();
    manager->_animalUnitGroup = &group->GetTransform();
    manager->SetTargetPos(&target.GetTransform());
    manager->_targetRange = halfWidth - 2.0f;
  }
  ~Meadow() {
    // Reset by hand because members are destroyed after this body: the App and its objects have to
    // be gone before the asset store is reset.
    app.reset();
    engine::AssetStore::ResetForTests();
  }

  void Sheep(const Vec3& at) {
    SceneObject& o = SceneObject::Create("Sheep");
    o.SetTag(tags::AnimalUnit);
    o.SetLayer(2);
    o.GetTransform().SetParent(&group->GetTransform());
    o.GetTransform().SetPosition(at);
    // As the herding scene's sheep: the parts under a model that the animation poses.
    SceneObject& model = SceneObject::Create("Model");
    model.GetTransform().SetParent(&o.GetTransform(), false);
    for (int part = 0; part < 4; ++part) {
      SceneObject& p = SceneObject::Create("Part");
      p.GetTransform().SetParent(&model.GetTransform(), false);
      p.AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Box);
    }
    auto& agent = o.AddComponent<engine::NavAgent>();
    agent.SetSpeed(8.0f);
    agent.SetAcceleration(24.0f);
    agent.SetRadius(0.45f);
    agent.SetStoppingDistance(0.3f);
    agent.SetNeighbourRange(2.7f);  // as the herding scene's sheep
    agent.SetPathLookahead(8);
    o.AddComponent<engine::AnimationController>().SetPoseTarget(&model.GetTransform());
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.SetSize(Vec3(0.9f, 1.2f, 1.3f));
    o.AddComponent<engine::PhysicsBody>().SetKinematic(true);
    o.AddComponent<AnimalUnit>();
  }

  // Lays a gate as wide as the walkable surface, so the flock cannot walk round it. No factor is
  // set here: the run relies on Multiplier's default being a doubling.
  void Multiply(float z, float halfWidth) {
    SceneObject& area = SceneObject::Create("Area");
    area.SetLayer(2);
    area.GetTransform().SetPosition(Vec3(0.0f, 0.0f, z));
    auto& box = area.AddComponent<engine::BoxCollider>();
    box.SetTrigger(true);
    box.SetSize(Vec3(2.0f * halfWidth, 2.0f, 2.5f));
    auto& relay = area.AddComponent<HitDetector>();
    // Has to match the tag that Sheep() sets, or the gate lets the flock through uncounted.
    relay._tagFilter = "AnimalUnit";
    auto& m = SceneObject::Create("Multiplier").AddComponent<Multiplier>();
    m.areaCollider = &relay;
  }
};

// An eighth of `range(0)` sheep through three doubling multipliers: 2,000, 5,000 or
// 10,000 sheep in one flock on their agents, then frames of the run on to the target.
void BM_RunOfSheep(benchmark::State& state) {
  constexpr float kHalf = 20.0f;
  const int goal = static_cast<int>(state.range(0));
  Meadow meadow(400.0f, kHalf, goal + 64);
  // Rows of 25, rounded up: goal 2,000 gives 250 sheep in 10 rows, 10,000 gives 1,250 in 50. A
  // goal that is not a multiple of 8 would fall short after three doublings and end in the error
  // below.
  const int start = goal / 8, rows = (start + 24) / 25;
  for (int i = 0; i < start; ++i)
    meadow.Sheep(Vec3(-15.0f + 1.2f * static_cast<float>(i % 25), 0.0f, 8.0f - 1.5f * static_cast<float>(i / 25)));
  // The first gate 9.5 ahead of the flock's front, as for 250 sheep in ten rows.
  const float front = 8.0f - 1.5f * static_cast<float>(rows - 1);
  // The flock walks towards negative z, so its last row is the front. For 250 sheep that is z =
  // -5.5, with gates at -15, -30 and -45; for 1,250 it is -65.5, with gates at -75, -90 and -105.
  for (float ahead : {9.5f, 24.5f, 39.5f}) meadow.Multiply(front - ahead, kHalf);
  meadow.app->GetWorld().ReleaseLifecycle(true);
  meadow.app->Frame(kDt);
  meadow.manager->StartRun();
  // Untimed growth, capped at 1,200 frames or 20 simulated seconds. The longest way, from the back
  // row of 1,250 sheep to the last gate, is 113 units, about 14 seconds at speed 8.
  for (int f = 0; f < 60 * 20 && meadow.manager->GetCurrentUnitsAmount() < goal; ++f) meadow.app->Frame(kDt);
  // After this error the timed loop runs no iteration, but the counter below still shows how far
  // the flock got.
  if (meadow.manager->GetCurrentUnitsAmount() < goal) state.SkipWithError("the flock did not grow to its size");
  for (auto _ : state) meadow.app->Frame(kDt);
  state.counters["sheep"] = meadow.manager->GetCurrentUnitsAmount();
}
// A fixed count times the same 5 seconds of the run at each size, about 40 units of walking at
// speed 8, and spares the costly setup from being repeated to find an iteration count.
BENCHMARK(BM_RunOfSheep)
    ->ArgName("sheep")
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

// The herding scene's flock of 18 on a meadow seen from above, with the fence
// drawing wired to a wood panel. Arg 0: the pointer rests; arg 1: every frame
// the pointer moves on by more than the fence range, laying one piece, for
// strokes of 200 pieces (the pieces are cleared, untimed, after each stroke).
void BM_FenceStrokeFrame(benchmark::State& state) {
  const bool drawing = state.range(0) == 1;
  Meadow meadow(260.0f, 15.0f);
  for (int i = 0; i < 18; ++i) meadow.Sheep(Vec3(-4.0f + static_cast<float>(i % 6), 0.0f, -static_cast<float>(i / 6)));
  SceneObject& cam = SceneObject::Create("Camera");
  // Straight above the middle of the ground, whose centre is at z = -120 for length 260; the clip
  // planes enclose the 400 units down to it.
  cam.GetTransform().SetPosition(Vec3(0.0f, 400.0f, -120.0f));
  cam.GetTransform().SetEulerAngles(Vec3(90.0f, 0.0f, 0.0f));
  auto& camera = cam.AddComponent<engine::Camera>();
  camera.SetClipPlanes(1.0f, 1000.0f);
  Currency* wood = CurrencyDB::Instance()->GetCurrencyByID(currency_ids::Wood);
  SceneObject& panelObject = SceneObject::Create("WoodPanel");
  auto& label = panelObject.AddComponent<engine::TextLabel>("{0}");
  auto& panel = panelObject.AddComponent<BasePanelUI>();
  panel._currency = wood;
  panel._uiTextTMP = &label;
  engine::Scene& templates = *meadow.app->GetWorld().CreateTemplateScene("Templates").release();
  SceneObject& piece = SceneObject::Create("FencePiece", &templates);
  piece.SetTag(tags::Fence);
  // Slightly longer than the stroke's 3.2 step.
  piece.AddComponent<engine::NavObstacle>().SetSize(Vec3(0.5f, 2.0f, 3.3f));
  auto& fence = SceneObject::Create("Fence").AddComponent<DrawFence>();
  fence._camera = &camera;
  fence.fencePrefab = &piece;
  fence._woodPanel = &panel;
  Pointer pointer;
  meadow.app->SetInputSource(&pointer);
  meadow.app->GetWorld().ReleaseLifecycle(true);
  wood->SetMax(1000000);
  // The pieces_laid counter subtracts from this same figure, so the two must change together.
  wood->SetAmount(1000000);
  meadow.app->Frame(kDt);
  meadow.manager->StartRun();
  // A stroke across the meadow and back, 3.2 units a frame.
  const auto at = [&](int k) {
    // Eight points a row, then 2 units further on with x mirrored: k = 7 is (10.4, -40) and k = 8
    // is (12, -42), so the step at a turn is about 2.6. Point 200 lies at z = -90, still on the
    // ground.
    const float x = -12.0f + static_cast<float>(k % 8) * 3.2f;
    const float z = -40.0f - static_cast<float>(k / 8) * 2.0f;
    return Vec2(camera.WorldToScreenPoint(Vec3((k / 8) % 2 ? -x : x, 0.0f, z)));
  };
  int k = 0;
  pointer.next.pointerPosition = at(0);
  // Both args press at the first point in an untimed frame; with arg 0 the pointer then stays
  // there, k stays 0 and the clearing never runs.
  pointer.next.pointerPressed = true;
  meadow.app->Frame(kDt);
  for (auto _ : state) {
    if (drawing) pointer.next.pointerPosition = at(++k);
    meadow.app->Frame(kDt);
    if (k >= 200) {
      state.PauseTiming();
      for (SceneObject* p : engine::FindAllWithTag(tags::Fence)) engine::Destroy(*p);
      // The release gets a frame of its own, still at the old stroke's end, before the press at
      // point 0, so the new stroke is not joined to the old one.
      pointer.next.pointerReleased = true;
      meadow.app->Frame(kDt);
      k = 0;
      pointer.next.pointerPosition = at(0);
      pointer.next.pointerPressed = true;
      meadow.app->Frame(kDt);
      state.ResumeTiming();
    }
  }
  // Wood spent over the whole repetition, which equals the pieces only while each costs one wood.
  state.counters["pieces_laid"] = static_cast<double>(1000000 - wood->Amount());
}
// 1,000 iterations make five whole strokes of 200, and each of the three repetitions builds a new
// meadow.
BENCHMARK(BM_FenceStrokeFrame)
    ->ArgName("drawing")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1000)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
