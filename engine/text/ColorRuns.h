#pragma once
// Colour tags in label text, as the game writes them: "<color=red>full</color>",
// "<color=#F14235>12</color> Workers". Tags nest. A tag that does not parse, and a
// closing tag with nothing open, stay in the text as written; an unclosed tag
// colours up to the end.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct ColorRun {
  std::string text;
  Color color;
  bool operator==(const ColorRun&) const = default;
};

// Runs of one colour in reading order (adjacent runs differ in colour); `base`
// colours text outside any tag. Empty text gives no runs.
std::vector<ColorRun> SplitColorRuns(std::string_view text, const Color& base);
// The text without the tags that parse.
std::string StripColorTags(std::string_view text);
// "#RRGGBB", "#RRGGBBAA" (either case) or a name: white, black, red, green, blue,
// yellow, cyan, magenta, grey/gray, orange, purple. Null when not a colour.
std::optional<Color> ColorFromTagValue(std::string_view value);

}  // namespace engine
