#pragma once
// The physics benchmark's layout (movers among static trigger volumes) and the same
// layout in plain Bullet: the engine's physics bench and the physics floor both build
// from here, so the two sides step the very same world.
#include <btBulletCollisionCommon.h>

#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/detail/Overlap.h"

namespace bench_physics {

using engine::Quat;
using engine::Vec3;
namespace physics_detail = engine::physics_detail;

constexpr int kMovers = 2000;
constexpr int kVolumes = 5000;
constexpr float kHalfWorld = 200.0f;  // volumes cover about half of the ground
constexpr float kStep = 0.02f;

// The same layout for every variant: the volumes do not depend on the mover count,
// and the first movers of a larger layout are those of a smaller one.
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

  explicit Layout(int moverCount) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> xz(-kHalfWorld, kHalfWorld), extent(2.0f, 6.0f), yaw(0.0f, 90.0f),
        speed(3.0f, 8.0f), angle(0.0f, 2.0f * engine::math::kPi);
    for (int i = 0; i < kVolumes; ++i) {
      bool sphere = i % 3 == 0;
      Vec3 size = sphere ? Vec3(extent(rng) * 0.5f) : Vec3(extent(rng), 3.0f, extent(rng));
      volumes.push_back({Vec3(xz(rng), 0.0f, xz(rng)), size, sphere ? 0.0f : yaw(rng), sphere});
    }
    for (int i = 0; i < moverCount; ++i) {
      float a = angle(rng);
      movers.push_back({Vec3(xz(rng), 0.0f, xz(rng)), Vec3(std::cos(a), 0.0f, std::sin(a)) * speed(rng)});
    }
  }
};

inline const Layout& TheLayout(int movers = kMovers) {
  static std::map<int, std::unique_ptr<Layout>> layouts;
  auto& l = layouts[movers];
  if (!l) l = std::make_unique<Layout>(movers);
  return *l;
}

// Bounces off the edges of the ground.
inline void Advance(Vec3& pos, Vec3& vel) {
  pos += vel * kStep;
  for (int axis : {0, 2})
    if (std::fabs(pos[axis]) > kHalfWorld) {
      vel[axis] = -vel[axis];
      pos[axis] = engine::math::Clamp(pos[axis], -kHalfWorld, kHalfWorld);
    }
}

// The ways a trigger world is commonly set up in Bullet, from its defaults on. The last
// is the engine's own: the floor the engine's physics step is measured against.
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
  Setup setup;

  static void SkipNarrowphase(btBroadphasePair&, btCollisionDispatcher&, const btDispatcherInfo&) {}

  explicit PlainWorld(Setup s, int moverCount = kMovers) : setup(s) {
    const Layout& layout = TheLayout(moverCount);
    const bool sleeping = setup != Setup::Defaults;
    world.setForceUpdateAllAabbs(!sleeping);
    const bool boolean = setup >= Setup::BooleanPairs;
    if (boolean) dispatcher.setNearCallback(&SkipNarrowphase);
    if (setup == Setup::Predicted) broadphase.setVelocityPrediction(1.0f);
    objects.reserve(layout.volumes.size() + layout.movers.size());
    placed.reserve(layout.volumes.size() + layout.movers.size());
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
      Quat rot = engine::math::Euler(0.0f, v.yaw, 0.0f);
      physics_detail::WorldShape ws;
      ws.centre = v.pos;
      ws.basis = glm::mat3_cast(rot);
      std::unique_ptr<btCollisionShape> shape;
      if (v.sphere) {
        ws.desc.kind = engine::ShapeKind::Sphere;
        ws.desc.radius = v.size.x;
        shape = std::make_unique<btSphereShape>(v.size.x);
      } else {
        ws.desc.kind = engine::ShapeKind::Box;
        ws.desc.halfExtents = v.size * 0.5f;
        shape = std::make_unique<btBoxShape>(btVector3(v.size.x, v.size.y, v.size.z) * 0.5f);
      }
      btCollisionObject* o = add(
          std::move(shape), v.pos, rot, btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE,
          btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter, ws);
      if (sleeping) o->forceActivationState(ISLAND_SLEEPING);
    }
    // Movers meeting movers are solid-solid: only the yes/no setups filter them out.
    int moverMask = boolean ? btBroadphaseProxy::StaticFilter : btBroadphaseProxy::AllFilter;
    for (const auto& m : layout.movers) {
      physics_detail::WorldShape ws;
      ws.desc.kind = engine::ShapeKind::Sphere;
      ws.desc.radius = 0.5f;
      ws.centre = m.pos;
      btCollisionObject* o =
          add(std::make_unique<btSphereShape>(0.5f), m.pos, engine::math::Identity(),
              btCollisionObject::CF_KINEMATIC_OBJECT, btBroadphaseProxy::KinematicFilter, moverMask, ws);
      o->setActivationState(DISABLE_DEACTIVATION);
      moverObjects.push_back(o);
      movers.push_back(m);
    }
  }

  // Moves the movers and returns the number of overlapping trigger pairs.
  size_t Step() {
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

}  // namespace bench_physics
