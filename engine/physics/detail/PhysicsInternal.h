#pragma once
// Physics internals shared by the module's own files. Not for game code.
#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/detail/Overlap.h"
#include "engine/runtime/Object.h"

namespace engine {
class SceneObject;
class CharacterController;
}  // namespace engine

namespace engine::physics_detail {

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 ToVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// Broadphase categories. The masks keep only pairs that somebody needs: trigger
// pairs with a body on one side, and pairs where a dynamic body meets something solid.
enum Category : int {
  kStaticSolid = 1 << 0,    // no body
  kStaticTrigger = 1 << 1,  // no body
  kMoverSolid = 1 << 2,     // on a kinematic body or a character controller
  kSimSolid = 1 << 3,       // on a dynamic body (its rigid stand-in does the colliding)
  kBodyTrigger = 1 << 4,    // trigger on any body
  kRigid = 1 << 5,          // the simulated stand-in of a dynamic body
};
constexpr int kTriggerCategories = kStaticTrigger | kBodyTrigger;
int MaskOf(int category);

// What a Bullet object's user pointer points at.
enum ObjectTag : int { kColliderTag = 1, kRigidTag = 2 };

struct BodyProxy;

// Triangle data of a mesh collider, built once and shared by copies.
struct MeshData {
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> array;
  std::unique_ptr<btBvhTriangleMeshShape> shape;
};

// The fields read for every pair and report come first, then those a moved collider's
// sync touches: all those before `object`, and the pose at its start. (Aligning the
// proxy to a cache line saves a few misses more on a herd but made the physics step
// slower in wall time: not done.)
struct ColliderProxy {
  // Read for every trigger pair and report.
  // WorldImpl::poseCounter when the shape or pose last changed: a trigger pair keeps its
  // yes/no answer until one side changes again.
  uint64_t poseStamp = 0;
  uint64_t sequence = 0;      // the collider's creation order: the key of its pairs
  Component* body = nullptr;  // PhysicsBody or CharacterController
  // Pair records pointing here. An unregistered proxy that is still pointed at is
  // retired (owner gone) and freed once the last record lets go.
  int refs = 0;
  bool retired = false;
  bool solid = true;
  // The trigger reports (Component::TriggerBits) the components on the owner's object
  // take, as of SceneObject::GetComponentsVersion() == reportsVersion (see takers).
  uint8_t reports = 0;
  uint64_t reportsVersion = 0;
  // takers[0] when it is the only one, else null: most objects have one, and reaching it
  // here spares a look into the list.
  Component* soleTaker = nullptr;
  Collider* owner = nullptr;
  // What the sync of an unmoved collider reads, next.
  const Transform* transform = nullptr;  // the owner's, kept at hand for the sync of every step
  uint64_t syncedStamp = 0;
  uint64_t resolvedHierarchy = 0;       // Transform::GetHierarchyVersion() at the last Resolve
  btBroadphaseProxy* handle = nullptr;  // object's broadphase entry while in the world
  int category = 0;
  bool synced = false;
  bool needsResolve = true;
  bool shapeDirty = true;
  bool inWorld = false;
  bool followsRotation = true;  // the owner's FollowsRotation(), fixed by its class
  // A box's dimensions as its Bullet shape holds them, for working out its bounds here.
  bool boxBounds = false;
  bool sphereBounds = false;  // a sphere's the same way: boxMargin is then its margin (the radius)
  float boxMargin = 0.0f;
  Vec3 boxHalf{0.0f};         // without the margin
  Vec3 centre{0.0f};          // the owner's GetCentre() as of the last shape rebuild
  Vec3 describedScale{0.0f};  // the lossy scale the shape was last described with
  WorldShape placed;          // shape and pose for the yes/no overlap tests
  // A rigid body of no mass: the solver reads a kinematic one's velocity when it pushes.
  btRigidBody object{btRigidBody::btRigidBodyConstructionInfo(0, nullptr, nullptr)};
  std::unique_ptr<btCollisionShape> shape;
  BodyProxy* bodyProxy = nullptr;  // set when the body is a PhysicsBody
  WorldImpl* world = nullptr;
  int triggerIndex = -1;  // place in WorldImpl::triggers, -1 when solid
  // The components on the owner's object that take trigger reports, and which ones
  // (Component::TriggerBits), as of SceneObject::componentsVersion() == reportsVersion.
  // The pointers hold while the version does: no component was removed since.
  struct Taker {
    Component* component;
    uint8_t reports;
  };
  std::vector<Taker> takers;
  size_t index = 0;  // place in WorldImpl::colliders
};

struct BodyProxy {
  // What each step reads of a kinematic body, first and together.
  Transform* transform = nullptr;  // the owner's
  std::unique_ptr<btRigidBody> rigid;
  bool kinematic = false;  // the owner's IsKinematic(), kept at hand
  bool hasLastPosition = false;
  bool compoundDirty = true;
  bool settingsDirty = true;
  bool written = false;
  Vec3 lastPosition{0.0f};
  Vec3 measuredVelocity{0.0f};
  Vec3 pendingForce{0.0f};
  PhysicsBody* owner = nullptr;
  WorldImpl* world = nullptr;
  std::vector<ColliderProxy*> attached;
  // Dynamic bodies only: the simulated object and its compound of solid colliders.
  std::unique_ptr<btCompoundShape> compound;
  std::vector<std::unique_ptr<btCollisionShape>> parts;
  btEmptyShape empty;
  uint64_t writtenStamp = 0;
  size_t index = 0;
};

// One trigger overlap, keyed by the two colliders' creation order. A collider
// registered anew gets a new proxy, so a record of its old registration never matches.
struct PairRecord {
  uint64_t keyLo = 0, keyHi = 0;
  ColliderProxy* lo = nullptr;
  ColliderProxy* hi = nullptr;
  // The two keys as one number: compared without a branch (the sort of a step's pairs).
  unsigned __int128 Key() const { return static_cast<unsigned __int128>(keyLo) << 64 | keyHi; }
  bool operator<(const PairRecord& o) const { return Key() < o.Key(); }
  bool operator==(const PairRecord& o) const { return lo == o.lo && hi == o.hi; }
  bool IsLive() const { return !lo->retired && !hi->retired; }
};

struct PairFilter : btOverlapFilterCallback {
  std::ptrdiff_t objectOffset = 0;  // WorldImpl::objectOffset
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

// Bullet's tree broadphase, with one saving for crowds. Solids on bodies pair only with
// triggers and simulated bodies, so when the tree of moving objects holds none of those,
// a solid whose tree box changed is tested against the tree of resting objects alone: a
// dense flock otherwise walks its own tree, for nothing, at every step.
struct Broadphase : btDbvtBroadphase {
  // Whether the moving tree may hold a trigger or simulated body. The world works it out
  // before each step while it is set; anything of the kind entering the moving tree sets
  // it again.
  bool movingPartners = true;
  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int group, int mask, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;
  // Works movingPartners out afresh from what sits in the moving tree now.
  void CheckMovingPartners(const std::vector<ColliderProxy*>& triggers, int dynamicCount);
};

struct WorldImpl {
  WorldImpl();
  ~WorldImpl();

