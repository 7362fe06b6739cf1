#pragma once
// How a surface is shaded. Renderers hold materials by value, so tinting one
// object's material never changes another's.
#include <string>

#include "engine/math/Color.h"

namespace engine {

// A water surface: small ripples moving on game time and a lighter band that fades
// out to sea from a coast, the coast given as a rounded rectangle in world x/z.
struct WaterLook {
  bool enabled = false;
  Color bandColor = Color::FromHex(0x8FD8EC);  // the water at the coast
  Vec2 coastCentre{0.0f};
  Vec2 coastHalfSize{0.0f};   // zero: no band
  float coastRound = 4.0f;    // corner radius of the coast
  float bandWidth = 8.0f;     // how far out to sea the band fades
  float waveStrength = 1.0f;  // 0 keeps the surface still
  bool operator==(const WaterLook&) const = default;
};

struct Material {
  Color color = colors::kWhite;  // alpha below 1 draws blended
  std::string texture;           // optional texture name; empty draws the colour alone
  bool unlit = false;            // true skips lighting (flat colour)
  WaterLook water;               // opaque surfaces only

  bool IsTransparent() const { return color.a < 1.0f; }
  bool operator==(const Material&) const = default;
};

}  // namespace engine
