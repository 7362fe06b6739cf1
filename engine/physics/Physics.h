#pragma once
// Scene queries on the current App's physics world. Each query first brings the
// collision objects up to date with transforms moved since the last step.
#include <limits>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Collider;

struct RaycastHit {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;  // valid for this frame
};

class Physics {
 public:
  static constexpr int kAllLayers = ~0;
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // Nearest collider along the ray within maxDistance whose object's layer is in layerMask.
  // A collider the ray starts inside is not hit.
  static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                      int layerMask = kDefaultRaycastLayers, bool includeTriggers = true);
  static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                      int layerMask = kDefaultRaycastLayers, bool includeTriggers = true);
  // Same, for any ray type with `origin` and `direction`.
  template <class R>
  static bool Raycast(const R& ray, float maxDistance, RaycastHit& hit, int layerMask = kDefaultRaycastLayers,
                      bool includeTriggers = true) {
    return Raycast(ray.origin, ray.direction, maxDistance, hit, layerMask, includeTriggers);
  }
  // Colliders touching or inside the sphere, in creation order.
  static std::vector<Collider*> OverlapSphere(const Vec3& centre, float radius, int layerMask = kAllLayers,
                                              bool includeTriggers = true);

  static Vec3 GetGravity();
  static void SetGravity(const Vec3& gravity);
};

}  // namespace engine
