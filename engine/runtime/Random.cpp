#include "engine/runtime/Random.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace engine {
namespace {
std::mt19937& Engine() {
  static std::mt19937 gen(0x15e4a01u);
  return gen;
}
// 24 random bits give a float in [0, 1] with both ends reachable.
float Unit() { return static_cast<float>(Engine()() >> 8) / static_cast<float>((1u << 24) - 1); }
}  // namespace

void Random::InitState(uint32_t seed) { Engine().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  std::uniform_int_distribution<uint64_t> dist(0, span - 1);
  return static_cast<int>(minInclusive + static_cast<int64_t>(dist(Engine())));
}

float Random::Range(float minInclusive, float maxInclusive) { return FromUnit(minInclusive, maxInclusive, Unit()); }

float Random::FromUnit(float minInclusive, float maxInclusive, float unit) {
  // min + (max - min) * unit rounds past max for some ranges; lerp is exact at both
  // ends, and the clamp keeps the rounding of the values between inside the range.
  float v = std::lerp(minInclusive, maxInclusive, unit);
  return std::clamp(v, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

float Random::Value() { return Unit(); }

Vec2 Random::InsideUnitCircle() {
  float angle = Unit() * 2.0f * math::kPi;
  float r = std::sqrt(Unit());
  return {r * std::cos(angle), r * std::sin(angle)};
}

Vec3 Random::OnUnitSphere() {
  float z = Unit() * 2.0f - 1.0f;
  float angle = Unit() * 2.0f * math::kPi;
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

Vec3 Random::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Unit()); }

}  // namespace engine
