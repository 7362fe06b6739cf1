#pragma once
// The physics service of an App (App::Current().System<PhysicsWorld>()): owns the
// Bullet world, keeps the registered colliders and bodies, runs each physics step
// and reports trigger overlaps. Game code mostly uses Physics.h instead.
#include <memory>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/scene/App.h"

namespace engine {

namespace physics_detail {
struct WorldImpl;
}

class PhysicsWorld : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  // After the systems that move transforms during the step (navigation).
  int SystemOrder() const override { return 100; }
  // Sync transforms, simulate, write dynamic bodies back, then report triggers.
  void PhysicsStep(float dt) override;

  const Vec3& GetGravity() const;
  void SetGravity(const Vec3& gravity);
  // Brings collision objects up to date with moved transforms (queries do this themselves).
  void SyncTransforms();

  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit, int layerMask,
               bool includeTriggers);
  std::vector<Collider*> OverlapSphere(const Vec3& centre, float radius, int layerMask, bool includeTriggers);

  size_t GetColliderCount() const;
  // Trigger pairs overlapping after the last step.
  size_t GetTriggerPairCount() const;

  physics_detail::WorldImpl& GetImpl() { return *impl_; }

 private:
  std::unique_ptr<physics_detail::WorldImpl> impl_;
};

}  // namespace engine
