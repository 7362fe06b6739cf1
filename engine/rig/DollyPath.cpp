/*
 * Turns a polyline into positions and directions spaced by length. Changing the waypoints or the
 * loop flag rebuilds a table of running lengths. Evaluation scales the normalised position by the
 * total length, finds its segment in that table and interpolates in local space before converting
 * to world space.
 */
#include "engine/rig/DollyPath.h"

#include "engine/scene/Transform.h"

namespace engine {

void DollyPath::SetWaypoints(std::vector<Vec3> points) {
  waypoints_ = std::move(points);
  Rebuild();
}

void DollyPath::SetLooped(bool looped) {
  looped_ = looped;
  Rebuild();
}

void DollyPath::Rebuild() {
  cumulative_.clear();
  length_ = 0.0f;
  if (waypoints_.empty()) return;
  cumulative_.push_back(0.0f);
  size_t n = waypoints_.size();
  // A loop adds a segment from the last waypoint to the first: three waypoints give three
  // segments, or two when open. A single waypoint gives none.
  size_t segments = looped_ && n > 1 ? n : n - 1;
  for (size_t i = 0; i < segments; ++i) {
    length_ += math::Distance(waypoints_[i], waypoints_[(i + 1) % n]);
    cumulative_.push_back(length_);
  }
}

float DollyPath::Normalize(float position) const {
  if (!looped_) return math::Clamp01(position);
  // Returned early so that 1 stays the end of the loop; the floor below would turn it into 0.
  if (position >= 0.0f && position <= 1.0f) return position;
  float w = position - std::floor(position);
  return w;
}

Vec3 DollyPath::EvaluateLocal(float position, Vec3* tangent) const {
  if (tangent) *tangent = math::kForward;
  if (waypoints_.empty()) return Vec3(0.0f);
  if (waypoints_.size() == 1 || length_ <= 0.0f) return waypoints_.front();
  float d = Normalize(position) * length_;
  size_t segments = cumulative_.size() - 1;
  size_t i = 0;
  while (i + 1 < segments && cumulative_[i + 1] < d) ++i;
  // With segment lengths 3 and 1 the table is 0, 3, 4, so position 0.9 gives d = 3.6, i = 1 and f
  // = 0.6.
  const Vec3& a = waypoints_[i];
  const Vec3& b = waypoints_[(i + 1) % waypoints_.size()];
  float span = cumulative_[i + 1] - cumulative_[i];
  float f = span > 0.0f ? (d - cumulative_[i]) / span : 0.0f;
  if (tangent && span > 0.0f) *tangent = (b - a) / span;
  return math::Lerp(a, b, f);
}

Vec3 DollyPath::EvaluatePosition(float position) const {
  if (waypoints_.empty()) return GetTransform().GetPosition();
  return GetTransform().TransformPoint(EvaluateLocal(position, nullptr));
}

Vec3 DollyPath::EvaluateTangent(float position) const {
  Vec3 t;
  EvaluateLocal(position, &t);
  Vec3 w = math::Normalize(GetTransform().TransformDirection(t));
  return glm::dot(w, w) > 0.0f ? w : math::kForward;
}

}  // namespace engine
