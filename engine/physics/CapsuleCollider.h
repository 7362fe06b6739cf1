#pragma once
// A capsule along one local axis; `height` is the full length, caps included.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public ComponentOf<CapsuleCollider, Collider> {
 public:
  enum class Axis { X = 0, Y = 1, Z = 2 };

  float GetRadius() const { return radius_; }
  void SetRadius(float radius);
  float GetHeight() const { return height_; }
  void SetHeight(float height);
  Axis GetAxis() const { return axis_; }
  void SetAxis(Axis axis);

  ShapeDesc DescribeShape(const Vec3& absScale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  Axis axis_ = Axis::Y;
};

}  // namespace engine