  PairFilter filter;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  Broadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

  // Where ColliderProxy::object sits in its proxy: the pair search goes from a
  // broadphase entry's object to its proxy without reading the object.
  std::ptrdiff_t objectOffset = 0;
  ColliderProxy* ProxyOfObject(void* object) const {
    return reinterpret_cast<ColliderProxy*>(static_cast<char*>(object) - objectOffset);
  }

  std::vector<ColliderProxy*> colliders;
  // The colliders a sync of all looks at: all but the parked ones, static colliders on
  // root transforms, synced and clean, whose transforms are watched. Whatever could
  // concern a parked one (a watched transform changing, a new parent anywhere, a
  // collider's settings, one registering or leaving) makes the next sync visit all again.
  std::vector<ColliderProxy*> unparked;
  bool unparkAll = true;
  uint64_t watchedChanges = 0;   // Transform::GetWatchedChanges() as of the last visit of all
  uint64_t parkedHierarchy = 0;  // Transform::GetHierarchyVersion() then
  static bool Parkable(const ColliderProxy& p);
  // The registered colliders that are triggers (ColliderProxy::triggerIndex).
  std::vector<ColliderProxy*> triggers;
  std::vector<BodyProxy*> bodies;
  struct BodyEntry {
    Component* body;
    BodyProxy* proxy;  // null for a character controller
  };
  std::unordered_map<const SceneObject*, BodyEntry> bodyByObject;
  int dynamicCount = 0;
  uint64_t poseCounter = 0;  // hands out ColliderProxy::poseStamp
  Vec3 gravity{0.0f, -9.81f, 0.0f};

