#pragma once
// How a surface is shaded. Renderers hold materials by value, so tinting one
// object's material never changes another's.
#include <string>

#include "engine/math/Color.h"

namespace engine {

struct Material {
  Color color = colors::kWhite;  // alpha below 1 draws blended
  std::string texture;           // optional texture name; empty draws the colour alone
  bool unlit = false;            // true skips lighting (flat colour)

  bool IsTransparent() const { return color.a < 1.0f; }
  bool operator==(const Material&) const = default;
};

}  // namespace engine
