/*
 * Holds the settings side of the colliders: the base class ties each one to a physics world
 * through proxy_, and the derived shapes turn their sizes plus an absolute scale into a ShapeDesc.
 * Setters store the new value and merely raise flags on the proxy, so nothing is rebuilt here. An
 * unregistered collider has no proxy and just keeps the value. Raycast is the exception to this
 * deferred work, as it syncs its own proxy before testing.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/detail/PhysicsInternal.h"
#include "engine/scene/SceneObject.h"

namespace engine {

using namespace physics_detail;

Collider::Collider() = default;
Collider::Collider(const Collider& other) : Component(other), centre_(other.centre_), isTrigger_(other.isTrigger_) {}

Collider::~Collider() {
  // The derived part is already gone here, so Unregister must not reach the pure virtual
  // DescribeShape.
  if (proxy_) proxy_->world->Unregister(*this);
}

void Collider::OnEnable() { CurrentWorld().Register(*this); }

void Collider::OnDisable() {
  if (proxy_) proxy_->world->Unregister(*this);
}

void Collider::SetTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  if (proxy_) {
    // Until this flag clears, GetAttachedBody ignores the cached body and a resting controller
    // cannot reuse its last answer.
    proxy_->needsResolve = true;
    proxy_->world->unparkAll = true;
  }
}

void Collider::SetCentre(const Vec3& centre) {
  centre_ = centre;
  MarkShapeDirty();
}

void Collider::MarkShapeDirty() {
  if (proxy_) {
    proxy_->shapeDirty = true;
    proxy_->world->unparkAll = true;
  }
}

Component* Collider::GetAttachedBody() const {
  // The cached body counts only while no resolve is pending; otherwise the body is looked up
  // afresh, even for an unregistered collider if a world exists.
  if (proxy_ && !proxy_->needsResolve) return proxy_->body;
  if (!HasOwner()) return nullptr;
  WorldImpl* w = proxy_ ? proxy_->world : ExistingWorld();
  return w ? w->FindBody(*this) : nullptr;
}

int Collider::GetLayer() const { return GetSceneObject().GetLayer(); }

bool Collider::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance) const {
  if (!proxy_) return false;
  Vec3 dir = math::Normalize(direction);
  // The cap keeps an infinite maxDistance from producing a non-finite end point. The negated
  // comparison below also rejects NaN.
  float length = std::min(maxDistance, 1.0e5f);
  if (dir == Vec3(0.0f) || !(length > 0.0f)) return false;
  ColliderProxy& p = *proxy_;
  // The test reads the Bullet object's shape and pose directly, so they must be current first.
  p.world->Sync(p);
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
  btCollisionWorld::ClosestRayResultCallback cb(from, to);
  btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
  btCollisionWorld::rayTestSingle(fromT, toT, &p.object, p.object.getCollisionShape(), p.object.getWorldTransform(),
                                  cb);
  if (!cb.hasHit()) return false;
  hit.point = ToVec(cb.m_hitPointWorld);
  hit.normal = math::Normalize(ToVec(cb.m_hitNormalWorld));
  // The fraction spans the capped length: 0.25 of a 20 unit ray gives 5.
  hit.distance = cb.m_closestHitFraction * length;
  hit.collider = const_cast<Collider*>(this);
  return true;
}

// --- primitive shapes -----------------------------------------------------------

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  MarkShapeDirty();
}

ShapeDesc SphereCollider::DescribeShape(const Vec3& s) const {
  ShapeDesc d;
  d.kind = ShapeKind::Sphere;
  // A sphere cannot stretch, so the largest scale wins: radius 0.5 at scale (1, 2, 3) becomes 1.5.
  d.radius = radius_ * std::max({s.x, s.y, s.z});
  return d;
}

void BoxCollider::SetSize(const Vec3& size) {
  size_ = size;
  MarkShapeDirty();
}

ShapeDesc BoxCollider::DescribeShape(const Vec3& s) const {
  ShapeDesc d;
  d.kind = ShapeKind::Box;
  d.halfExtents = glm::abs(size_) * 0.5f * s;
  return d;
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  MarkShapeDirty();
}
void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  MarkShapeDirty();
}
void CapsuleCollider::SetAxis(Axis axis) {
  axis_ = axis;
  MarkShapeDirty();
}

ShapeDesc CapsuleCollider::DescribeShape(const Vec3& s) const {
  ShapeDesc d;
  d.kind = ShapeKind::Capsule;
  d.axis = static_cast<int>(axis_);
  // The modulo picks the two axes across the capsule; for Y these are Z and X. Radius 0.5 and
  // height 2 at scale (2, 3, 1) give radius 2 * 0.5 = 1 and half segment 3 - 1 = 2. When the caps
  // use up the whole height, the segment clamps to 0 and a sphere remains.
  float across = std::max(s[(d.axis + 1) % 3], s[(d.axis + 2) % 3]);
  d.radius = radius_ * across;
  d.halfSegment = std::max(0.0f, 0.5f * height_ * s[d.axis] - d.radius);
  return d;
}

// --- mesh -----------------------------------------------------------------------

void MeshCollider::SetMesh(const Mesh& mesh) {
  // The Bullet shape keeps raw pointers into these vectors, so they are filled completely before
  // their addresses are taken and must not grow afterwards.
  auto data = std::make_shared<MeshData>();
  data->vertices.reserve(mesh.positions.size() * 3);
  for (const Vec3& p : mesh.positions) {
    data->vertices.push_back(p.x);
    data->vertices.push_back(p.y);
    data->vertices.push_back(p.z);
  }
  // Submeshes merge into one index list, and leftover indices are dropped: 7 indices yield two
  // triangles.
  for (const auto& sub : mesh.submeshes)
    for (size_t i = 0; i + 2 < sub.size(); i += 3)
      for (size_t k = 0; k < 3; ++k) data->indices.push_back(static_cast<int>(sub[i + k]));
  // Without triangles the shape stays null, yet the data still replaces the previous mesh.
  if (!data->indices.empty() && !data->vertices.empty()) {
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(data->indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(data->indices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(mesh.positions.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(data->vertices.data());
    part.m_vertexStride = 3 * sizeof(btScalar);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    data->array = std::make_unique<btTriangleIndexVertexArray>();
    data->array->addIndexedMesh(part, PHY_INTEGER);
    data->shape = std::make_unique<btBvhTriangleMeshShape>(data->array.get(), true);
  }
  data_ = std::move(data);
  MarkShapeDirty();
}

ShapeDesc MeshCollider::DescribeShape(const Vec3& s) const {
  ShapeDesc d;
  d.kind = ShapeKind::Mesh;
  // For a mesh this field carries the scale itself, not a half size.
  d.halfExtents = s;
  return d;
}

}  // namespace engine