  std::vector<PairRecord> overlaps;  // after the last step, sorted
  std::vector<PairRecord> current;
  // This step's overlaps and the last step's in the broadphase's order. Mostly nothing
  // starts or ends between two steps: then overlaps stands as it is, no sorting.
  std::vector<PairRecord> found, lastFound;
  struct Order {
    uint64_t key;
    size_t place;  // in found
  };
  std::vector<Order> order;  // FindOverlaps' sort of found
  bool sameAsLast = false;
  std::vector<std::unique_ptr<ColliderProxy>> retired;
  enum class EventKind { Enter, Stay, Leave };
  struct Event {
    EventKind kind;
    const PairRecord* pair;
  };
  std::vector<Event> events;
  static void Notify(Component& c, EventKind kind, Collider& other);
  std::vector<Ref<Component>> recipients;

  // Registration, called from the components.
  void Register(Collider& c);
  void Unregister(Collider& c);
  void RegisterBody(Component& body, PhysicsBody* physicsBody);
  // `dying`: called from a destructor; the hierarchy is not walked.
  void UnregisterBody(Component& body, PhysicsBody* physicsBody, bool dying = false);
  // Colliders on `o` and below look for their body again; `leaving` is dropped at once.
  void ReresolveBelow(SceneObject& o, const Component* leaving = nullptr);
  // The body a collider would attach to now.
  // The nearest body on the collider's object or above it; null when none.
  const BodyEntry* BodyAbove(const Collider& c) const;
  Component* FindBody(const Collider& c) const;

  // Brings one collider (or all) up to date with its Transform and settings.
  // `byBody` marks the sync after a dynamic body wrote its pose back.
  void Sync(ColliderProxy& p, bool force = false, bool byBody = false);
  void SyncAll();
  void Step(float dt);

  // Pieces of the step.
  // Finds the body and category; true when the broadphase entry must be made again.
  bool Resolve(ColliderProxy& p);
  void RebuildShape(ColliderProxy& p, const ShapeDesc& desc);
  // Same kind of primitive, new size: resized in place (no allocation, contact caches stay valid).
  bool ResizeShape(ColliderProxy& p, const ShapeDesc& desc);
  void AddToWorld(ColliderProxy& p);
  // The broadphase box of p after a move, as Bullet's own update works it out.
  void UpdateBounds(ColliderProxy& p, const btTransform& pose);
  // p joins or leaves `triggers`.
  void NoteTrigger(ColliderProxy& p, bool trigger);
  // Takes the shape's dimensions for UpdateBounds.
  static void NoteShape(ColliderProxy& p);
  void RemoveFromWorld(ColliderProxy& p);
  void SyncBodies(float dt);
  void RebuildRigid(BodyProxy& b);
  void DestroyRigid(BodyProxy& b);
  void WriteBackBodies();
  void FindOverlaps();
  void Dispatch();
  bool PairOverlaps(ColliderProxy& a, ColliderProxy& b);
  // PairOverlaps, answered from the pair's last test when neither side changed since.
  bool CachedPairOverlaps(btBroadphasePair& pair, ColliderProxy& a, ColliderProxy& b);
  // The trigger reports (Component::TriggerBits) some component on p's object takes;
  // brings p.takers up to date.
  uint8_t ReportsOf(ColliderProxy& p);

  struct MoveResult {
    Vec3 displacement{0.0f};
    bool grounded = false;
  };
  MoveResult MoveController(CharacterController& cc, const Vec3& motion);
  // A controller whose last move went nowhere, and the box a change must touch to
  // matter to it; while nothing does, a like move gives the same answer unswept.
  struct Rest {
    const ColliderProxy* self = nullptr;
    const ColliderProxy* ground = nullptr;  // what it stood on; null when not grounded
    btVector3 min, max;
    float motionY = 0.0f;  // the downward move it was tested with
  };
  std::vector<Rest> resting;
  // Drops the rests that p's broadphase box touches (p moved, changed or is leaving).
  void Disturb(const ColliderProxy& p);
  bool StillAtRest(const ColliderProxy& p, const Vec3& motion, float skin, bool& grounded) const;
  void NoteRest(const ColliderProxy& p, const Vec3& motion, float skin, const MoveResult& result,
                const ColliderProxy* ground);
  Vec3 Depenetrate(ColliderProxy& p, Vec3 centre);

  static std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& desc, const MeshData* mesh);
  void Release(std::vector<PairRecord>& records);
};

// The world of the current App, created on first use.
WorldImpl& CurrentWorld();
// The world of the current App if it has one (during shutdown it may not).
WorldImpl* ExistingWorld();

}  // namespace engine::physics_detail
