/*
 * Bakes a font's glyphs as distance fields into the atlas, then places and measures text from the
 * table this leaves behind. Load fills the glyphs and vertical metrics that the rest reads; while
 * the table is empty, layout and measuring return empty results. BreakLines cuts text into
 * character ranges with widths in bake pixels, and LayoutText, MeasureText and MeasureWrapped all
 * go through it, so measured and drawn lines break by the same rule. Each of the three converts to
 * output pixels with size / kBakeSize.
 */
#include "engine/gl/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

namespace engine::gl {

struct Font::Impl {
  // `info` keeps a pointer into these bytes, so they must stay unchanged for as long as glyphs or
  // kerning are looked up.
  std::vector<unsigned char> ttf;
  stbtt_fontinfo info{};
  float scale = 1.0f;
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
Font::~Font() = default;

bool Font::Load(const std::string& path, Atlas& atlas, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read font " + path;
    return false;
  }
  impl_->ttf.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!stbtt_InitFont(&impl_->info, impl_->ttf.data(), stbtt_GetFontOffsetForIndex(impl_->ttf.data(), 0))) {
    error = "not a TrueType font: " + path;
    return false;
  }
  float scale = stbtt_ScaleForPixelHeight(&impl_->info, kBakeSize);
  impl_->scale = scale;
  int asc, desc, gap;
  stbtt_GetFontVMetrics(&impl_->info, &asc, &desc, &gap);
  ascent_ = asc * scale;
  // stb_truetype reports the descent as negative below the baseline; the sign is flipped so that
  // ascent + descent is a height.
  descent_ = -desc * scale;
  lineGap_ = gap * scale;

  std::vector<char32_t> codes;
  for (char32_t c = 32; c < 127; ++c) codes.push_back(c);
  for (char32_t c = 160; c < 256; ++c) codes.push_back(c);
  for (char32_t c : {U'\u2022', U'\u2026', U'\u20AC', U'\u2190', U'\u2191', U'\u2192', U'\u2193', U'\u2713', U'\u2715',
                     U'\u2605', U'\u2764', U'\uFFFD'})
    codes.push_back(c);

  const int pad = static_cast<int>(kSpread);
  // The outline sits at 128 and the value changes by 128 / 6, about 21.3, per bake pixel, so it
  // reaches 0 six pixels outside. The padding is the same six pixels, which lets the field fade
  // out within its bitmap.
  const float distScale = 128.0f / kSpread;
  // The distance fields are the slow part of a launch: they are worked out on a few
  // threads at once (the font is only read), then packed in code order as before, so
  // the atlas comes out the same.
  struct Baked {
    int index = 0;
    unsigned char* sdf = nullptr;
    int w = 0, h = 0, xoff = 0, yoff = 0;
  };
  std::vector<Baked> baked(codes.size());
  for (size_t i = 0; i < codes.size(); ++i)
    baked[i].index = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codes[i]));
  std::atomic<size_t> next{0};
  // Each fetch of `next` hands an index to exactly one thread, and a thread writes only to that
  // slot, so the results need no lock.
  auto work = [&] {
    for (size_t i = next++; i < baked.size(); i = next++) {
      Baked& b = baked[i];
      if (b.index == 0) continue;
      b.sdf = stbtt_GetGlyphSDF(&impl_->info, scale, b.index, pad, 128, distScale, &b.w, &b.h, &b.xoff, &b.yoff);
    }
  };
  // hardware_concurrency may return 0; raising it to 1 first keeps the unsigned subtraction from
  // wrapping. One core gives no helpers, eight give three, and the calling thread works too.
  const unsigned helpers = std::min(3u, std::max(1u, std::thread::hardware_concurrency()) - 1u);
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < helpers; ++t) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();

  glyphs_.clear();
  bool full = false;
  for (size_t i = 0; i < codes.size(); ++i) {
    const char32_t c = codes[i];
    Baked& b = baked[i];
    // Characters the font lacks stay out of the table, so Find falls back to '?'. The space is
    // kept regardless, since text needs its advance.
    if (b.index == 0 && c != U' ') continue;
    Glyph g;
    int advance, lsb;
    stbtt_GetGlyphHMetrics(&impl_->info, b.index, &advance, &lsb);
    g.advance = advance * scale;
    // Glyphs without a bitmap, or met after the atlas filled up, are still stored for their
    // advance; their region size stays 0, which LayoutText takes as nothing to draw.
    if (!full && b.sdf && b.w > 0 && b.h > 0) {
      auto region = atlas.Allocate(b.w, b.h);
      if (!region) {
        full = true;
      } else {
        for (int y = 0; y < b.h; ++y)
          for (int x = 0; x < b.w; ++x) {
            uint8_t* p = atlas.Pixel(region->origin.x + x, region->origin.y + y);
            // The colour is plain white and the distance goes into alpha alone.
            p[0] = p[1] = p[2] = 255;
            p[3] = b.sdf[y * b.w + x];
          }
        g.region = *region;
        g.offset = Vec2(static_cast<float>(b.xoff), static_cast<float>(b.yoff));
      }
    }
    glyphs_[c] = g;
  }
  for (Baked& b : baked)
    if (b.sdf) stbtt_FreeSDF(b.sdf, nullptr);
  if (full) {
    error = "the atlas is full";
    return false;
  }
  if (glyphs_.empty()) {
    error = "no glyphs in " + path;
    return false;
  }
  return true;
}

