#pragma once
// An upright capsule moved by Move(): it goes at once, stopping at solid colliders
// and sliding along them (triggers do not block it). It is a collider and a body:
// triggers report against it and against the colliders below it. Gravity is the
// caller's: pass it in the motion.
#include "engine/physics/Collider.h"

namespace engine {

class CharacterController : public ComponentOf<CharacterController, Collider> {
 public:
  CharacterController() = default;
  CharacterController(const CharacterController& other);
  ~CharacterController() override;

  float GetRadius() const { return radius_; }
  void SetRadius(float radius);
  // Full height, caps included.
  float GetHeight() const { return height_; }
  void SetHeight(float height);
  // Surfaces at most this steep (degrees) count as ground.
  float slopeLimit = 45.0f;
  // Gap kept between the capsule and what it touches.
  float skinWidth = 0.01f;

  // Moves by `motion` now, sliding along what it hits. Does nothing while not registered.
  void Move(const Vec3& motion);
  // World velocity of the last Move (its displacement over the frame's delta time).
  const Vec3& GetVelocity() const { return velocity_; }
  // Touched ground during the last Move.
  bool IsGrounded() const { return grounded_; }

  ShapeDesc DescribeShape(const Vec3& absScale) const override;
  bool FollowsRotation() const override { return false; }
  bool CanBeTrigger() const override { return false; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  Vec3 velocity_{0.0f};
  bool grounded_ = false;
  physics_detail::WorldImpl* bodyWorld_ = nullptr;  // where it is registered as a body
};

}  // namespace engine
