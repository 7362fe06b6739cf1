/*
 * Splits label text into coloured runs in a single pass from left to right. A stack holds the
 * colours of the open tags, and text is emitted only when a valid tag or the end of the input is
 * reached, in the colour in force up to that point. Stripping tags reuses the same split, so both
 * agree on what counts as a tag.
 */
#include "engine/text/ColorRuns.h"

#include <cctype>

namespace engine {
namespace {
constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

void Append(std::vector<ColorRun>& runs, std::string_view text, const Color& color) {
  if (text.empty()) return;
  // Merging keeps neighbouring runs different in colour:
  // "<color=red>a</color><color=red>b</color>" gives the single run "ab".
  if (!runs.empty() && runs.back().color == color)
    runs.back().text.append(text);
  else
    runs.push_back({std::string(text), color});
}
}  // namespace

std::optional<Color> ColorFromTagValue(std::string_view v) {
  // Quotes come off only as a matching pair; the size check stops a lone quote from counting as
  // both ends.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  if (!v.empty() && v[0] == '#') {
    if (v.size() != 7 && v.size() != 9) return std::nullopt;
    uint8_t bytes[4] = {0, 0, 0, 255};
    // Reads two digits after the '#' per step. For "#F14235", i = 0, 2, 4 gives 241, 66 and 53,
    // and alpha stays 255; a nine-character value takes a fourth step for alpha.
    for (size_t i = 0; i + 1 < v.size(); i += 2) {
      int hi = HexDigit(v[i + 1]), lo = i + 2 < v.size() ? HexDigit(v[i + 2]) : -1;
      if (hi < 0 || lo < 0) return std::nullopt;
      bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
  }
  static const std::pair<std::string_view, Color> kNames[] = {
      {"white", colors::kWhite}, {"black", colors::kBlack},     {"red", colors::kRed},
      {"green", colors::kGreen}, {"blue", colors::kBlue},       {"yellow", colors::kYellow},
      {"cyan", colors::kCyan},   {"magenta", {1, 0, 1, 1}},     {"grey", colors::kGrey},
      {"gray", colors::kGrey},   {"orange", {1, 0.647f, 0, 1}}, {"purple", {0.5f, 0, 0.5f, 1}},
  };
  for (const auto& [name, color] : kNames)
    if (EqualsNoCase(v, name)) return color;
  return std::nullopt;
}

std::vector<ColorRun> SplitColorRuns(std::string_view text, const Color& base) {
  std::vector<ColorRun> runs;
  std::vector<Color> open;  // colours of the tags still open, innermost last
  size_t literalStart = 0;  // start of the text not yet emitted
  size_t i = 0;
  auto current = [&] { return open.empty() ? base : open.back(); };
  // Uses the innermost open colour, so it must run before the stack is pushed or popped; otherwise
  // the text before a tag would take the colour that follows it.
  auto flush = [&](size_t upTo) { Append(runs, text.substr(literalStart, upTo - literalStart), current()); };
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    std::string_view rest = text.substr(i);
    if (rest.starts_with(kOpen)) {
      size_t end = rest.find('>');
      if (end != std::string_view::npos) {
        std::optional<Color> c = ColorFromTagValue(rest.substr(kOpen.size(), end - kOpen.size()));
        if (c) {
          flush(i);
          open.push_back(*c);
          // The index in end counts from the '<', so this lands just past the '>'.
          i += end + 1;
          literalStart = i;
          continue;
        }
      }
    } else if (rest.starts_with(kClose) && !open.empty()) {
      flush(i);
      open.pop_back();
      i += kClose.size();
      literalStart = i;
      continue;
    }
    ++i;  // not a tag we know: keep the '<' as text
  }
  flush(text.size());
  return runs;
}

std::string StripColorTags(std::string_view text) {
  std::string out;
  // The base colour has no effect here, as only the text of each run is kept.
  for (const ColorRun& r : SplitColorRuns(text, colors::kWhite)) out += r.text;
  return out;
}

}  // namespace engine
