#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/CharacterController.h"
#include "engine/physics/detail/PhysicsInternal.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace physics_detail {
namespace {

// Longest ray or sweep we hand to Bullet; "no limit" means this far.
constexpr float kMaxRayLength = 1.0e5f;

ColliderProxy* ColliderOf(const btBroadphaseProxy* proxy) {
  auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  return o->getUserIndex() == kColliderTag ? static_cast<ColliderProxy*>(o->getUserPointer()) : nullptr;
}

// The body of what a broadphase entry stands for; `objectOffset` as WorldImpl's.
const void* BodyOf(const btBroadphaseProxy* proxy, std::ptrdiff_t objectOffset) {
  if (proxy->m_collisionFilterGroup != kRigid)
    return reinterpret_cast<const ColliderProxy*>(static_cast<const char*>(proxy->m_clientObject) - objectOffset)->body;
  auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  return static_cast<Component*>(static_cast<BodyProxy*>(o->getUserPointer())->owner);
}

// Only pairs with a dynamic body need contacts; trigger pairs get a yes/no test of our own.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  if (((pair.m_pProxy0->m_collisionFilterGroup | pair.m_pProxy1->m_collisionFilterGroup) & kRigid) == 0) return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

struct AnyContact : btCollisionWorld::ContactResultCallback {
  bool hit = false;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (cp.getDistance() <= 0) hit = true;
    return 0;
  }
};

// Whether a query with these settings looks at this collider.
bool QuerySees(const ColliderProxy& c, int layerMask, bool includeTriggers) {
  if (!includeTriggers && !c.solid) return false;
  const int layer = c.owner->GetLayer();
  return layer >= 0 && layer < 32 && (layerMask & (1 << layer)) != 0;
}

struct QueryRay : btCollisionWorld::ClosestRayResultCallback {
  QueryRay(const btVector3& from, const btVector3& to, int mask, bool triggers)
      : ClosestRayResultCallback(from, to), layerMask(mask), includeTriggers(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const ColliderProxy* c = ColliderOf(proxy);
    return c && QuerySees(*c, layerMask, includeTriggers);
  }
  int layerMask;
  bool includeTriggers;
};

struct AabbCollect : btBroadphaseAabbCallback {
  std::vector<ColliderProxy*>* out = nullptr;
  bool process(const btBroadphaseProxy* proxy) override {
    if (ColliderProxy* c = ColliderOf(proxy)) out->push_back(c);
    return true;
  }
};

void FillHit(RaycastHit& hit, const btCollisionWorld::ClosestRayResultCallback& cb, float length) {
  hit.point = ToVec(cb.m_hitPointWorld);
  hit.normal = math::Normalize(ToVec(cb.m_hitNormalWorld));
  hit.distance = cb.m_closestHitFraction * length;
  auto* c = static_cast<ColliderProxy*>(cb.m_collisionObject->getUserPointer());
  hit.collider = c->owner;
}

template <class T>
void SwapRemove(std::vector<T*>& list, T* item) {
  size_t i = item->index;
  list[i] = list.back();
  list[i]->index = i;
  list.pop_back();
}

}  // namespace

int MaskOf(int category) {
  switch (category) {
    case kStaticSolid:
      return kBodyTrigger | kRigid;
    case kStaticTrigger:
      return kMoverSolid | kSimSolid | kBodyTrigger;
    case kMoverSolid:
      return kStaticTrigger | kBodyTrigger | kRigid;
    case kSimSolid:
      return kStaticTrigger | kBodyTrigger;
    case kBodyTrigger:
      return kStaticSolid | kStaticTrigger | kMoverSolid | kSimSolid | kBodyTrigger;
    case kRigid:
      return kStaticSolid | kMoverSolid | kRigid;
    default:
      return 0;
  }
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
      !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
    return false;
  // Colliders of one body never report against each other.
  const void* ba = BodyOf(a, objectOffset);
  return !ba || ba != BodyOf(b, objectOffset);
}

namespace {
constexpr int kSolidsOnBodies = kMoverSolid | kSimSolid;

// The pair step of Bullet's own tree collider, for the one test Broadphase makes itself.
struct PairAdder : btDbvt::ICollide {
  btDbvtBroadphase* broadphase = nullptr;
  void Process(const btDbvtNode* a, const btDbvtNode* b) override {
    if (a == b) return;
    auto* pa = static_cast<btDbvtProxy*>(a->data);
    auto* pb = static_cast<btDbvtProxy*>(b->data);
    if (pa->m_uniqueId > pb->m_uniqueId) std::swap(pa, pb);
    broadphase->m_paircache->addOverlappingPair(pa, pb);
    ++broadphase->m_newpairs;
  }
};
}  // namespace

btBroadphaseProxy* Broadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                           void* userPtr, int group, int mask, btDispatcher* dispatcher) {
  // New proxies start in the moving tree.
  if (!(group & kSolidsOnBodies)) movingPartners = true;
  return btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, group, mask, dispatcher);
}

