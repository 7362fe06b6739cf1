#pragma once
// DejaVu Sans baked as signed-distance glyphs into the atlas (stb_truetype), so
// one bake stays sharp from small HUD labels to large titles; and the layout of
// styled text into a box.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/gl/Atlas.h"
#include "engine/gl/StyledText.h"

namespace engine::gl {

inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Glyph {
  AtlasRegion region;
  Vec2 offset{0.0f};  // bitmap top-left from the pen on the baseline, y down, bake pixels
  float advance = 0.0f;
};

class Font {
 public:
  static constexpr float kBakeSize = 48.0f;  // pixel height the glyphs are baked at
  static constexpr float kSpread = 6.0f;     // bake pixels from the edge to distance 0 or 1

  Font();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Reads the TrueType file and bakes ASCII, Latin-1 and a few symbols into `atlas`.
  bool Load(const std::string& path, Atlas& atlas, std::string& error);
  bool IsLoaded() const { return !glyphs_.empty(); }

  // The glyph of a code point, or of '?' when the font lacks it; null for none at all.
  const Glyph* Find(char32_t c) const;
  float Kerning(char32_t a, char32_t b) const;   // bake pixels
  float GetAscent() const { return ascent_; }    // bake pixels above the baseline
  float GetDescent() const { return descent_; }  // bake pixels below (positive)
  float GetLineHeight() const { return ascent_ + descent_ + lineGap_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  // Kerning looked up once per pair: the font's tables are slow to search.
  mutable std::unordered_map<uint64_t, float> kerning_;
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextLayoutOptions {
  float size = 24.0f;  // pixel height of a line's em box
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Top;
  bool wrap = false;  // break lines at spaces to fit the box width
  float lineSpacing = 1.0f;
};

// One glyph quad in box space: origin at the box's bottom-left, y up.
struct PlacedGlyph {
  Vec2 min{0.0f}, max{0.0f};
  Vec2 uv0{0.0f}, uv1{0.0f};  // uv0 at the quad's top-left
  Vec4 color{1.0f};
};

std::vector<PlacedGlyph> LayoutText(const Font& font, const StyledText& text, const Vec2& boxSize,
                                    const TextLayoutOptions& options);
// Width of the widest line and total height, in pixels, without wrapping.
Vec2 MeasureText(const Font& font, const std::u32string& text, float size, float lineSpacing = 1.0f);
// The same with the lines broken as LayoutText breaks them in a box `wrapWidth`
// wide (0: no wrapping); whether a word had to be cut in two.
struct WrappedSize {
  Vec2 size{0.0f};
  int lines = 0;
  bool splitsWord = false;
};
WrappedSize MeasureWrapped(const Font& font, const std::u32string& text, float size, float wrapWidth,
                           float lineSpacing = 1.0f);

}  // namespace engine::gl
