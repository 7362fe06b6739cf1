#pragma once
// Queries on the current App's navigation mesh (built on first use).
#include <vector>

#include "engine/math/Math.h"

namespace engine {

enum class NavPathStatus {
  Complete,  // reaches the destination
  Partial,   // ends at the reachable point closest to it
  Invalid,   // no path
};

struct NavPath {
  NavPathStatus status = NavPathStatus::Invalid;
  std::vector<Vec3> corners;  // start, turning points, end
};

struct NavHit {
  Vec3 position{0.0f};
  Vec3 normal{0.0f};  // of the edge hit, for raycasts
  float distance = 0.0f;
};

class NavMesh {
 public:
  // Nearest mesh point within maxDistance of point.
  static bool SamplePosition(const Vec3& point, float maxDistance, Vec3& out);
  // Walks a straight line along the surface; true when an edge stops it before `to`
  // (hit is where). From a point off the mesh it is blocked at once.
  static bool Raycast(const Vec3& from, const Vec3& to, NavHit& hit);
  // True when some path (complete or partial) joins the two points.
  static bool CalculatePath(const Vec3& from, const Vec3& to, NavPath& path);
};

}  // namespace engine
