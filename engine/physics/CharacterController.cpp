#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/detail/PhysicsInternal.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"

namespace engine {

using namespace physics_detail;

namespace {

// What blocks a controller: solid colliders that are not its own.
bool Blocks(const ColliderProxy& self, const btBroadphaseProxy* proxy) {
  auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (o->getUserIndex() != kColliderTag) return false;
  auto* c = static_cast<const ColliderProxy*>(o->getUserPointer());
  if (c == &self || !c->solid) return false;
  return !(self.body && c->body == self.body);
}

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  SweepCallback(const ColliderProxy& s, const btVector3& d) : self(s), dir(d) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return Blocks(self, proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (n.length2() < 1e-12f) return m_closestHitFraction;
    n.normalize();
    // A surface we move along or away from does not stop us.
    if (n.dot(dir) > -1e-3f) return m_closestHitFraction;
    if (r.m_hitFraction < m_closestHitFraction) {
      m_closestHitFraction = r.m_hitFraction;
      normal = n;
      hit = r.m_hitCollisionObject;
    }
    return r.m_hitFraction;
  }
  const ColliderProxy& self;
  btVector3 dir;
  btVector3 normal{0, 1, 0};
  const btCollisionObject* hit = nullptr;
};

struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
  explicit PenetrationCallback(const ColliderProxy& s) : self(s) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return Blocks(self, proxy); }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    float d = cp.getDistance();
    if (d >= -1e-4f) return 0;
    // The normal points from B towards A; we are one of the two.
    btVector3 n = w0->getCollisionObject() == &self.object ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    if (-d > depth) {
      depth = -d;
      push = n * -d;
    }
    return 0;
  }
  const ColliderProxy& self;
  float depth = 0.0f;
  btVector3 push{0, 0, 0};
};

}  // namespace

