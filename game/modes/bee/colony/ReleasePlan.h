#pragma once
// How a queen's release divides the bees in hand over her targets and sends them
// out: a share per target by its distance from the queen, then waves of one bee
// per target that still has bees to come.
#include <functional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

class ReleasePlan {
 public:
  // Bees for each target: the share of the target's distance in the sum of all,
  // rounded down, and the last target takes what is left. A missing target (or
  // all at the queen's point) weighs nothing.
  template <class Target>
  static std::vector<int> Split(int bees, const engine::Vec3& from, const std::vector<engine::Ref<Target>>& targets) {
    std::vector<float> distances;
    distances.reserve(targets.size());
    for (const auto& t : targets)
      distances.push_back(t ? engine::math::Distance(from, t->GetTransform().GetPosition()) : 0.0f);
    return Split(bees, distances);
  }
  static std::vector<int> Split(int bees, const std::vector<float>& distances);

  // One wave: for each target with bees still to come, `send(j)` tries target j
  // and tells whether the target took its turn (one bee fewer to come). False
  // when the targets list has grown shorter than the plan: the release ends.
  static bool Wave(std::vector<int>& counts, size_t targets, const std::function<bool(size_t)>& send);
};