void Broadphase::setAabb(btBroadphaseProxy* absProxy, const btVector3& aabbMin, const btVector3& aabbMax,
                         btDispatcher* dispatcher) {
  if (movingPartners || !(absProxy->m_collisionFilterGroup & kSolidsOnBodies)) {
    if (!(absProxy->m_collisionFilterGroup & kSolidsOnBodies)) movingPartners = true;
    btDbvtBroadphase::setAabb(absProxy, aabbMin, aabbMax, dispatcher);
    return;
  }
  auto* proxy = static_cast<btDbvtProxy*>(absProxy);
  const bool wasResting = proxy->stage == STAGECOUNT;
  const unsigned updates = m_updates_done;
  // Bullet's own update of the tree box, without its pair search...
  m_deferedcollide = true;
  btDbvtBroadphase::setAabb(absProxy, aabbMin, aabbMax, dispatcher);
  m_deferedcollide = false;
  if (!wasResting && m_updates_done == updates) return;  // still inside its old tree box
  // ... which then looks where partners can be.
  PairAdder adder;
  adder.broadphase = this;
  m_sets[1].collideTTpersistentStack(m_sets[1].m_root, proxy->leaf, adder);
}

void Broadphase::CheckMovingPartners(const std::vector<ColliderProxy*>& triggers, int dynamicCount) {
  // Bullet only ever moves entries from the moving tree to the resting one; all that
  // enters the moving tree comes through createProxy or setAabb above, which set the
  // flag. So once clear, it stays right with no look at the triggers.
  if (!movingPartners && dynamicCount == 0) return;
  movingPartners = dynamicCount > 0;
  for (size_t i = 0; i < triggers.size() && !movingPartners; ++i) {
    const auto* proxy = static_cast<const btDbvtProxy*>(triggers[i]->handle);
    movingPartners = proxy && proxy->stage != STAGECOUNT;
  }
}

WorldImpl::WorldImpl() {
  {
    const ColliderProxy probe;
    objectOffset = reinterpret_cast<const char*>(&probe.object) - reinterpret_cast<const char*>(&probe);
    filter.objectOffset = objectOffset;
  }
  world.setGravity(ToBt(gravity));
  // Static objects are never touched again unless their Transform moves; we update
  // the bounds of what moved ourselves.
  world.setForceUpdateAllAabbs(false);
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  dispatcher.setNearCallback(&NearCallback);
  // Stretch each moving object's tree box along its motion by its own half size: most
  // steps then stay inside the box, touch no tree node and look for no new pairs.
  // (Pairs of fattened boxes are only candidates; the yes/no test decides.)
  broadphase.setVelocityPrediction(1.0f);
}

WorldImpl::~WorldImpl() {
  std::vector<ColliderProxy*> left = colliders;
  for (ColliderProxy* p : left) {
    RemoveFromWorld(*p);
    p->owner->proxy_.reset();
  }
  std::vector<BodyProxy*> leftBodies = bodies;
  for (BodyProxy* b : leftBodies) {
    DestroyRigid(*b);
    b->owner->proxy_.reset();
  }
}

WorldImpl& CurrentWorld() { return App::Current().System<PhysicsWorld>().GetImpl(); }

WorldImpl* ExistingWorld() {
  if (!App::HasCurrent()) return nullptr;
  PhysicsWorld* w = App::Current().FindSystem<PhysicsWorld>();
  return w ? &w->GetImpl() : nullptr;
}

// --- registration -------------------------------------------------------------

void WorldImpl::Register(Collider& c) {
  if (c.proxy_) return;
  auto p = std::make_unique<ColliderProxy>();
  p->owner = &c;
  p->transform = &c.GetTransform();
  p->world = this;
  p->sequence = c.GetCreationSequence();
  p->followsRotation = c.FollowsRotation();
  p->object.setUserPointer(p.get());
  p->object.setUserIndex(kColliderTag);
  p->index = colliders.size();
  colliders.push_back(p.get());
  unparkAll = true;
  c.proxy_ = std::move(p);
  Sync(*c.proxy_, true);
}

void WorldImpl::Unregister(Collider& c) {
  if (!c.proxy_) return;
  ColliderProxy& p = *c.proxy_;
  RemoveFromWorld(p);
  std::erase_if(resting, [&](const Rest& r) { return r.self == &p || r.ground == &p; });
  if (p.bodyProxy) {
    std::erase(p.bodyProxy->attached, &p);
    p.bodyProxy->compoundDirty = true;
  }
  SwapRemove(colliders, &p);
  unparkAll = true;  // `unparked` may point here
  NoteTrigger(p, false);
  p.shape.reset();
  p.owner = nullptr;
  p.retired = true;
  if (p.refs > 0)
    retired.push_back(std::move(c.proxy_));
  else
    c.proxy_.reset();
}

