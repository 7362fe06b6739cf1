#pragma once
// The metrics of a loaded font, for whoever lays text out away from the drawing
// (engine::TextMetrics::Install).
#include "engine/gl/Font.h"
#include "engine/text/TextMetrics.h"

namespace engine::gl {

class FontMetrics : public TextMetrics {
 public:
  explicit FontMetrics(const Font& font) : font_(font) {}
  TextBlock Measure(std::string_view text, float fontSize, float wrapWidth) const override;

 private:
  const Font& font_;
};

}  // namespace engine::gl
