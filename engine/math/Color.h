/*
 * Holds a colour as four floats and builds, scales and blends it channel by channel, alpha
 * included. Results are not clamped; Lerp limits only its blend factor.
 */
#pragma once
// Linear RGBA colour, each channel 0..1 (values above 1 are kept, for tints).
#include <cstdint>

#include "engine/math/Math.h"

namespace engine {

struct Color {
  // Opaque white by default, which leaves a colour unchanged when multiplied as a tint.
  float r = 1, g = 1, b = 1, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  // From 0..255 channels, e.g. Color::FromBytes(255, 251, 110).
  static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  // From 0xRRGGBB (alpha 1).
  static constexpr Color FromHex(uint32_t rgb) {
    // Each cast keeps the low 8 bits: 0xFFFB6E gives 255, 251 and 110, and bits above the lowest
    // 24 are dropped.
    return FromBytes(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255);
  }

  Vec4 ToVec4() const { return {r, g, b, a}; }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  // Channel-wise product (tinting).
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Alpha is scaled too, so an opaque colour times 0.5 gets alpha 0.5; WithAlpha can set it back.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr bool operator==(const Color&) const = default;

  // Blend with t clamped to 0..1.
  static Color Lerp(const Color& x, const Color& y, float t) {
    t = math::Clamp01(t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
};

namespace colors {
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
// The hidden colour is black, so a Lerp from here to white gives mid grey at t = 0.5, not white at
// half alpha.
inline constexpr Color kClear{0, 0, 0, 0};
inline constexpr Color kRed{1, 0, 0, 1};
inline constexpr Color kGreen{0, 1, 0, 1};
inline constexpr Color kBlue{0, 0, 1, 1};
inline constexpr Color kYellow{1, 0.92f, 0.016f, 1};
inline constexpr Color kCyan{0, 1, 1, 1};
inline constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
}  // namespace colors

}  // namespace engine
