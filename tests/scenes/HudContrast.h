#pragma once
// The contrast of every HUD text against what is drawn behind it, in the layout
// audit's views drawn as the game draws them. A view is drawn twice, with the texts
// and with every text see-through: the pixels that differ are a text's glyphs, and
// the second picture holds what lies behind them (a panel, a button, the world). Each
// text's colour as drawn (the cores of its glyphs in the first picture) must reach a
// readable contrast ratio against the pixels round its glyphs in the second (relative
// luminance, as the usual accessibility rule counts it): 4.5:1 for small text, 3:1
// for large (24 canvas units or more on a 720-unit screen).
//
// Judged are the standing HUD and opened panels. Not judged, as the rule leaves them
// out too: a text under a cover drawn over it (a locked row: a part shown as closed),
// and texts that are not HUD (labels over things in the world, and effects that pass
// over everything for a moment, such as number pops).
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/gl/GlRenderer.h"
#include "engine/gl/Pixels.h"
#include "engine/gl/RenderTarget.h"
#include "engine/layout/ScreenLayout.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/TextLabel.h"

namespace hud_contrast {

inline float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
inline float RelativeLuminance(const engine::Vec3& c) {
  return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}
inline float ContrastRatio(const engine::Vec3& a, const engine::Vec3& b) {
  const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// A text is large from this em on a screen whose short side is 720 pixels.
inline constexpr float kLargeEm = 24.0f;
inline constexpr float kSmallTextRatio = 4.5f, kLargeTextRatio = 3.0f;
// The share of a text's surroundings allowed below the ratio (the soft rim of a
// shadow, a few stray pixels of scenery at a panel's rounded corner).
inline constexpr float kAllowedBelow = 0.1f;

struct Judged {
  std::string path, text;
  float ratio = 0.0f;   // reached by all but kAllowedBelow of the pixels behind it
  float needed = 0.0f;  // 4.5 or 3
  int pixels = 0;       // behind its glyphs
};

// Draws the frame as it stands into `target` (the screen's size) with `renderer`.
inline engine::gl::PixelImage DrawNow(engine::gl::GlRenderer& renderer, engine::gl::RenderTarget& target) {
  target.Bind();
  renderer.DrawFrame({target.GetWidth(), target.GetHeight()});
  return target.Read();
}

// Every text of `layout` with at least a few glyph pixels on screen, judged.
inline std::vector<Judged> JudgeTexts(const engine::ScreenLayout& layout, engine::gl::GlRenderer& renderer,
                                      engine::gl::RenderTarget& target) {
  std::vector<engine::TextLabel*> labels = engine::FindComponents<engine::TextLabel>();
  const engine::gl::PixelImage with = DrawNow(renderer, target);
  std::vector<std::pair<engine::Ref<engine::TextLabel>, float>> kept;
  for (engine::TextLabel* l : labels) {
    kept.emplace_back(l, l->GetAlpha());
    l->SetAlpha(0.0f);
  }
  const engine::gl::PixelImage without = DrawNow(renderer, target);
  for (auto& [l, alpha] : kept)
    if (l) l->SetAlpha(alpha);

  const int w = with.width, h = with.height;
  auto rgb = [](const engine::gl::PixelImage& img, int x, int y) { return engine::Vec3(img.AtBottomUp(x, y)); };
  const float shortSide = std::max(1.0f, std::min(layout.screen.x, layout.screen.y));
  std::vector<Judged> out;
  engine::Scene& scene = engine::World::Current().GetActiveScene();
  // A later graphic that holds a text's whole rect covers it.
  auto covered = [&](const engine::ScreenLayout::Element& text) {
    for (const engine::ScreenLayout::Element& o : layout.elements)
      if (!o.isText && o.order > text.order && o.rect.min.x <= text.rect.min.x + 1.0f &&
          o.rect.min.y <= text.rect.min.y + 1.0f && o.rect.max.x >= text.rect.max.x - 1.0f &&
          o.rect.max.y >= text.rect.max.y - 1.0f)
        return true;
    return false;
  };
  for (const engine::ScreenLayout::Element& e : layout.elements) {
    if (!e.isText || e.text.empty()) continue;
    if (e.role != engine::UiRole::Hud && e.role != engine::UiRole::Panel) continue;
    if (covered(e)) continue;
    engine::SceneObject* o = scene.FindByPath(e.path);
    const engine::TextLabel* label = o ? o->GetComponent<engine::TextLabel>() : nullptr;
    if (!label) continue;
    const int x0 = std::max(0, static_cast<int>(std::floor(e.rect.min.x))),
              y0 = std::max(0, static_cast<int>(std::floor(e.rect.min.y)));
    const int x1 = std::min(w, static_cast<int>(std::ceil(e.rect.max.x))),
              y1 = std::min(h, static_cast<int>(std::ceil(e.rect.max.y)));
    if (x1 <= x0 || y1 <= y0) continue;
    // Its glyphs: where the two pictures differ. Around them, two pixels out, is
    // what a reader sees the letters against.
    const int bw = x1 - x0, bh = y1 - y0;
    std::vector<uint8_t> glyph(static_cast<size_t>(bw) * bh, 0), near(glyph.size(), 0);
    int glyphs = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (glm::length(rgb(with, x, y) - rgb(without, x, y)) > 0.08f) {
          glyph[static_cast<size_t>(y - y0) * bw + (x - x0)] = 1;
          ++glyphs;
        }
    if (glyphs < 8) continue;  // nothing of it drawn (cut off, see-through)
    constexpr int kAround = 2;
    for (int y = 0; y < bh; ++y)
      for (int x = 0; x < bw; ++x) {
        if (!glyph[static_cast<size_t>(y) * bw + x]) continue;
        for (int dy = -kAround; dy <= kAround; ++dy)
          for (int dx = -kAround; dx <= kAround; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx >= 0 && ny >= 0 && nx < bw && ny < bh) near[static_cast<size_t>(ny) * bw + nx] = 1;
          }
      }
    // The text as drawn: the mean of its strongest glyph pixels (the cores, not the
    // soft rims), a colour run, a tint, a cover and all.
    std::vector<std::pair<float, engine::Vec3>> strokes;
    for (int y = 0; y < bh; ++y)
      for (int x = 0; x < bw; ++x)
        if (glyph[static_cast<size_t>(y) * bw + x]) {
          const engine::Vec3 c = rgb(with, x0 + x, y0 + y);
          strokes.emplace_back(glm::length(c - rgb(without, x0 + x, y0 + y)), c);
        }
    std::sort(strokes.begin(), strokes.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    const size_t cores = std::max<size_t>(1, strokes.size() / 4);
    engine::Vec3 drawn(0.0f);
    for (size_t i = 0; i < cores; ++i) drawn += strokes[i].second;
    drawn /= static_cast<float>(cores);
    std::vector<float> ratios;
    for (int y = 0; y < bh; ++y)
      for (int x = 0; x < bw; ++x)
        if (near[static_cast<size_t>(y) * bw + x] && !glyph[static_cast<size_t>(y) * bw + x])
          ratios.push_back(ContrastRatio(drawn, rgb(without, x0 + x, y0 + y)));
    if (ratios.empty()) continue;
    std::sort(ratios.begin(), ratios.end());
    Judged j;
    j.path = e.path;
    j.text = e.text;
    j.pixels = static_cast<int>(ratios.size());
    j.ratio = ratios[static_cast<size_t>(kAllowedBelow * static_cast<float>(ratios.size() - 1))];
    j.needed = e.pixelFontSize * 720.0f / shortSide >= kLargeEm ? kLargeTextRatio : kSmallTextRatio;
    out.push_back(j);
  }
  return out;
}

// The findings of one view: a line per text below its ratio.
inline std::vector<std::string> Findings(const std::vector<Judged>& judged) {
  std::vector<std::string> lines;
  for (const Judged& j : judged)
    if (j.ratio < j.needed)
      lines.push_back(fmt::format("text \"{}\" ({}) has contrast {:.1f}:1 against what is behind it, needs {:.1f}:1",
                                  j.text, j.path, j.ratio, j.needed));
  return lines;
}

}  // namespace hud_contrast
