#pragma once
// A sphere; its radius scales with the largest axis of the object's scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public ComponentOf<SphereCollider, Collider> {
 public:
  float GetRadius() const { return radius_; }
  void SetRadius(float radius);

  ShapeDesc DescribeShape(const Vec3& absScale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
