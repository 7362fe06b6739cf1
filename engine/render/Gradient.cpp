/*
 * Samples a colour by looking up RGB and alpha in two independent sorted key lists. SetKeys sorts,
 * which the segment search in Locate relies on, and Evaluate runs that search once per non-empty
 * list and blends the two keys found.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

namespace engine {

Gradient::Gradient(const Color& start, const Color& end) {
  SetKeys({{start, 0.0f}, {end, 1.0f}}, {{start.a, 0.0f}, {end.a, 1.0f}});
}

void Gradient::SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys) {
  // Stable, so keys sharing a time keep the caller's order; two inner keys at 0.5 make a hard step
  // from the first to the second.
  std::stable_sort(colorKeys.begin(), colorKeys.end(),
                   [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
  std::stable_sort(alphaKeys.begin(), alphaKeys.end(),
                   [](const AlphaKey& a, const AlphaKey& b) { return a.time < b.time; });
  colorKeys_ = std::move(colorKeys);
  alphaKeys_ = std::move(alphaKeys);
}

namespace {
// Index of the segment [i, i+1] holding t and the blend inside it; keys sorted, non-empty.
template <class K>
void Locate(const std::vector<K>& keys, float t, size_t& i, float& f) {
  if (t <= keys.front().time) {
    i = 0;
    f = 0;
    return;
  }
  if (t >= keys.back().time) {
    i = keys.size() - 1;
    f = 0;
    return;
  }
  // Keys at 0, 0.5 and 1 with t = 0.75 give i = 1 and f = 0.5.
  i = 0;
  while (i + 1 < keys.size() && keys[i + 1].time < t) ++i;
  float span = keys[i + 1].time - keys[i].time;
  f = span > 0.0f ? (t - keys[i].time) / span : 1.0f;
}
}  // namespace

Color Gradient::Evaluate(float t) const {
  t = math::Clamp01(t);
  Color out = colors::kWhite;
  if (!colorKeys_.empty()) {
    size_t i;
    float f;
    Locate(colorKeys_, t, i, f);
    Color c = colorKeys_[i].color;
    // At the last key f is 0 and i + 1 would be past the end.
    if (f > 0.0f) c = Color::Lerp(c, colorKeys_[i + 1].color, f);
    out.r = c.r;
    out.g = c.g;
    out.b = c.b;
  }
  if (!alphaKeys_.empty()) {
    size_t i;
    float f;
    Locate(alphaKeys_, t, i, f);
    float a = alphaKeys_[i].alpha;
    if (f > 0.0f) a = math::LerpUnclamped(a, alphaKeys_[i + 1].alpha, f);
    out.a = a;
  }
  return out;
}

}  // namespace engine
