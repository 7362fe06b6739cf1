/*
 * Enters a box obstacle in the navigation system's list while it is enabled, takes it out on
 * disable or destruction, and turns its local box into world space; the setters only raise a flag
 * and carve nothing themselves.
 */
#include "engine/navigation/NavObstacle.h"

#include <cmath>

#include "engine/navigation/NavMeshSystem.h"
#include "engine/scene/SceneObject.h"

namespace engine {

NavObstacle::NavObstacle(const NavObstacle& o)
    : ComponentOf(o), center_(o.center_), size_(o.size_), moveThreshold_(o.moveThreshold_) {}

NavObstacle::~NavObstacle() {
  if (registered_ && App::HasCurrent())
    if (NavMeshSystem* sys = App::Current().FindSystem<NavMeshSystem>()) sys->RemoveObstacle(*this);
}

void NavObstacle::SetCenter(const Vec3& center) {
  center_ = center;
  dirty_ = true;
}
void NavObstacle::SetSize(const Vec3& size) {
  size_ = size;
  dirty_ = true;
}

void NavObstacle::OnEnable() { App::Current().System<NavMeshSystem>().AddObstacle(*this); }

void NavObstacle::OnDisable() {
  if (App::HasCurrent())
    if (NavMeshSystem* sys = App::Current().FindSystem<NavMeshSystem>()) sys->RemoveObstacle(*this);
}

NavObstacle::Box NavObstacle::WorldBox() const {
  const Transform& t = GetTransform();
  Box b;
  b.center = t.TransformPoint(center_);
  // A negative scale or size still gives a positive half extent: scale -2 with size 3 gives 3.
  b.half = glm::abs(t.GetLossyScale() * size_) * 0.5f;
  const Vec3 f = t.GetRotation() * math::kForward;
  // Only the heading is kept: a forward along +X gives pi/2.
  b.yaw = std::atan2(f.x, f.z);
  return b;
}

}  // namespace engine
