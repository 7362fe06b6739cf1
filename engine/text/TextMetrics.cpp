/*
 * Estimates how much room a text takes without font data. Measure counts characters, walks the
 * text newline by newline, wraps each paragraph greedily and builds the size from the widest line
 * and the line count. Current returns the pointer last given to Install, or a static estimate
 * while that is null.
 */
#include "engine/text/TextMetrics.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
const TextMetrics* installed = nullptr;

constexpr float kAdvance = 0.6f;
constexpr float kLine = 1.17f;

// Code points of a UTF-8 string (continuation bytes not counted), as characters.
std::vector<char32_t> Chars(std::string_view s) {
  std::vector<char32_t> out;
  for (char ch : s)
    if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) out.push_back(static_cast<unsigned char>(ch));
  return out;
}
}  // namespace

const TextMetrics& TextMetrics::Current() {
  static const EstimatedTextMetrics estimate;
  return installed ? *installed : estimate;
}

void TextMetrics::Install(const TextMetrics* metrics) { installed = metrics; }

TextBlock EstimatedTextMetrics::Measure(std::string_view text, float fontSize, float wrapWidth) const {
  TextBlock b;
  if (text.empty() || fontSize <= 0.0f) return b;
  const float advance = kAdvance * fontSize;
  const std::vector<char32_t> t = Chars(text);
  // At least one character per line: a count of 0 would leave the cut at lineStart and loop for
  // ever.
  const size_t perLine = wrapWidth > 0.0f ? std::max<size_t>(1, static_cast<size_t>(wrapWidth / advance)) : SIZE_MAX;
  float widest = 0.0f;
  size_t start = 0;
  // The <= gives a text that ends in a newline its last, empty line.
  while (start <= t.size()) {
    size_t end = start;
    while (end < t.size() && t[end] != U'\n') ++end;
    // Greedy breaks at spaces, as the drawing does.
    size_t lineStart = start;
    while (true) {
      while (lineStart < end && t[lineStart] == U' ' && lineStart != start) ++lineStart;
      size_t len = end - lineStart;
      if (len <= perLine) {
        widest = std::max(widest, advance * static_cast<float>(len));
        ++b.lines;
        break;
      }
      // With 5 per line, "hello world" is cut at the space at index 5; the next line skips that
      // space and starts at 6.
      size_t cut = lineStart + perLine;
      size_t space = cut;
      while (space > lineStart && t[space] != U' ') --space;
      if (space == lineStart) {
        b.splitsWord = true;
      } else {
        cut = space;
      }
      widest = std::max(widest, advance * static_cast<float>(cut - lineStart));
      ++b.lines;
      lineStart = cut;
    }
    if (end >= t.size()) break;
    start = end + 1;
  }
  b.size = Vec2(widest, fontSize * (kLine * static_cast<float>(b.lines - 1) + kLine));
  return b;
}

}  // namespace engine
