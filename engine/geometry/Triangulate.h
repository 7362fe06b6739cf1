#pragma once
// Triangulating flat outlines by ear clipping.
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

// Triangulates the region bounded by `loops` (each a list of indices into `points`).
// Counter-clockwise loops are outlines, clockwise loops are holes; each hole is
// bridged into the smallest outline around it. Outlines may be concave. Returns index
// triples that wind counter-clockwise. Equal indices mark the same point, so a loop
// may visit a point twice (touching outlines, bridges).
std::vector<uint32_t> TriangulateLoops(const std::vector<Vec2>& points,
                                       const std::vector<std::vector<uint32_t>>& loops);

// Twice the signed area of a loop: positive when counter-clockwise.
float LoopArea2(const std::vector<Vec2>& points, const std::vector<uint32_t>& loop);

}  // namespace engine