void WorldImpl::RegisterBody(Component& body, PhysicsBody* physicsBody) {
  if (physicsBody && physicsBody->proxy_) return;
  BodyProxy* bp = nullptr;
  if (physicsBody) {
    physicsBody->proxy_ = std::make_unique<BodyProxy>();
    bp = physicsBody->proxy_.get();
    bp->owner = physicsBody;
    bp->transform = &physicsBody->GetTransform();
    bp->kinematic = physicsBody->IsKinematic();
    bp->world = this;
    bp->index = bodies.size();
    bodies.push_back(bp);
  }
  bodyByObject.try_emplace(&body.GetSceneObject(), BodyEntry{&body, bp});
  ReresolveBelow(body.GetSceneObject());
}

void WorldImpl::UnregisterBody(Component& body, PhysicsBody* physicsBody, bool dying) {
  auto it = bodyByObject.find(&body.GetSceneObject());
  if (it != bodyByObject.end() && it->second.body == &body) bodyByObject.erase(it);
  if (physicsBody && physicsBody->proxy_) {
    BodyProxy& b = *physicsBody->proxy_;
    for (ColliderProxy* c : b.attached) {
      c->bodyProxy = nullptr;
      c->body = nullptr;
      c->needsResolve = true;
      unparkAll = true;
    }
    b.attached.clear();
    DestroyRigid(b);
    SwapRemove(bodies, &b);
    physicsBody->proxy_.reset();
  }
  if (!dying) ReresolveBelow(body.GetSceneObject(), &body);
}

void WorldImpl::ReresolveBelow(SceneObject& o, const Component* leaving) {
  for (Collider* c : o.GetComponentsInChildren<Collider>(true)) {
    ColliderProxy* p = c->proxy_.get();
    if (!p) continue;
    p->needsResolve = true;
    unparkAll = true;
    if (leaving && p->body == leaving) {
      p->body = nullptr;
      p->bodyProxy = nullptr;
    }
  }
}

const WorldImpl::BodyEntry* WorldImpl::BodyAbove(const Collider& c) const {
  for (const Transform* t = &c.GetTransform(); t; t = t->GetParent()) {
    auto it = bodyByObject.find(&t->GetSceneObject());
    if (it != bodyByObject.end()) return &it->second;
  }
  return nullptr;
}

Component* WorldImpl::FindBody(const Collider& c) const {
  const BodyEntry* e = BodyAbove(c);
  return e ? e->body : nullptr;
}

// --- sync ---------------------------------------------------------------------

bool WorldImpl::Resolve(ColliderProxy& p) {
  const BodyEntry* entry = BodyAbove(*p.owner);
  Component* body = entry ? entry->body : nullptr;
  BodyProxy* bp = entry ? entry->proxy : nullptr;
  bool solid = !(p.owner->IsTrigger() && p.owner->CanBeTrigger());
  int category;
  if (!body) {
    category = solid ? kStaticSolid : kStaticTrigger;
  } else if (!solid) {
    category = kBodyTrigger;
  } else {
    category = bp && !bp->kinematic ? kSimSolid : kMoverSolid;
  }
  if (bp != p.bodyProxy) {
    if (p.bodyProxy) {
      std::erase(p.bodyProxy->attached, &p);
      p.bodyProxy->compoundDirty = true;
    }
    if (bp) {
      bp->attached.push_back(&p);
      bp->compoundDirty = true;
    }
  } else if (bp && solid != p.solid) {
    bp->compoundDirty = true;
  }
  bool regroup = p.inWorld && (category != p.category || body != p.body);
  p.body = body;
  p.bodyProxy = bp;
  p.solid = solid;
  NoteTrigger(p, !solid);
  p.category = category;
  p.needsResolve = false;
  p.resolvedHierarchy = Transform::GetHierarchyVersion();
  return regroup;
}

