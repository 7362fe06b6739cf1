#pragma once
// A box of the given full size, turned and scaled with its object.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public ComponentOf<BoxCollider, Collider> {
 public:
  const Vec3& GetSize() const { return size_; }
  void SetSize(const Vec3& size);

  ShapeDesc DescribeShape(const Vec3& absScale) const override;

 private:
  Vec3 size_{1.0f};
};

}  // namespace engine
