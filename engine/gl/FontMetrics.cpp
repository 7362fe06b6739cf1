/*
 * Measures UTF-8 text by decoding it and letting MeasureWrapped break and size the lines.
 */
#include "engine/gl/FontMetrics.h"

#include "engine/gl/StyledText.h"

namespace engine::gl {

TextBlock FontMetrics::Measure(std::string_view text, float fontSize, float wrapWidth) const {
  const WrappedSize w = MeasureWrapped(font_, DecodeUtf8(text), fontSize, wrapWidth);
  return TextBlock{w.size, w.lines, w.splitsWord};
}

}  // namespace engine::gl