std::unique_ptr<btCollisionShape> WorldImpl::MakeShape(const ShapeDesc& desc, const MeshData* mesh) {
  constexpr float kMin = 1e-4f;
  switch (desc.kind) {
    case ShapeKind::Sphere:
      return std::make_unique<btSphereShape>(std::max(desc.radius, kMin));
    case ShapeKind::Box: {
      Vec3 h = glm::max(desc.halfExtents, Vec3(kMin));
      auto box = std::make_unique<btBoxShape>(ToBt(h));
      // Bullet rounds box corners by the margin; keep it small against the box.
      box->setMargin(std::min(0.04f, 0.25f * std::min({h.x, h.y, h.z})));
      return box;
    }
    case ShapeKind::Capsule: {
      float r = std::max(desc.radius, kMin);
      float h = 2.0f * desc.halfSegment;
      if (desc.axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
      if (desc.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
      return std::make_unique<btCapsuleShape>(r, h);
    }
    case ShapeKind::Mesh:
      if (mesh && mesh->shape)
        return std::make_unique<btScaledBvhTriangleMeshShape>(mesh->shape.get(), ToBt(desc.halfExtents));
      return std::make_unique<btEmptyShape>();
  }
  return std::make_unique<btEmptyShape>();
}

void WorldImpl::RebuildShape(ColliderProxy& p, const ShapeDesc& desc) {
  // Contact algorithms cached for the old shape must go (only dynamic bodies have any).
  if (p.inWorld && dynamicCount > 0 && p.solid)
    broadphase.getOverlappingPairCache()->cleanProxyFromPairs(p.object.getBroadphaseHandle(), &dispatcher);
  p.shape = MakeShape(desc, p.owner->GetMeshData());
  p.object.setCollisionShape(p.shape.get());
  p.placed.desc = desc;
  NoteShape(p);
  if (p.bodyProxy) p.bodyProxy->compoundDirty = true;
}

bool WorldImpl::ResizeShape(ColliderProxy& p, const ShapeDesc& desc) {
  // Animated scale (a walking bob) changes a box every frame: keep the shape object.
  if (desc.kind != p.placed.desc.kind) return false;
  // Contact points cached for the old size must go (only dynamic bodies have any).
  if (p.inWorld && dynamicCount > 0 && p.solid)
    broadphase.getOverlappingPairCache()->cleanProxyFromPairs(p.object.getBroadphaseHandle(), &dispatcher);
  constexpr float kMin = 1e-4f;
  if (desc.kind == ShapeKind::Box) {
    auto* box = static_cast<btBoxShape*>(p.shape.get());
    const Vec3 h = glm::max(desc.halfExtents, Vec3(kMin));
    const float margin = std::min(0.04f, 0.25f * std::min({h.x, h.y, h.z}));
    // As MakeShape leaves it: that margin, and the dimensions without it.
    box->setMargin(margin);
    box->setImplicitShapeDimensions(ToBt(h) - btVector3(margin, margin, margin));
  } else if (desc.kind == ShapeKind::Sphere) {
    static_cast<btSphereShape*>(p.shape.get())->setUnscaledRadius(std::max(desc.radius, kMin));
  } else {
    return false;
  }
  p.placed.desc = desc;
  NoteShape(p);
  if (p.bodyProxy) p.bodyProxy->compoundDirty = true;
  return true;
}

void WorldImpl::AddToWorld(ColliderProxy& p) {
  int flags = p.bodyProxy || p.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (!p.solid) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  p.object.setCollisionFlags(flags);
  world.addCollisionObject(&p.object, p.category, MaskOf(p.category));
  p.handle = p.object.getBroadphaseHandle();
  // Asleep: Bullet leaves the bounds alone; Sync updates them when the Transform moves.
  p.object.forceActivationState(ISLAND_SLEEPING);
  p.inWorld = true;
}

void WorldImpl::RemoveFromWorld(ColliderProxy& p) {
  if (!p.inWorld) return;
  if (p.solid) Disturb(p);
  world.removeCollisionObject(&p.object);
  p.handle = nullptr;
  p.inWorld = false;
}

void WorldImpl::Sync(ColliderProxy& p, bool force, bool byBody) {
  const Transform& t = *p.transform;
  const uint64_t stamp = t.GetChangeStamp();
  const bool moved = !p.synced || stamp != p.syncedStamp;
  if (!force && !moved && !p.shapeDirty && !p.needsResolve) return;
  p.poseStamp = ++poseCounter;

  if (p.inWorld && p.solid) Disturb(p);  // where it was
  bool regroup = false;
  // The body above can change only by a new parent somewhere, or by a body coming or
  // going (which marks needsResolve): plain moves keep it.
  if (p.needsResolve || (moved && p.resolvedHierarchy != Transform::GetHierarchyVersion())) regroup = Resolve(p);
  // A shape depends on its settings (which mark it dirty) and the scale alone.
  const Vec3 scale = glm::abs(t.GetLossyScale());
  if (p.shapeDirty || !p.shape) {
    p.centre = p.owner->GetCentre();
    RebuildShape(p, p.owner->DescribeShape(scale));
  } else if (scale != p.describedScale) {
    const ShapeDesc desc = p.owner->DescribeShape(scale);
    if (!(desc == p.placed.desc) && !ResizeShape(p, desc)) RebuildShape(p, desc);
  }
  p.describedScale = scale;

  Vec3 centre = t.TransformPoint(p.centre);
  Quat rotation = p.followsRotation ? t.GetRotation() : math::Identity();
  p.placed.centre = centre;
  p.placed.basis = glm::mat3_cast(rotation);
  const btTransform pose(ToBt(rotation), ToBt(centre));
  // Written in place: setWorldTransform also counts a revision, far into the object,
  // which nothing of ours or of Bullet's collision and dynamics reads.
  p.object.getWorldTransform() = pose;

  if (!p.inWorld) {
    AddToWorld(p);
  } else if (regroup) {
    RemoveFromWorld(p);
    AddToWorld(p);
  } else {
    UpdateBounds(p, pose);
  }
  if (p.solid) Disturb(p);  // where it is now
  // A solid collider moved on a dynamic body by someone else: the body's compound must follow.
  // (Resolved above: kSimSolid is a solid collider on a dynamic PhysicsBody.)
  if (moved && !byBody && p.category == kSimSolid) p.bodyProxy->compoundDirty = true;
  p.syncedStamp = stamp;
  p.synced = true;
  p.shapeDirty = false;
}

void WorldImpl::UpdateBounds(ColliderProxy& p, const btTransform& pose) {
  if (!p.boxBounds && !p.sphereBounds) {
    world.updateSingleAabb(&p.object);
    return;
  }
  // As btCollisionWorld::updateSingleAabb does it for a box or a sphere on a static or
  // kinematic object, from the dimensions kept at hand instead of the shape's.
  btVector3 min, max;
  if (p.boxBounds) {
    btTransformAabb(ToBt(p.boxHalf), p.boxMargin, pose, min, max);
  } else {
    // btSphereShape::getAabb: the origin widened by the margin, which is the radius.
    const btVector3 extent(p.boxMargin, p.boxMargin, p.boxMargin);
    min = pose.getOrigin() - extent;
    max = pose.getOrigin() + extent;
  }
  const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  min -= threshold;
  max += threshold;
  if ((max - min).length2() < btScalar(1e12) || p.object.isStaticObject())
    broadphase.Broadphase::setAabb(p.handle, min, max, &dispatcher);
  else
    world.updateSingleAabb(&p.object);  // far too large: Bullet's own handling
}

void WorldImpl::NoteShape(ColliderProxy& p) {
  p.boxBounds = p.placed.desc.kind == ShapeKind::Box;
  p.sphereBounds = p.placed.desc.kind == ShapeKind::Sphere;
  if (p.sphereBounds) p.boxMargin = p.shape->getMargin();
  if (!p.boxBounds) return;
  const auto* box = static_cast<const btBoxShape*>(p.shape.get());
  p.boxHalf = ToVec(box->getHalfExtentsWithoutMargin());
  p.boxMargin = box->getMargin();
}

void WorldImpl::NoteTrigger(ColliderProxy& p, bool trigger) {
  if (trigger == (p.triggerIndex >= 0)) return;
  if (!trigger) {
    const auto i = static_cast<size_t>(p.triggerIndex);
    triggers[i] = triggers.back();
    triggers[i]->triggerIndex = static_cast<int>(i);
    triggers.pop_back();
    p.triggerIndex = -1;
  } else {
    p.triggerIndex = static_cast<int>(triggers.size());
    triggers.push_back(&p);
  }
}

void WorldImpl::Disturb(const ColliderProxy& p) {
  if (resting.empty()) return;
  const btBroadphaseProxy* h = p.handle;
  if (!h) return;
  std::erase_if(resting, [&](const Rest& r) {
    return r.self != &p && TestAabbAgainstAabb2(h->m_aabbMin, h->m_aabbMax, r.min, r.max);
  });
}

bool WorldImpl::Parkable(const ColliderProxy& p) {
  return (p.category == kStaticSolid || p.category == kStaticTrigger) && p.inWorld && p.synced && !p.shapeDirty &&
         !p.needsResolve && !p.transform->GetParent();
}

void WorldImpl::SyncAll() {
  // Index loops: a sync never registers or unregisters, but keep it plain.
  if (!unparkAll && watchedChanges == Transform::GetWatchedChanges() &&
      parkedHierarchy == Transform::GetHierarchyVersion()) {
    for (size_t i = 0; i < unparked.size(); ++i) Sync(*unparked[i]);
    return;
  }
  unparked.clear();
  for (size_t i = 0; i < colliders.size(); ++i) {
    ColliderProxy& p = *colliders[i];
    Sync(p);
    if (Parkable(p)) {
      p.transform->SetWatched(true);
    } else {
      // Colliders of one object share their body: one on a body means all are.
      if (p.body) p.transform->SetWatched(false);
      unparked.push_back(&p);
    }
  }
  unparkAll = false;
  watchedChanges = Transform::GetWatchedChanges();
  parkedHierarchy = Transform::GetHierarchyVersion();
}

// --- bodies -------------------------------------------------------------------

void WorldImpl::DestroyRigid(BodyProxy& b) {
  if (!b.rigid) return;
  world.removeRigidBody(b.rigid.get());
  b.rigid.reset();
  b.compound.reset();
  b.parts.clear();
  --dynamicCount;
  b.compoundDirty = true;
}

void WorldImpl::RebuildRigid(BodyProxy& b) {
  PhysicsBody& body = *b.owner;
  DestroyRigid(b);
  const Transform& t = body.GetTransform();
  btTransform bodyWorld(ToBt(t.GetRotation()), ToBt(t.GetPosition()));
  btTransform toBody = bodyWorld.inverse();

  b.compound = std::make_unique<btCompoundShape>(false);
  for (ColliderProxy* c : b.attached) {
    // Triangle meshes cannot be simulated; they still report against triggers.
    if (!c->solid || c->placed.desc.kind == ShapeKind::Mesh) continue;
    auto part = MakeShape(c->placed.desc, nullptr);
    b.compound->addChildShape(toBody * c->object.getWorldTransform(), part.get());
    b.parts.push_back(std::move(part));
  }
  const float mass = std::max(body.GetMass(), 1e-4f);
  btCollisionShape* shape = b.compound->getNumChildShapes() > 0 ? static_cast<btCollisionShape*>(b.compound.get())
                                                                : static_cast<btCollisionShape*>(&b.empty);
  btVector3 inertia(0, 0, 0);
  if (shape == b.compound.get())
    b.compound->calculateLocalInertia(mass, inertia);
  else
    inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a point-like body: any sane inertia

  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
  info.m_startWorldTransform = bodyWorld;
  b.rigid = std::make_unique<btRigidBody>(info);
  btRigidBody& r = *b.rigid;
  r.setUserPointer(&b);
  r.setUserIndex(kRigidTag);
  // Few dynamic bodies exist; keeping them awake spares us wake-up bookkeeping with movers.
  r.setActivationState(DISABLE_DEACTIVATION);
  r.setLinearVelocity(ToBt(body.velocity_));
  r.setAngularVelocity(ToBt(body.angularVelocity_));
  world.addRigidBody(&r, kRigid, MaskOf(kRigid));
  ++dynamicCount;
  b.compoundDirty = false;
  b.settingsDirty = true;
  b.written = false;
}

void WorldImpl::SyncBodies(float dt) {
  for (size_t i = 0; i < bodies.size(); ++i) {
    BodyProxy& b = *bodies[i];
    PhysicsBody& body = *b.owner;
    const Transform& t = *b.transform;
    if (b.kinematic) {
      DestroyRigid(b);
      Vec3 pos = t.GetPosition();
      b.measuredVelocity = b.hasLastPosition && dt > 0.0f ? (pos - b.lastPosition) / dt : Vec3(0.0f);
      b.lastPosition = pos;
      b.hasLastPosition = true;
      b.pendingForce = Vec3(0.0f);
      if (dynamicCount > 0)
        for (ColliderProxy* c : b.attached) c->object.setLinearVelocity(ToBt(b.measuredVelocity));
      continue;
    }
    b.hasLastPosition = false;
    if (!b.rigid || b.compoundDirty) RebuildRigid(b);
    btRigidBody& r = *b.rigid;
    if (!b.written || t.GetChangeStamp() != b.writtenStamp) {
      // Moved by someone else since the last step: take the Transform's pose.
      btTransform pose(ToBt(t.GetRotation()), ToBt(t.GetPosition()));
      r.setWorldTransform(pose);
      r.setInterpolationWorldTransform(pose);
    }
    if (b.settingsDirty) {
      if (body.UsesGravity()) {
        r.setFlags(r.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        r.setGravity(ToBt(gravity));
      } else {
        r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        r.setGravity(btVector3(0, 0, 0));
      }
      // Damping as a rate per second: v *= exp(-drag * dt).
      r.setDamping(1.0f - std::exp(-std::max(body.GetDrag(), 0.0f)),
                   1.0f - std::exp(-std::max(body.GetAngularDrag(), 0.0f)));
      b.settingsDirty = false;
    }
    if (b.pendingForce != Vec3(0.0f)) {
      r.applyCentralForce(ToBt(b.pendingForce));
      b.pendingForce = Vec3(0.0f);
    }
  }
}

void WorldImpl::WriteBackBodies() {
  for (size_t i = 0; i < bodies.size(); ++i) {
    BodyProxy& b = *bodies[i];
    if (!b.rigid) continue;
    PhysicsBody& body = *b.owner;
    const btTransform& pose = b.rigid->getWorldTransform();
    Transform& t = *b.transform;
    t.SetPositionAndRotation(ToVec(pose.getOrigin()), ToQuat(pose.getRotation()));
    b.writtenStamp = t.GetChangeStamp();
    b.written = true;
    body.velocity_ = ToVec(b.rigid->getLinearVelocity());
    body.angularVelocity_ = ToVec(b.rigid->getAngularVelocity());
    for (ColliderProxy* c : b.attached) Sync(*c, true, true);
  }
}

// --- triggers -----------------------------------------------------------------

bool WorldImpl::PairOverlaps(ColliderProxy& a, ColliderProxy& b) {
  if (a.placed.desc.kind != ShapeKind::Mesh && b.placed.desc.kind != ShapeKind::Mesh)
    return Overlaps(a.placed, b.placed);
  AnyContact cb;
  world.contactPairTest(&a.object, &b.object, cb);
  return cb.hit;
}

bool WorldImpl::CachedPairOverlaps(btBroadphasePair& pair, ColliderProxy& a, ColliderProxy& b) {
  // Trigger pairs have no contact algorithm, so the pair's spare word keeps the last
  // answer: bit 0 set when there is one, bit 1 the answer, the rest poseCounter then.
  // Pairs start with it zeroed, so a new pair is always tested.
  const auto cached = reinterpret_cast<uintptr_t>(pair.m_internalInfo1);
  if ((cached & 1) && (cached >> 2) >= std::max(a.poseStamp, b.poseStamp)) return (cached & 2) != 0;
  const bool hit = PairOverlaps(a, b);
  pair.m_internalInfo1 = reinterpret_cast<void*>(static_cast<uintptr_t>(poseCounter << 2) | (hit ? 2u : 0u) | 1u);
  return hit;
}

uint8_t WorldImpl::ReportsOf(ColliderProxy& p) {
  const uint64_t version = SceneObject::GetComponentsVersion();
  if (p.reportsVersion != version) {
    uint8_t reports = 0;
    p.takers.clear();
    for (const auto& comp : p.owner->GetSceneObject().GetComponents())
      if (const uint8_t takes = comp->OverriddenTriggers()) {
        p.takers.push_back({comp.get(), takes});
        reports |= takes;
      }
    p.reports = reports;
    p.soleTaker = p.takers.size() == 1 ? p.takers[0].component : nullptr;
    p.reportsVersion = version;
  }
  return p.reports;
}

void WorldImpl::FindOverlaps() {
  found.clear();
  btBroadphasePairArray& pairs = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    btBroadphasePair& pair = pairs[i];
    const int groups = pair.m_pProxy0->m_collisionFilterGroup | pair.m_pProxy1->m_collisionFilterGroup;
    if ((groups & kRigid) || !(groups & kTriggerCategories)) continue;
    // Everything in the broadphase but a rigid stand-in is a collider's object.
    ColliderProxy* a = ProxyOfObject(pair.m_pProxy0->m_clientObject);
    ColliderProxy* b = ProxyOfObject(pair.m_pProxy1->m_clientObject);
    if (a->solid && b->solid) continue;
    if ((!a->body && !b->body) || a->body == b->body) continue;
    if (!CachedPairOverlaps(pair, *a, *b)) continue;
    uint64_t sa = a->sequence, sb = b->sequence;
    if (sa > sb) {
      std::swap(a, b);
      std::swap(sa, sb);
    }
    found.push_back(PairRecord{sa, sb, a, b});
  }
  // The last step's records (which lastFound mirrors) point at live colliders only,
  // as the broadphase has no others: equal pointers are the same registrations.
  sameAsLast = found == lastFound;
  if (sameAsLast) return;
  // Sorted by both keys. While creation orders fit in 32 bits, as they do but in a very
  // long session, the two make one 64-bit key, and a sort of keys and places moves half
  // the bytes of one of records, with one comparison each.
  uint64_t high = 0;
  for (const PairRecord& r : found) {
    ++r.lo->refs;
    ++r.hi->refs;
    high |= r.keyLo | r.keyHi;
  }
  if (high >> 32) {
    current = found;
    std::sort(current.begin(), current.end());
  } else {
    order.clear();
    for (size_t i = 0; i < found.size(); ++i) order.push_back({found[i].keyLo << 32 | found[i].keyHi, i});
    std::sort(order.begin(), order.end(), [](const Order& a, const Order& b) { return a.key < b.key; });
    current.clear();
    for (const Order& o : order) current.push_back(found[o.place]);
  }
  lastFound.swap(found);
}

void WorldImpl::Release(std::vector<PairRecord>& records) {
  bool freed = false;
  for (const PairRecord& r : records) {
    freed |= --r.lo->refs == 0 && r.lo->retired;
    freed |= --r.hi->refs == 0 && r.hi->retired;
  }
  records.clear();
  if (freed) std::erase_if(retired, [](const std::unique_ptr<ColliderProxy>& p) { return p->refs == 0; });
}

void WorldImpl::Notify(Component& c, EventKind kind, Collider& other) {
  switch (kind) {
    case EventKind::Enter:
      c.NotifyTriggerEnter(other);
      break;
    case EventKind::Stay:
      c.NotifyTriggerStay(other);
      break;
    case EventKind::Leave:
      c.NotifyTriggerLeave(other);
      break;
  }
}

void WorldImpl::Dispatch() {
  events.clear();
  size_t i = 0, j = 0;
  if (sameAsLast)
    for (const PairRecord& r : overlaps) events.push_back({EventKind::Stay, &r});
  while (!sameAsLast && (i < overlaps.size() || j < current.size())) {
    if (j == current.size() || (i < overlaps.size() && overlaps[i] < current[j])) {
      // Ended. A collider switched off or destroyed in between reports nothing.
      if (overlaps[i].IsLive()) events.push_back({EventKind::Leave, &overlaps[i]});
      ++i;
    } else if (i == overlaps.size() || current[j] < overlaps[i]) {
      events.push_back({EventKind::Enter, &current[j]});
      events.push_back({EventKind::Stay, &current[j]});
      ++j;
    } else {
      // Same pair: a stay, unless one collider was registered anew in between.
      bool same = overlaps[i].lo == current[j].lo && overlaps[i].hi == current[j].hi;
      if (!same) events.push_back({EventKind::Enter, &current[j]});
      events.push_back({EventKind::Stay, &current[j]});
      ++i;
      ++j;
    }
  }

  // Callbacks may switch off, destroy or move anything: re-check before every call.
  for (const Event& e : events) {
    const PairRecord& pair = *e.pair;
    for (int side = 0; side < 2; ++side) {
      if (!pair.IsLive()) break;
      ColliderProxy* self = side == 0 ? pair.lo : pair.hi;
      ColliderProxy* other = side == 0 ? pair.hi : pair.lo;
      const uint8_t report = e.kind == EventKind::Enter  ? Component::kTriggerEnter
                             : e.kind == EventKind::Stay ? Component::kTriggerStay
                                                         : Component::kTriggerLeave;
      // Most objects in a pair (land, walls, resting things) take no reports at all.
      if (!(ReportsOf(*self) & report)) continue;
      if (Component* c = self->soleTaker) {
        // One recipient: no call of this report came before it to remove it, and
        // ReportsOf has just checked the pointer.
        if (!c->IsDestroyed()) Notify(*c, e.kind, *other->owner);
        continue;
      }
      recipients.clear();
      for (const ColliderProxy::Taker& taker : self->takers)
        if (taker.reports & report) recipients.emplace_back(taker.component);
      for (const Ref<Component>& target : recipients) {
        if (!pair.IsLive()) break;
        Component* c = target.Get();
        if (!c || c->IsDestroyed()) continue;
        Notify(*c, e.kind, *other->owner);
      }
    }
  }
  events.clear();
  recipients.clear();
  if (sameAsLast) return;
  // The new overlaps stay; the old records let go of their colliders.
  overlaps.swap(current);
  Release(current);
}

void WorldImpl::Step(float dt) {
  broadphase.CheckMovingPartners(triggers, dynamicCount);
  SyncAll();
  SyncBodies(dt);
  if (dynamicCount > 0) {
    // One fixed step of exactly dt; the frame loop does the accumulating.
    world.stepSimulation(dt, 0, dt);
    WriteBackBodies();
  } else {
    // The broadphase's own bookkeeping (tree balancing, dropping stale pairs), which the
    // simulation step does otherwise. Exactly once per step: each call also ages its
    // two-stage split of moving and resting objects, and a second call would demote
    // every mover to the resting tree only to bring it back at the next move.
    broadphase.calculateOverlappingPairs(&dispatcher);
  }
  FindOverlaps();
  Dispatch();
}

}  // namespace physics_detail

// --- PhysicsWorld ---------------------------------------------------------------

using namespace physics_detail;

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<WorldImpl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::PhysicsStep(float dt) { impl_->Step(dt); }

const Vec3& PhysicsWorld::GetGravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(const Vec3& gravity) {
  impl_->gravity = gravity;
  impl_->world.setGravity(ToBt(gravity));
  for (BodyProxy* b : impl_->bodies) b->settingsDirty = true;
}

void PhysicsWorld::SyncTransforms() { impl_->SyncAll(); }

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit, int layerMask,
                           bool includeTriggers) {
  Vec3 dir = math::Normalize(direction);
  float length = std::min(maxDistance, kMaxRayLength);
  if (dir == Vec3(0.0f) || !(length > 0.0f)) return false;
  impl_->SyncAll();
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
  QueryRay cb(from, to, layerMask, includeTriggers);
  impl_->world.rayTest(from, to, cb);
  if (!cb.hasHit()) return false;
  FillHit(hit, cb, length);
  return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& centre, float radius, int layerMask,
                                                   bool includeTriggers) {
  std::vector<Collider*> out;
  if (!(radius >= 0.0f)) return out;
  impl_->SyncAll();
  std::vector<ColliderProxy*> candidates;
  AabbCollect collect;
  collect.out = &candidates;
  btVector3 r(radius, radius, radius);
  impl_->broadphase.aabbTest(ToBt(centre) - r, ToBt(centre) + r, collect);

  WorldShape query;
  query.desc.kind = ShapeKind::Sphere;
  query.desc.radius = radius;
  query.centre = centre;
  btSphereShape sphere(std::max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));

  for (ColliderProxy* c : candidates) {
    if (!QuerySees(*c, layerMask, includeTriggers)) continue;
    bool hit;
    if (c->placed.desc.kind == ShapeKind::Mesh) {
      AnyContact cb;
      impl_->world.contactPairTest(&probe, &c->object, cb);
      hit = cb.hit;
    } else {
      hit = Overlaps(query, c->placed);
    }
    if (hit) out.push_back(c->owner);
  }
  std::sort(out.begin(), out.end(),
            [](const Collider* a, const Collider* b) { return a->GetCreationSequence() < b->GetCreationSequence(); });
  return out;
}

size_t PhysicsWorld::GetColliderCount() const { return impl_->colliders.size(); }
size_t PhysicsWorld::GetTriggerPairCount() const { return impl_->overlaps.size(); }

// --- Physics ----------------------------------------------------------------------

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit, int layerMask,
                      bool includeTriggers) {
  return App::Current().System<PhysicsWorld>().Raycast(origin, direction, maxDistance, hit, layerMask, includeTriggers);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                      bool includeTriggers) {
  RaycastHit hit;
  return Raycast(origin, direction, maxDistance, hit, layerMask, includeTriggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& centre, float radius, int layerMask, bool includeTriggers) {
  return App::Current().System<PhysicsWorld>().OverlapSphere(centre, radius, layerMask, includeTriggers);
}

Vec3 Physics::GetGravity() { return App::Current().System<PhysicsWorld>().GetGravity(); }
void Physics::SetGravity(const Vec3& gravity) { App::Current().System<PhysicsWorld>().SetGravity(gravity); }

}  // namespace engine
