/*
 * Settings and velocities live in the component, so they outlast the proxy, which exists only
 * between OnEnable and OnDisable. Setters store the value, then flag the proxy; the next physics
 * step rebuilds the Bullet body or reapplies its settings. After each simulated step the world
 * copies the resulting velocities back here.
 */
#include "engine/physics/PhysicsBody.h"

#include <algorithm>

#include "engine/physics/detail/PhysicsInternal.h"
#include "engine/scene/SceneObject.h"

namespace engine {

using namespace physics_detail;

PhysicsBody::PhysicsBody() = default;

// Velocities and the proxy are left out: a copy starts at rest and unregistered.
PhysicsBody::PhysicsBody(const PhysicsBody& other)
    : ComponentOf<PhysicsBody>(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      isKinematic_(other.isKinematic_),
      useGravity_(other.useGravity_) {}

PhysicsBody::~PhysicsBody() {
  // The true skips the walk over the object's child colliders; attached ones are still detached
  // and flagged.
  if (proxy_) proxy_->world->UnregisterBody(*this, this, true);
}

void PhysicsBody::OnEnable() { CurrentWorld().RegisterBody(*this, this); }

void PhysicsBody::OnDisable() {
  if (proxy_) proxy_->world->UnregisterBody(*this, this);
}

void PhysicsBody::SetMass(float mass) {
  // The floor keeps the division in AddImpulse finite.
  mass_ = std::max(mass, 1e-4f);
  if (proxy_) proxy_->compoundDirty = true;
}

void PhysicsBody::SetKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  if (proxy_) {
    proxy_->kinematic = kinematic;
    proxy_->compoundDirty = true;
    // Its colliders change category (mover or simulated).
    proxy_->world->ReresolveBelow(GetSceneObject());
  }
}

void PhysicsBody::SetUseGravity(bool use) {
  useGravity_ = use;
  if (proxy_) proxy_->settingsDirty = true;
}

void PhysicsBody::SetDrag(float drag) {
  drag_ = drag;
  // Applied as damping 1 - exp(-drag): drag 1 loses about 63% of the speed per second, and
  // negative drag counts as 0.
  if (proxy_) proxy_->settingsDirty = true;
}

void PhysicsBody::SetAngularDrag(float drag) {
  angularDrag_ = drag;
  if (proxy_) proxy_->settingsDirty = true;
}

Vec3 PhysicsBody::GetVelocity() const {
  if (isKinematic_) return proxy_ ? proxy_->measuredVelocity : Vec3(0.0f);
  return velocity_;
}

void PhysicsBody::SetVelocity(const Vec3& velocity) {
  velocity_ = velocity;
  if (proxy_ && proxy_->rigid) proxy_->rigid->setLinearVelocity(ToBt(velocity));
}

Vec3 PhysicsBody::GetAngularVelocity() const { return isKinematic_ ? Vec3(0.0f) : angularVelocity_; }

void PhysicsBody::SetAngularVelocity(const Vec3& velocity) {
  angularVelocity_ = velocity;
  if (proxy_ && proxy_->rigid) proxy_->rigid->setAngularVelocity(ToBt(velocity));
}

void PhysicsBody::AddForce(const Vec3& force) {
  if (isKinematic_ || !proxy_) return;
  // Calls add up until the next step applies the sum once and clears it.
  proxy_->pendingForce += force;
}

void PhysicsBody::AddImpulse(const Vec3& impulse) {
  if (isKinematic_) return;
  if (proxy_ && proxy_->rigid) {
    proxy_->rigid->applyCentralImpulse(ToBt(impulse));
    // Read back at once, so GetVelocity is right before the next step.
    velocity_ = ToVec(proxy_->rigid->getLinearVelocity());
  } else {
    // No Bullet body yet: impulse 6 on mass 2 adds 3, which RebuildRigid hands to the new body.
    velocity_ += impulse / mass_;
  }
}

}  // namespace engine