const Glyph* Font::Find(char32_t c) const {
  auto it = glyphs_.find(c);
  if (it != glyphs_.end()) return &it->second;
  it = glyphs_.find(U'?');
  return it == glyphs_.end() ? nullptr : &it->second;
}

float Font::Kerning(char32_t a, char32_t b) const {
  if (!IsLoaded()) return 0.0f;
  // The first character takes the high 32 bits, so AV and VA are separate entries.
  uint64_t key = (static_cast<uint64_t>(a) << 32) | b;
  auto it = kerning_.find(key);
  if (it != kerning_.end()) return it->second;
  float k = stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(a), static_cast<int>(b)) * impl_->scale;
  kerning_.emplace(key, k);
  return k;
}

namespace {

struct Line {
  size_t begin, end;  // character range, end exclusive, without the break itself
  float width;        // bake pixels
};

// Includes the kerning towards the next character, so adding these up from left to right gives the
// pen position.
float Advance(const Font& font, const std::u32string& t, size_t i) {
  const Glyph* g = font.Find(t[i]);
  float a = g ? g->advance : 0.0f;
  if (i + 1 < t.size()) a += font.Kerning(t[i], t[i + 1]);
  return a;
}

float Width(const Font& font, const std::u32string& t, size_t begin, size_t end) {
  float w = 0;
  for (size_t i = begin; i < end; ++i) w += Advance(font, t, i);
  return w;
}

// Splits at newlines and, when wrapping, at the last space that still fits.
std::vector<Line> BreakLines(const Font& font, const std::u32string& t, float maxWidth, bool wrap,
                             bool* splitWord = nullptr) {
  std::vector<Line> lines;
  size_t start = 0;
  // `<=` lets a text ending in a newline produce a last empty line: "a\n" gives the ranges 0-1 and
  // 2-2. There is thus at least one line, and callers can subtract 1 from the count.
  while (start <= t.size()) {
    size_t nl = t.find(U'\n', start);
    size_t end = nl == std::u32string::npos ? t.size() : nl;
    if (!wrap) {
      lines.push_back({start, end, Width(font, t, start, end)});
    } else {
      size_t lineStart = start;
      while (true) {
        float w = 0;
        size_t lastSpace = std::u32string::npos;
        size_t i = lineStart;
        for (; i < end; ++i) {
          float a = Advance(font, t, i);
          if (t[i] == U' ') lastSpace = i;
          // A line takes at least one character however narrow the width, or the loop would never
          // advance. Spaces may run over the edge without forcing a break.
          if (w + a > maxWidth && i > lineStart && t[i] != U' ') break;
          w += a;
        }
        if (i >= end) {
          lines.push_back({lineStart, end, Width(font, t, lineStart, end)});
          break;
        }
        // Break at the last space when there is one; a single long word breaks mid-word.
        size_t cut = lastSpace != std::u32string::npos && lastSpace > lineStart ? lastSpace : i;
        // With advances of 10 and a width of 50, "abc defg" overflows at 'e' (i = 5); the space at
        // 3 becomes the cut, and the next line starts at 'd'.
        if (cut == i && splitWord) *splitWord = true;
        lines.push_back({lineStart, cut, Width(font, t, lineStart, cut)});
        lineStart = cut;
        while (lineStart < end && t[lineStart] == U' ') ++lineStart;
        if (lineStart >= end) break;
      }
    }
    if (nl == std::u32string::npos) break;
    start = nl + 1;
  }
  return lines;
}

}  // namespace

