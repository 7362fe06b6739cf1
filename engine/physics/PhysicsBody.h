#pragma once
// Makes its object (and the colliders on it and below it) a body. A dynamic body
// is simulated and writes its pose back to the Transform after each step; a
// kinematic body follows its Transform and pushes dynamic bodies aside. Either
// kind makes its colliders report against triggers.
#include <memory>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

namespace physics_detail {
struct BodyProxy;
struct WorldImpl;
}  // namespace physics_detail

class PhysicsBody : public ComponentOf<PhysicsBody> {
 public:
  PhysicsBody();
  PhysicsBody(const PhysicsBody& other);
  ~PhysicsBody() override;

  float GetMass() const { return mass_; }
  void SetMass(float mass);
  bool IsKinematic() const { return isKinematic_; }
  void SetKinematic(bool kinematic);
  bool UsesGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  // Velocity damping per second (linear, angular).
  float GetDrag() const { return drag_; }
  void SetDrag(float drag);
  float GetAngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);

  // World velocity; for a kinematic body, how fast its Transform moved over the last step.
  Vec3 GetVelocity() const;
  void SetVelocity(const Vec3& velocity);
  // Radians per second about each world axis.
  Vec3 GetAngularVelocity() const;
  void SetAngularVelocity(const Vec3& velocity);
  // Force applied over the next physics step (dynamic bodies only).
  void AddForce(const Vec3& force);
  // Instant change of momentum (dynamic bodies only).
  void AddImpulse(const Vec3& impulse);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct physics_detail::WorldImpl;
  std::unique_ptr<physics_detail::BodyProxy> proxy_;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  Vec3 velocity_{0.0f};
  Vec3 angularVelocity_{0.0f};
};

}  // namespace engine
