#pragma once
// A polyline of waypoints (local to the path's Transform), optionally closed. Points
// along it are addressed by a normalised position: 0 is the first waypoint, 1 the end
// of the path (the last waypoint, or back at the first when looped), spaced by length.
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class DollyPath : public ComponentOf<DollyPath> {
 public:
  const std::vector<Vec3>& GetWaypoints() const { return waypoints_; }
  void SetWaypoints(std::vector<Vec3> points);
  bool IsLooped() const { return looped_; }
  void SetLooped(bool looped);

  // Length in local units.
  float Length() const { return length_; }
  // Wraps into 0..1 when looped (1 stays 1), clamps to 0..1 otherwise.
  float Normalize(float position) const;
  // World position at a normalised position; the path's own position with no waypoints.
  Vec3 EvaluatePosition(float position) const;
  // World direction of travel at a normalised position (forward when undefined).
  Vec3 EvaluateTangent(float position) const;

 private:
  void Rebuild();
  Vec3 EvaluateLocal(float position, Vec3* tangent) const;

  std::vector<Vec3> waypoints_;
  bool looped_ = false;
  std::vector<float> cumulative_;  // length from the start to each waypoint (and the closing one)
  float length_ = 0.0f;
};

}  // namespace engine
