/*
 * Works out how large a world label's block is and where it sits around the object's origin.
 * MeasureBlock lays out text, icon and plate with font metrics, AnchorOffset places that block,
 * and WorldBounds turns both into a world box. ApproximateSize needs no metrics.
 */
#include "engine/render/TextLabel3D.h"

#include <algorithm>

#include "engine/render/RenderRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/text/ColorRuns.h"

namespace engine {

TextLabel3D::TextLabel3D(std::string text, float fontSize) : text_(std::move(text)), fontSize_(fontSize) {}

Vec2 TextLabel3D::ApproximateSize() const {
  std::string plain = StripColorTags(text_);
  // Starting at one line gives empty text a height of one line and zero width.
  size_t lines = 1, longest = 0, current = 0;
  for (char ch : plain) {
    if (ch == '\n') {
      ++lines;
      current = 0;
      continue;
    }
    // Count code points, not UTF-8 continuation bytes.
    if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) longest = std::max(longest, ++current);
  }
  return {0.6f * fontSize_ * static_cast<float>(longest), fontSize_ * static_cast<float>(lines)};
}

TextLabel3D::Block TextLabel3D::MeasureBlock(const TextMetrics& metrics) const {
  Block b;
  const float em = fontSize_;
  const TextBlock text = metrics.Measure(StripColorTags(text_), em, 0.0f);
  b.textSize = text.size;
  const bool plate = plate_.a > 0.0f;
  const Vec2 margin = plate ? Vec2(0.35f * em, 0.18f * em) : Vec2(0.0f);
  float x = margin.x;
  const float inner = std::max(text.size.y, icon_.empty() ? 0.0f : em);
  if (!icon_.empty()) {
    b.iconSize = em;
    b.iconOffset = Vec2(x, margin.y + (inner - em) * 0.5f);
    // One em for the icon, 0.2 em of gap before the text.
    x += em * 1.2f;
  }
  b.textOffset = Vec2(x, margin.y + (inner - text.size.y) * 0.5f);
  b.size = Vec2(x + text.size.x + margin.x, inner + 2.0f * margin.y);
  return b;
}

Vec2 TextLabel3D::AnchorOffset(Vec2 size) const {
  int a = static_cast<int>(anchor_);
  // Needs TextAnchor's values to run row by row, left to right: 5 gives column 2, row 1, so the
  // corner is (-width, height / 2).
  int col = a % 3, row = a / 3;  // row 0 upper, 2 lower
  return {-size.x * 0.5f * static_cast<float>(col), size.y * 0.5f * static_cast<float>(row)};
}

Bounds TextLabel3D::WorldBounds() const {
  // Scaling before anchoring keeps the anchor point on the origin at every layout scale.
  Vec2 size = MeasureBlock(TextMetrics::Current()).size * layoutScale_;
  Vec2 tl = AnchorOffset(size);
  const Transform& t = GetTransform();
  Bounds b;
  if (facing_ == Facing::Billboard) {
    Vec3 s = t.GetLossyScale();
    // A billboard may turn any way, so the box holds a sphere: no corner is farther than |tl| +
    // |size|, times the largest absolute axis scale.
    float r = (glm::length(size) + glm::length(tl)) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    b.Encapsulate(t.GetPosition() - Vec3(r));
    b.Encapsulate(t.GetPosition() + Vec3(r));
    return b;
  }
  b.Encapsulate(t.TransformPoint({tl.x, tl.y, 0}));
  b.Encapsulate(t.TransformPoint({tl.x + size.x, tl.y, 0}));
  b.Encapsulate(t.TransformPoint({tl.x, tl.y - size.y, 0}));
  b.Encapsulate(t.TransformPoint({tl.x + size.x, tl.y - size.y, 0}));
  return b;
}

void TextLabel3D::Register(RenderRegistry& registry, bool add) { registry.Set(this, add); }

}  // namespace engine
