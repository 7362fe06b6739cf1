#pragma once
// Vector, quaternion and scalar helpers with the conventions the game relies on:
// +Y is up, +Z is forward, +X is right; angles in the public API are degrees
// where the name says so (Euler, AngleAxisDeg), radians elsewhere.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>
#include <limits>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kEpsilon = 1e-5f;

inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kForward{0, 0, 1};
inline const Vec3 kRight{1, 0, 0};

inline float Radians(float degrees) { return degrees * kDeg2Rad; }
inline float Degrees(float radians) { return radians * kRad2Deg; }

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

// Lerp clamps t to [0, 1]; LerpUnclamped does not.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }
inline Vec2 Lerp(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * Clamp01(t); }
inline Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

// Rounds halves to the even neighbour (2.5 -> 2, 3.5 -> 4), as the game's rounding does.
inline float Round(float v) { return std::nearbyint(v); }
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
inline bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8);
}

inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

inline float Length(const Vec3& v) { return glm::length(v); }
inline float Distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }
inline float Distance(const Vec2& a, const Vec2& b) { return glm::length(a - b); }

// A zero (or tiny) vector normalises to zero instead of NaN.
inline Vec3 Normalize(const Vec3& v) {
  float len = glm::length(v);
  return len > kEpsilon ? v / len : Vec3(0.0f);
}
inline Vec2 Normalize(const Vec2& v) {
  float len = glm::length(v);
  return len > kEpsilon ? v / len : Vec2(0.0f);
}

inline Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
  float len = glm::length(v);
  return len > maxLength && len > 0.0f ? v * (maxLength / len) : v;
}

inline Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistanceDelta) {
  Vec3 d = target - current;
  float dist = glm::length(d);
  if (dist <= maxDistanceDelta || dist == 0.0f) return target;
  return current + d / dist * maxDistanceDelta;
}

inline Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal) {
  float n2 = glm::dot(normal, normal);
  if (n2 < kEpsilon * kEpsilon) return v;
  return v - normal * (glm::dot(v, normal) / n2);
}

// Unsigned angle in degrees between two directions.
inline float Angle(const Vec3& from, const Vec3& to) {
  float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denom < 1e-15f) return 0.0f;
  return Degrees(std::acos(Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)));
}

namespace detail {
// What SmoothDamp needs to know of a value type: how to cap a change's size, and
// whether the result passed the target (`toTarget` from the start, `past` beyond it).
inline float CapChange(float change, float maxChange) { return Clamp(change, -maxChange, maxChange); }
inline Vec3 CapChange(const Vec3& change, float maxChange) { return ClampMagnitude(change, maxChange); }
inline bool Overshot(float toTarget, float past) { return (toTarget > 0.0f) == (past > 0.0f); }
inline bool Overshot(const Vec3& toTarget, const Vec3& past) { return glm::dot(toTarget, past) > 0.0f; }

template <class V>
V SmoothDamp(const V& current, V target, V& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float expo = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const V originalTarget = target;
  const V change = CapChange(V(current - target), maxSpeed * smoothTime);
  target = current - change;
  V temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * expo;
  V result = target + (change + temp) * expo;
  // Never overshoot the target.
  if (Overshot(V(originalTarget - current), V(result - originalTarget))) {
    result = originalTarget;
    velocity = V(0.0f);
  }
  return result;
}
}  // namespace detail

// Critically damped spring towards target; velocity is carried between calls.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed = std::numeric_limits<float>::infinity()) {
  return detail::SmoothDamp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}
inline Vec3 SmoothDamp(const Vec3& current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                       float maxSpeed = std::numeric_limits<float>::infinity()) {
  return detail::SmoothDamp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

// --- rotations ---------------------------------------------------------------

inline Quat Identity() { return Quat(1, 0, 0, 0); }

inline Quat AngleAxisDeg(float degrees, const Vec3& axis) { return glm::angleAxis(Radians(degrees), Normalize(axis)); }

// Rotation from Euler angles in degrees: roll about Z, then pitch about X, then yaw about Y.
inline Quat Euler(const Vec3& degrees) {
  return AngleAxisDeg(degrees.y, kUp) * AngleAxisDeg(degrees.x, kRight) * AngleAxisDeg(degrees.z, kForward);
}
inline Quat Euler(float x, float y, float z) { return Euler(Vec3(x, y, z)); }

// Inverse of Euler(): angles in degrees, each in [0, 360).
inline Vec3 EulerAngles(const Quat& q) {
  Mat4 m = glm::mat4_cast(glm::normalize(q));
  // m = Ry * Rx * Rz; read pitch from the forward column's y.
  float sx = -m[2][1];
  sx = Clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  auto wrap = [](float deg) {
    deg = std::fmod(deg, 360.0f);
    if (deg < 0) deg += 360.0f;
    return deg;
  };
  return {wrap(Degrees(x)), wrap(Degrees(y)), wrap(Degrees(z))};
}

// Rotation whose forward (+Z) points along `forward` with `up` as the up hint.
// A zero forward gives the identity; a forward parallel to up picks a stable basis.
inline Quat LookRotation(const Vec3& forward, const Vec3& up = kUp) {
  Vec3 f = Normalize(forward);
  if (glm::dot(f, f) == 0.0f) return Identity();
  Vec3 r = glm::cross(up, f);
  if (glm::dot(r, r) < 1e-10f) {
    // forward parallel to up: take any right axis perpendicular to forward
    r = glm::cross(std::fabs(f.x) < 0.9f ? kRight : kForward, f);
  }
  r = glm::normalize(r);
  Vec3 u = glm::cross(f, r);
  glm::mat3 basis(r, u, f);
  return glm::normalize(glm::quat_cast(basis));
}

// Spherical blend; t clamped to [0, 1].
inline Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

// Normalised linear blend along the shorter arc; t clamped to [0, 1].
inline Quat Lerp(const Quat& a, const Quat& b, float t) {
  t = Clamp01(t);
  Quat bb = glm::dot(a, b) < 0.0f ? -b : b;
  Quat q(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t);
  return glm::normalize(q);
}

// Angle in degrees between two rotations.
inline float Angle(const Quat& a, const Quat& b) {
  float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : Degrees(std::acos(d) * 2.0f);
}

inline Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

inline Quat FromToRotation(const Vec3& from, const Vec3& to) { return glm::rotation(Normalize(from), Normalize(to)); }

}  // namespace math
}  // namespace engine
