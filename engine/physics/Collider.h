#pragma once
// Base of every collider: a shape on a scene object that takes part in trigger
// reports, ray casts and, when solid, in the simulation. The shape follows the
// object's Transform (world position, rotation, lossy scale) at each physics step.
//
// Trigger reports: a pair reports only when one collider is a trigger and one side
// is carried by a body (PhysicsBody or CharacterController, on its object or a
// parent). Enter comes on the first step of an overlap, Stay on every step of it
// (the first included, after Enter), Leave on the step after it ends. Disabling or
// destroying a collider reports no Leave; enabling it again reports a new Enter.
// Reports go to every component on each collider's own object, disabled ones too.
#include <memory>

#include "engine/math/Math.h"
#include "engine/physics/ShapeDesc.h"
#include "engine/scene/Component.h"

namespace engine {

struct RaycastHit;
namespace physics_detail {
struct ColliderProxy;
struct MeshData;
struct WorldImpl;
}  // namespace physics_detail

class Collider : public Component {
 public:
  Collider();
  // Copies the settings only; the copy registers on its own when enabled.
  Collider(const Collider& other);
  ~Collider() override;

  // A trigger reports overlaps and blocks nothing.
  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  // Offset of the shape from the object's origin, in the object's local space.
  const Vec3& GetCentre() const { return centre_; }
  void SetCentre(const Vec3& centre);

  // The PhysicsBody or CharacterController carrying this collider, or null.
  Component* GetAttachedBody() const;
  int GetLayer() const;
  // Taking part in physics: enabled and on an active object.
  bool IsRegistered() const { return proxy_ != nullptr; }

  // Ray against this collider alone (any layer, trigger or not). False when not registered.
  bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance) const;
  // Same, for any ray type with `origin` and `direction`.
  template <class R>
  bool Raycast(const R& ray, RaycastHit& hit, float maxDistance) const {
    return Raycast(ray.origin, ray.direction, hit, maxDistance);
  }

  // The shape with an absolute scale applied, in the collider's frame.
  virtual ShapeDesc DescribeShape(const Vec3& absScale) const = 0;
  // Triangle data for mesh colliders; null for the primitive shapes.
  virtual const physics_detail::MeshData* GetMeshData() const { return nullptr; }
  // The controller keeps its capsule upright; other colliders turn with their object.
  virtual bool FollowsRotation() const { return true; }
  // Solid colliders only (the controller can never be a trigger).
  virtual bool CanBeTrigger() const { return true; }

 protected:
  // Derived classes that override these call them.
  void OnEnable() override;
  void OnDisable() override;
  // The shape's parameters changed: rebuilt before the next query or step.
  void MarkShapeDirty();

 private:
  friend struct physics_detail::WorldImpl;
  std::unique_ptr<physics_detail::ColliderProxy> proxy_;
  Vec3 centre_{0.0f};
  bool isTrigger_ = false;
};

}  // namespace engine
