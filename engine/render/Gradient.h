#pragma once
// Colour over 0..1 from separate colour keys (RGB) and alpha keys, blended linearly.
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct ColorKey {
  Color color;  // alpha ignored
  float time = 0;
};
struct AlphaKey {
  float alpha = 1;
  float time = 0;
};

class Gradient {
 public:
  Gradient() = default;
  // Two-key gradient from `start` to `end` (colour and alpha).
  Gradient(const Color& start, const Color& end);

  // Keys need not be sorted; they are kept sorted by time.
  void SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys);
  const std::vector<ColorKey>& GetColorKeys() const { return colorKeys_; }
  const std::vector<AlphaKey>& GetAlphaKeys() const { return alphaKeys_; }
  void SetColorKeys(std::vector<ColorKey> keys) { SetKeys(std::move(keys), alphaKeys_); }
  void SetAlphaKeys(std::vector<AlphaKey> keys) { SetKeys(colorKeys_, std::move(keys)); }

  // t clamped to 0..1; before the first key the first key holds, after the last the last.
  // No colour keys means white, no alpha keys means opaque.
  Color Evaluate(float t) const;

 private:
  std::vector<ColorKey> colorKeys_{{colors::kWhite, 0.0f}, {colors::kWhite, 1.0f}};
  std::vector<AlphaKey> alphaKeys_{{1.0f, 0.0f}, {1.0f, 1.0f}};
};

}  // namespace engine
