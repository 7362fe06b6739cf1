#pragma once
// Seedable random numbers with the game's range rules: whole-number ranges exclude
// their upper end, decimal ranges include both ends.
#include <cstdint>

#include "engine/math/Math.h"

namespace engine {

class Random {
 public:
  static void InitState(uint32_t seed);
  // Whole number in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Decimal in [min, max], both ends included (min above max draws from [max, min]).
  static float Range(float minInclusive, float maxInclusive);
  // The decimal that a unit draw in [0, 1] stands for: min at 0, max at 1, never outside.
  static float FromUnit(float minInclusive, float maxInclusive, float unit);
  // Decimal in [0, 1].
  static float Value();
  // Point inside (or on) the unit circle, uniformly spread.
  static Vec2 InsideUnitCircle();
  // Point inside the unit sphere, uniformly spread.
  static Vec3 InsideUnitSphere();
  // Unit-length direction.
  static Vec3 OnUnitSphere();
};

}  // namespace engine
