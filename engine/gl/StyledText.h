#pragma once
// Characters with a colour each: what the font lays out. Built from the colour runs
// the render and UI models split their rich text into.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine::gl {

struct StyledText {
  std::u32string text;       // the characters to draw
  std::vector<Vec4> colors;  // one per character

  void Append(std::string_view utf8, const Vec4& color);
};

// UTF-8 to code points; bad bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);

// From runs with `text` (UTF-8) and `color` (engine::Color) members.
template <class Runs>
StyledText FromRuns(const Runs& runs, const Vec4& tint = Vec4(1.0f)) {
  StyledText out;
  for (const auto& run : runs) out.Append(run.text, Vec4(run.color.r, run.color.g, run.color.b, run.color.a) * tint);
  return out;
}

}  // namespace engine::gl
