/*
 * Works on plain counts and distances; which bee flies where is left to the caller's `send`.
 */
#include "game/modes/bee/colony/ReleasePlan.h"

#include <algorithm>
#include <cmath>

std::vector<int> ReleasePlan::Split(int bees, const std::vector<float>& distances) {
  std::vector<int> counts;
  // Only bees in hand are split: the count never goes below zero.
  int n = std::max(0, bees);
  float sum = 0.0f;
  for (float d : distances) sum += d;
  for (size_t i = 0; i < distances.size(); ++i) {
    if (i + 1 == distances.size()) {
      counts.push_back(n);
      break;
    }
    // The share is taken from the bees still left, over the full sum: 10 bees at distances 1, 1, 2
    // give 2, then 2 of 8, and the last gets 6.
    const int share = sum > 0.0f ? static_cast<int>(std::floor(distances[i] / sum * static_cast<float>(n))) : 0;
    counts.push_back(share);
    n -= share;
  }
  return counts;
}

bool ReleasePlan::Wave(std::vector<int>& counts, size_t targets, const std::function<bool(size_t)>& send) {
  for (size_t j = 0; j < counts.size(); ++j) {
    if (targets < j + 1) return false;
    if (counts[j] <= 0) continue;
    // A refused send keeps its count, so a later wave tries that target again.
    if (send(j)) counts[j] -= 1;
  }
  return true;
}
