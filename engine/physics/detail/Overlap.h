#pragma once
// Yes/no overlap tests between primitive shapes placed in the world. Trigger pairs
// only need the answer, so they skip Bullet's contact generation entirely.
#include "engine/math/Math.h"
#include "engine/physics/ShapeDesc.h"

namespace engine::physics_detail {

struct WorldShape {
  // The pose first: a moved collider writes it each step, its shape seldom.
  Vec3 centre{0.0f};
  glm::mat3 basis{1.0f};  // columns: the shape's axes in the world
  ShapeDesc desc;
};

// Touching counts as overlapping. Both shapes must be spheres, boxes or capsules.
bool Overlaps(const WorldShape& a, const WorldShape& b);

}  // namespace engine::physics_detail
