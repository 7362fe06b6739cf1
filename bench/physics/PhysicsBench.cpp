// One physics step with 2,000 moving bodies (kinematic spheres) among 5,000 static
// trigger volumes, through the engine; and the same layout in plain Bullet, set up
// the usual ways, to show what each departure from Bullet's defaults is worth.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/detail/Overlap.h"
#include "engine/runtime/Log.h"
#include "engine/scene/App.h"
#include "engine/scene/SceneObject.h"

namespace {

using namespace engine;

constexpr int kMovers = 2000;
constexpr int kVolumes = 5000;
constexpr float kHalfWorld = 200.0f;  // volumes cover about half of the ground
constexpr float kStep = 0.02f;

// The same layout for every variant.
struct Layout {
  struct Volume {
    Vec3 pos;
    Vec3 size;  // box size, or x = sphere radius
    float yaw;
    bool sphere;
  };
  struct Mover {
    Vec3 pos;
    Vec3 vel;
  };
  std::vector<Volume> volumes;
  std::vector<Mover> movers;

  Layout() {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> xz(-kHalfWorld, kHalfWorld), extent(2.0f, 6.0f), yaw(0.0f, 90.0f),
        speed(3.0f, 8.0f), angle(0.0f, 2.0f * math::kPi);
    for (int i = 0; i < kVolumes; ++i) {
      bool sphere = i % 3 == 0;
      Vec3 size = sphere ? Vec3(extent(rng) * 0.5f) : Vec3(extent(rng), 3.0f, extent(rng));
      volumes.push_back({Vec3(xz(rng), 0.0f, xz(rng)), size, sphere ? 0.0f : yaw(rng), sphere});
    }
    for (int i = 0; i < kMovers; ++i) {
      float a = angle(rng);
      movers.push_back({Vec3(xz(rng), 0.0f, xz(rng)), Vec3(std::cos(a), 0.0f, std::sin(a)) * speed(rng)});
    }
  }
};

const Layout& TheLayout() {
  static Layout layout;
  return layout;
}

// Bounces off the edges of the ground.
void Advance(Vec3& pos, Vec3& vel) {
  pos += vel * kStep;
  for (int axis : {0, 2})
    if (std::fabs(pos[axis]) > kHalfWorld) {
      vel[axis] = -vel[axis];
      pos[axis] = math::Clamp(pos[axis], -kHalfWorld, kHalfWorld);
    }
}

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
std::vector<Mover*> BuildScene(int extras) {
  const Layout& layout = TheLayout();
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
  std::vector<Mover*> movers = BuildScene(static_cast<int>(state.range(0)));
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
BENCHMARK(BM_PhysicsStep)->ArgName("extras")->Arg(0)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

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

// The ways a trigger world is commonly set up in Bullet, from its defaults on.
enum class Setup {
  Defaults,         // every object's bounds every step; narrowphase with contact manifolds for all pairs
  SleepingStatics,  // static volumes asleep: their bounds are not recomputed each step
  BooleanPairs,     // and no narrowphase: yes/no test on the broadphase pairs, solid pairs filtered out
  Predicted,        // and the tree boxes of movers stretched along their motion (velocity prediction)
};

struct PlainWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<physics_detail::WorldShape> placed;  // for the yes/no tests
  std::vector<Layout::Mover> movers;
  std::vector<btCollisionObject*> moverObjects;

  static void SkipNarrowphase(btBroadphasePair&, btCollisionDispatcher&, const btDispatcherInfo&) {}

  explicit PlainWorld(Setup setup) {
    const Layout& layout = TheLayout();
    const bool sleeping = setup != Setup::Defaults;
    world.setForceUpdateAllAabbs(!sleeping);
    const bool boolean = setup >= Setup::BooleanPairs;
    if (boolean) dispatcher.setNearCallback(&SkipNarrowphase);
    if (setup == Setup::Predicted) broadphase.setVelocityPrediction(1.0f);
    objects.reserve(kVolumes + kMovers);
    placed.reserve(kVolumes + kMovers);
    auto add = [&](std::unique_ptr<btCollisionShape> shape, const Vec3& pos, const Quat& rot, int flags, int group,
                   int mask, const physics_detail::WorldShape& ws) {
      auto o = std::make_unique<btCollisionObject>();
      o->setCollisionShape(shape.get());
      o->setWorldTransform(btTransform(btQuaternion(rot.x, rot.y, rot.z, rot.w), btVector3(pos.x, pos.y, pos.z)));
      o->setCollisionFlags(flags);
      o->setUserIndex(static_cast<int>(placed.size()));
      world.addCollisionObject(o.get(), group, mask);
      placed.push_back(ws);
      shapes.push_back(std::move(shape));
      objects.push_back(std::move(o));
      return objects.back().get();
    };
    for (const auto& v : layout.volumes) {
      Quat rot = math::Euler(0.0f, v.yaw, 0.0f);
      physics_detail::WorldShape ws;
      ws.centre = v.pos;
      ws.basis = glm::mat3_cast(rot);
      std::unique_ptr<btCollisionShape> shape;
      if (v.sphere) {
        ws.desc.kind = ShapeKind::Sphere;
        ws.desc.radius = v.size.x;
        shape = std::make_unique<btSphereShape>(v.size.x);
      } else {
        ws.desc.kind = ShapeKind::Box;
        ws.desc.halfExtents = v.size * 0.5f;
        shape = std::make_unique<btBoxShape>(btVector3(v.size.x, v.size.y, v.size.z) * 0.5f);
      }
      btCollisionObject* o = add(
          std::move(shape), v.pos, rot, btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE,
          btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter, ws);
      if (sleeping) o->forceActivationState(ISLAND_SLEEPING);
    }
    // Movers meeting movers are solid-solid: only the last setup filters them out.
    int moverMask = boolean ? btBroadphaseProxy::StaticFilter : btBroadphaseProxy::AllFilter;
    for (const auto& m : layout.movers) {
      physics_detail::WorldShape ws;
      ws.desc.kind = ShapeKind::Sphere;
      ws.desc.radius = 0.5f;
      ws.centre = m.pos;
      btCollisionObject* o =
          add(std::make_unique<btSphereShape>(0.5f), m.pos, math::Identity(), btCollisionObject::CF_KINEMATIC_OBJECT,
              btBroadphaseProxy::KinematicFilter, moverMask, ws);
      o->setActivationState(DISABLE_DEACTIVATION);
      moverObjects.push_back(o);
      movers.push_back(m);
    }
  }

  // Moves the movers and returns the number of overlapping trigger pairs.
  size_t Step(Setup setup) {
    for (size_t i = 0; i < movers.size(); ++i) {
      Advance(movers[i].pos, movers[i].vel);
      const Vec3& p = movers[i].pos;
      moverObjects[i]->getWorldTransform().setOrigin(btVector3(p.x, p.y, p.z));
      placed[static_cast<size_t>(moverObjects[i]->getUserIndex())].centre = p;
    }
    world.performDiscreteCollisionDetection();
    size_t overlapping = 0;
    if (setup >= Setup::BooleanPairs) {
      btBroadphasePairArray& pairs = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
      for (int i = 0; i < pairs.size(); ++i) {
        auto* a = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        overlapping += physics_detail::Overlaps(placed[static_cast<size_t>(a->getUserIndex())],
                                                placed[static_cast<size_t>(b->getUserIndex())]);
      }
    } else {
      // The usual way: a pair overlaps when its manifold holds a penetrating point.
      for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getBody0()->getCollisionFlags() & m->getBody1()->getCollisionFlags() &
            btCollisionObject::CF_KINEMATIC_OBJECT)
          continue;  // mover against mover: not a trigger pair
        for (int k = 0; k < m->getNumContacts(); ++k)
          if (m->getContactPoint(k).getDistance() <= 0) {
            ++overlapping;
            break;
          }
      }
    }
    return overlapping;
  }
};

void BM_PlainBullet(benchmark::State& state) {
  auto setup = static_cast<Setup>(state.range(0));
  PlainWorld w(setup);
  for (int i = 0; i < 50; ++i) w.Step(setup);
  size_t pairs = 0;
  long steps = 0;
  for (auto _ : state) {
    pairs += w.Step(setup);
    ++steps;
  }
  state.counters["trigger_pairs"] = static_cast<double>(pairs) / static_cast<double>(std::max(steps, 1L));
  static const char* names[] = {"defaults", "sleeping_statics", "boolean_pairs", "predicted"};
  state.SetLabel(names[state.range(0)]);
}
BENCHMARK(BM_PlainBullet)->ArgName("setup")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
