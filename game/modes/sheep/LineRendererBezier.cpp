/*
 * Samples a quadratic curve by nested interpolation and hands the resulting points to the line
 * renderer.
 */
#include "game/modes/sheep/LineRendererBezier.h"

#include <vector>

#include "engine/math/Math.h"

void LineRendererBezier::UpdateCurve() {
  if (!lineRenderer || !point1 || !point2 || !point3 || vertexCount <= 0) return;
  const engine::Vec3 a = point1->GetPosition(), b = point2->GetPosition(), c = point3->GetPosition();
  std::vector<engine::Vec3> points;
  // A vertexCount of 4 steps by 0.25 and yields five points, at t = 0, 0.25, 0.5, 0.75 and 1.
  const float step = 1.0f / static_cast<float>(vertexCount);
  // Single-precision sums, so the last point may fall short of t = 1.
  for (float t = 0.0f; t <= 1.0f; t += step)
    points.push_back(engine::math::Lerp(engine::math::Lerp(a, b, t), engine::math::Lerp(b, c, t), t));
  lineRenderer->SetPositionCount(static_cast<int>(points.size()));
  lineRenderer->SetPositions(std::move(points));
}
