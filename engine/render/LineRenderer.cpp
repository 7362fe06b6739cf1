/*
 * Stores a polyline's points and derives world-space positions, width and bounds from them.
 * WorldBounds goes through WorldPositions, so the box is right in either space setting.
 */
#include "engine/render/LineRenderer.h"

#include "engine/render/RenderRegistry.h"
#include "engine/scene/Transform.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
  count = std::max(0, count);
  // Read before the resize; back() on an empty list is undefined, hence the origin.
  Vec3 fill = positions_.empty() ? Vec3(0.0f) : positions_.back();
  positions_.resize(static_cast<size_t>(count), fill);
}

void LineRenderer::SetPosition(int index, const Vec3& p) {
  if (index >= 0 && index < GetPositionCount()) positions_[static_cast<size_t>(index)] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < GetPositionCount() ? positions_[static_cast<size_t>(index)] : Vec3(0.0f);
}

std::vector<Vec3> LineRenderer::WorldPositions() const {
  if (useWorldSpace_) return positions_;
  std::vector<Vec3> out;
  out.reserve(positions_.size());
  const Transform& t = GetTransform();
  for (const Vec3& p : positions_) out.push_back(t.TransformPoint(p));
  return out;
}

float LineRenderer::WidthAt(float t) const { return math::Lerp(startWidth_, endWidth_, t); }

Bounds LineRenderer::WorldBounds() const {
  Bounds b;
  for (const Vec3& p : WorldPositions()) b.Encapsulate(p);
  // Width runs linearly between its ends, so the larger end covers the whole line. A loop's
  // closing segment already lies inside the box of the points.
  b.Expand(std::max(startWidth_, endWidth_));
  return b;
}

void LineRenderer::Register(RenderRegistry& registry, bool add) { registry.Set(this, add); }

}  // namespace engine