namespace physics_detail {

Vec3 WorldImpl::Depenetrate(ColliderProxy& p, Vec3 centre) {
  p.poseStamp = ++poseCounter;  // its Bullet pose leaves the Transform's for a while
  for (int i = 0; i < 4; ++i) {
    p.object.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    PenetrationCallback cb(p);
    world.contactTest(&p.object, cb);
    if (cb.depth <= 0.0f) break;
    centre += ToVec(cb.push);
  }
  return centre;
}

WorldImpl::MoveResult WorldImpl::MoveController(CharacterController& cc, const Vec3& motion) {
  MoveResult result;
  ColliderProxy& p = *static_cast<Collider&>(cc).proxy_;
  const float skin = std::max(cc.skinWidth, 1e-4f);
  if (StillAtRest(p, motion, skin, result.grounded)) return result;
  // Whatever moved or changed since the last step must block as it is now.
  SyncAll();
  auto* shape = static_cast<btConvexShape*>(p.shape.get());
  const ColliderProxy* ground = nullptr;
  const float groundCos = std::cos(math::Radians(math::Clamp(cc.slopeLimit, 0.0f, 90.0f)));
  const Vec3 start = p.placed.centre;
  Vec3 centre = Depenetrate(p, start);

  Vec3 remaining = motion;
  Vec3 planes[2];
  int planeCount = 0;
  for (int iter = 0; iter < 5; ++iter) {
    float len = glm::length(remaining);
    if (len < 1e-6f) break;
    Vec3 dir = remaining / len;
    SweepCallback cb(p, ToBt(dir));
    btTransform from(btQuaternion::getIdentity(), ToBt(centre));
    btTransform to(btQuaternion::getIdentity(), ToBt(centre + remaining));
    world.convexSweepTest(shape, from, to, cb);
    if (!cb.hasHit()) {
      centre += remaining;
      break;
    }
    // Stop a skin short of the contact, then slide the rest along the surface.
    float travel = std::max(0.0f, cb.m_closestHitFraction * len - skin);
    centre += dir * travel;
    Vec3 n = ToVec(cb.normal);
    Vec3 left = remaining - dir * travel;
    if (n.y >= groundCos) {
      result.grounded = true;
      ground = static_cast<const ColliderProxy*>(cb.hit->getUserPointer());
      left.y = 0.0f;  // standing on walkable ground: gravity does not slide us down it
    } else {
      left -= n * glm::dot(left, n);
      if (motion.y <= 0.0f && left.y > 0.0f) left.y = 0.0f;  // no climbing steep walls
    }
    if (planeCount == 1 && glm::dot(left, planes[0]) < 0.0f) {
      // Caught between two surfaces: only the crease between them is free.
      Vec3 crease = math::Normalize(glm::cross(planes[0], n));
      left = crease * glm::dot(left, crease);
    } else if (planeCount == 2) {
      break;
    }
    planes[std::min(planeCount, 1)] = n;
    planeCount = std::min(planeCount + 1, 2);
    remaining = left;
  }

  result.displacement = centre - start;
  Transform& t = cc.GetTransform();
  t.SetPosition(t.GetPosition() + result.displacement);
  Sync(p, true);
  NoteRest(p, motion, skin, result, ground);
  return result;
}

// A controller standing still (or pressed down onto the ground it stands on) gets the
// same answer as last time while nothing near it changed: no sync of the world, no
// sweep. Near means touching the box noted at the last swept move; the ground itself
// is checked here too, as it may have been moved since the last sync.
bool WorldImpl::StillAtRest(const ColliderProxy& p, const Vec3& motion, float skin, bool& grounded) const {
  if (resting.empty() || motion.x != 0.0f || motion.z != 0.0f || motion.y > 0.0f) return false;
  auto r = std::find_if(resting.begin(), resting.end(), [&](const Rest& e) { return e.self == &p; });
  if (r == resting.end()) return false;
  auto unchanged = [](const ColliderProxy& c) {
    return c.synced && c.inWorld && !c.shapeDirty && !c.needsResolve &&
           c.owner->GetTransform().GetChangeStamp() == c.syncedStamp;
  };
  if (!unchanged(p)) return false;
  if (motion.y == 0.0f) {
    grounded = false;  // no sweep down, so no ground touched
    return true;
  }
  // Pressing down further than it was tested with could reach what the box leaves out;
  // pressing less than the skin might not reach the ground at all.
  if (!r->ground || motion.y < r->motionY || motion.y > -2.0f * skin) return false;
  if (!unchanged(*r->ground)) return false;
  grounded = true;
  return true;
}

void WorldImpl::NoteRest(const ColliderProxy& p, const Vec3& motion, float skin, const MoveResult& result,
                         const ColliderProxy* ground) {
  std::erase_if(resting, [&](const Rest& r) { return r.self == &p; });
  if (glm::length(result.displacement) > 1e-5f || motion.x != 0.0f || motion.z != 0.0f || motion.y > 0.0f) return;
  const btBroadphaseProxy* h = p.object.getBroadphaseHandle();
  if (!h) return;
  Rest r;
  r.self = &p;
  r.ground = result.grounded ? ground : nullptr;
  r.motionY = motion.y;
  const btVector3 margin(skin + 0.01f, skin + 0.01f, skin + 0.01f);
  r.min = h->m_aabbMin - margin + btVector3(0, motion.y, 0);
  r.max = h->m_aabbMax + margin;
  resting.push_back(r);
}

}  // namespace physics_detail

CharacterController::CharacterController(const CharacterController& other)
    : ComponentOf<CharacterController, Collider>(other),
      slopeLimit(other.slopeLimit),
      skinWidth(other.skinWidth),
      radius_(other.radius_),
      height_(other.height_) {}

CharacterController::~CharacterController() {
  if (bodyWorld_) bodyWorld_->UnregisterBody(*this, nullptr, true);
}

void CharacterController::OnEnable() {
  bodyWorld_ = &CurrentWorld();
  bodyWorld_->RegisterBody(*this, nullptr);
  Collider::OnEnable();
}

void CharacterController::OnDisable() {
  Collider::OnDisable();
  if (bodyWorld_) bodyWorld_->UnregisterBody(*this, nullptr);
  bodyWorld_ = nullptr;
}

void CharacterController::SetRadius(float radius) {
  radius_ = radius;
  MarkShapeDirty();
}

void CharacterController::SetHeight(float height) {
  height_ = height;
  MarkShapeDirty();
}

ShapeDesc CharacterController::DescribeShape(const Vec3& s) const {
  ShapeDesc d;
  d.kind = ShapeKind::Capsule;
  d.axis = 1;
  d.radius = radius_ * std::max(s.x, s.z);
  d.halfSegment = std::max(0.0f, 0.5f * height_ * s.y - d.radius);
  return d;
}

void CharacterController::Move(const Vec3& motion) {
  if (!IsRegistered()) return;
  WorldImpl::MoveResult r = CurrentWorld().MoveController(*this, motion);
  float dt = Time::GetDeltaTime();
  velocity_ = dt > 0.0f ? r.displacement / dt : Vec3(0.0f);
  grounded_ = r.grounded;
}

}  // namespace engine