std::vector<PlacedGlyph> LayoutText(const Font& font, const StyledText& text, const Vec2& boxSize,
                                    const TextLayoutOptions& options) {
  std::vector<PlacedGlyph> out;
  if (!font.IsLoaded() || text.text.empty() || options.size <= 0.0f) return out;
  const float k = options.size / Font::kBakeSize;  // bake pixels to output pixels
  // The box width is turned into bake pixels to match the advances: at size 24, k is 0.5 and a 200
  // pixel box allows 400.
  std::vector<Line> lines = BreakLines(font, text.text, boxSize.x / k, options.wrap);
  const float lineHeight = font.GetLineHeight() * k * options.lineSpacing;
  // Line spacing counts only between baselines, so a single line is just ascent plus descent high.
  const float blockHeight =
      lineHeight * static_cast<float>(lines.size() - 1) + (font.GetAscent() + font.GetDescent()) * k;
  // Top of the first line's ascent, measured down from the box top.
  float top = 0.0f;
  // Text taller than the box makes `top` negative, so it sticks out equally above and below.
  if (options.vAlign == VAlign::Middle) top = (boxSize.y - blockHeight) * 0.5f;
  if (options.vAlign == VAlign::Bottom) top = boxSize.y - blockHeight;
  out.reserve(text.text.size());
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    float x = 0.0f;
    float w = line.width * k;
    if (options.hAlign == HAlign::Center) x = (boxSize.x - w) * 0.5f;
    if (options.hAlign == HAlign::Right) x = boxSize.x - w;
    // Baseline in y-up box space.
    float baseline = boxSize.y - (top + font.GetAscent() * k + lineHeight * static_cast<float>(li));
    // `i` indexes the whole text, not the line, which keeps the colours matched after a break.
    for (size_t i = line.begin; i < line.end; ++i) {
      const Glyph* g = font.Find(text.text[i]);
      if (g && g->region.size.x > 0) {
        PlacedGlyph p;
        // Glyph offsets run downwards and the box upwards, hence the subtraction: offset -30,
        // height 36 and k 0.5 put the quad from 3 below the baseline to 15 above.
        p.min = Vec2(x + g->offset.x * k, baseline - (g->offset.y + g->region.size.y) * k);
        p.max = Vec2(x + (g->offset.x + g->region.size.x) * k, baseline - g->offset.y * k);
        p.uv0 = g->region.uv0;
        p.uv1 = g->region.uv1;
        p.color = i < text.colors.size() ? text.colors[i] : Vec4(1.0f);
        out.push_back(p);
      }
      // The pen moves on for glyphs without a quad too, such as spaces.
      x += Advance(font, text.text, i) * k;
    }
  }
  return out;
}

Vec2 MeasureText(const Font& font, const std::u32string& text, float size, float lineSpacing) {
  if (!font.IsLoaded() || text.empty()) return Vec2(0.0f);
  const float k = size / Font::kBakeSize;
  // The width of 0 is ignored because wrapping is off.
  std::vector<Line> lines = BreakLines(font, text, 0.0f, false);
  float w = 0;
  for (const Line& l : lines) w = std::max(w, l.width);
  float h = font.GetLineHeight() * k * lineSpacing * static_cast<float>(lines.size() - 1) +
            (font.GetAscent() + font.GetDescent()) * k;
  return {w * k, h};
}

WrappedSize MeasureWrapped(const Font& font, const std::u32string& text, float size, float wrapWidth,
                           float lineSpacing) {
  WrappedSize out;
  // The size is checked before k divides the wrap width.
  if (!font.IsLoaded() || text.empty() || size <= 0.0f) return out;
  const float k = size / Font::kBakeSize;
  std::vector<Line> lines = BreakLines(font, text, wrapWidth / k, wrapWidth > 0.0f, &out.splitsWord);
  float w = 0;
  for (const Line& l : lines) w = std::max(w, l.width);
  out.lines = static_cast<int>(lines.size());
  out.size = {w * k, font.GetLineHeight() * k * lineSpacing * static_cast<float>(lines.size() - 1) +
                         (font.GetAscent() + font.GetDescent()) * k};
  return out;
}

}  // namespace engine::gl
