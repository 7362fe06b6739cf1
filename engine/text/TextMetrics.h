#pragma once
// How much room a text takes, for layout decisions made away from the drawing (the
// world-label layout, the layout audit). The drawing side installs the metrics of
// the font it draws with; until then an estimate stands in.
#include <string_view>

#include "engine/math/Math.h"

namespace engine {

struct TextBlock {
  Vec2 size{0.0f};          // widest line; height from the first line's ascent to the last one's descent
  int lines = 0;            // 0 for empty text
  bool splitsWord = false;  // a word wider than the wrap width was cut in two
};

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // The block of `text` (colour tags already removed) at `fontSize` (the em, in the
  // units the result comes in). Lines break at '\n' and, with `wrapWidth` above 0,
  // at the last space that keeps a line inside it.
  virtual TextBlock Measure(std::string_view text, float fontSize, float wrapWidth) const = 0;

  // The installed metrics, else the estimate.
  static const TextMetrics& Current();
  // Null goes back to the estimate. The caller keeps `metrics` alive while installed.
  static void Install(const TextMetrics* metrics);
};

// 0.6 em per character, lines 1.17 em apart (near the default font's averages).
class EstimatedTextMetrics : public TextMetrics {
 public:
  TextBlock Measure(std::string_view text, float fontSize, float wrapWidth) const override;
};

}  // namespace engine
