/*
 * Audits one captured ScreenLayout against LayoutRules and lists each breach as a LayoutFinding.
 * CheckLayout goes through buttons, texts, standing HUD pieces, open panels and world labels in
 * turn, appending to one list through the `find` lambda. It compares in pixels, so limits in
 * millimetres are multiplied by pixelsPerMm, and sizes are divided by it for the messages. The
 * list of standing HUD pieces is built once and shared by the overlap, corner, keep-clear and
 * panel checks.
 */
#include "engine/layout/LayoutCheck.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {
namespace {

// True when the rects share more than `tolerance` pixels on both axes, so touching edges do not
// count. With 0.5, a rect ending at x 100 and one starting at 99.8 are apart, as 99.8 is not below
// 99.5.
bool Overlap(const Rect& a, const Rect& b, float tolerance) {
  return a.min.x < b.max.x - tolerance && b.min.x < a.max.x - tolerance && a.min.y < b.max.y - tolerance &&
         b.min.y < a.max.y - tolerance;
}

std::string Px(const Rect& r) {
  return fmt::format("({:.0f},{:.0f})-({:.0f},{:.0f})", r.min.x, r.min.y, r.max.x, r.max.y);
}

}  // namespace

std::vector<LayoutFinding> CheckLayout(const ScreenLayout& layout, const LayoutRules& rules) {
  std::vector<LayoutFinding> out;
  const float mm = layout.pixelsPerMm;
  const float tol = rules.tolerancePx;
  const Rect screen{Vec2(0.0f), layout.screen};
  auto find = [&](std::string check, std::string subject, std::string detail) {
    out.push_back({std::move(check), std::move(subject), std::move(detail)});
  };

  // --- buttons ---
  const float finger = rules.fingerMm * mm;
  for (const ScreenLayout::Button& b : layout.buttons) {
    const Rect& r = b.rect;
    if (r.min.x < -tol || r.min.y < -tol || r.max.x > screen.max.x + tol || r.max.y > screen.max.y + tol)
      find("button-off-screen", b.path,
           fmt::format("at {} on a {:.0f} x {:.0f} screen", Px(r), screen.max.x, screen.max.y));
    // The shorter side counts. At 10 px per mm a 9 mm finger is 90 px, so with a tolerance of 0.5
    // a side below 89.5 px is reported.
    if (std::min(r.GetWidth(), r.GetHeight()) < finger - tol)
      find("button-small", b.path,
           fmt::format("{:.1f} x {:.1f} mm, a finger needs {:.0f} mm", r.GetWidth() / mm, r.GetHeight() / mm,
                       rules.fingerMm));
    if (!b.reached) find("button-unreachable", b.path, "a press at its centre reaches " + b.reachedInstead);
  }

  // --- texts ---
  for (const ScreenLayout::Element& e : layout.elements) {
    if (!e.isText) continue;
    const std::string what = e.path + " \"" + e.text + "\"";
    // A text gets at most one overflow finding: a cut word is reported only when the lines
    // otherwise fit the box.
    if (e.needed.x > e.box.x + tol || e.needed.y > e.box.y + tol)
      find("text-overflow", what,
           fmt::format("needs {:.0f} x {:.0f} px, its box is {:.0f} x {:.0f}", e.needed.x, e.needed.y, e.box.x,
                       e.box.y));
    else if (e.splitsWord)
      find("text-overflow", what, fmt::format("a word is cut to fit its {:.0f} px width", e.box.x));
    if (e.pixelFontSize < rules.minTextMm * mm - tol)
      find("text-small", what,
           fmt::format("{:.1f} mm, readable from {:.1f} mm", e.pixelFontSize / mm, rules.minTextMm));
  }

  // --- the standing HUD ---
  std::vector<const ScreenLayout::Piece*> standing;
  for (const ScreenLayout::Piece& p : layout.pieces)
    if (p.role == UiRole::Hud) standing.push_back(&p);
  // Starting b after a reports each pair once, under the piece that comes first.
  for (size_t a = 0; a < standing.size(); ++a)
    for (size_t b = a + 1; b < standing.size(); ++b)
      if (Overlap(standing[a]->rect, standing[b]->rect, tol))
        find("hud-overlap", standing[a]->path,
             fmt::format("{} overlaps {} at {}", Px(standing[a]->rect), standing[b]->path, Px(standing[b]->rect)));
  for (const LayoutRules::Corner& c : rules.freeCorners) {
    const float side = c.sizeMm * mm;
    const Vec2 at = c.corner * layout.screen;
    // The factor 1 - 2 * corner points inward on each axis. For corner (1, 0), a 1000 x 2000
    // screen and a side of 140 it is (-1, 1), so the square runs from (1000, 0) to (860, 140); min
    // and max sort that into (860,0)-(1000,140).
    const Rect corner{glm::min(at, at + (Vec2(1.0f) - 2.0f * c.corner) * side),
                      glm::max(at, at + (Vec2(1.0f) - 2.0f * c.corner) * side)};
    for (const ScreenLayout::Piece* p : standing)
      if (p->path != c.keeps && Overlap(p->rect, corner, tol))
        find("hud-in-corner", p->path,
             fmt::format("{} reaches into the corner {} kept free for {}", Px(p->rect), Px(corner), c.why));
  }
  for (const auto& [name, clear] : rules.keepClear)
    for (const ScreenLayout::Piece* p : standing)
      if (Overlap(p->rect, clear, tol))
        find("hud-covers", p->path, fmt::format("{} covers {} at {}", Px(p->rect), name, Px(clear)));

  // --- open panels ---
  for (const std::string& path : rules.openedPanels)
    if (std::none_of(layout.panels.begin(), layout.panels.end(),
                     [&](const ScreenLayout::Panel& p) { return p.path == path; }))
      find("panel-missing", path, "it was opened but does not show as an open panel (UiRole::Panel)");
  for (const ScreenLayout::Panel& panel : layout.panels) {
    // A higher order is drawn later, so an outside element that comes after the panel's first one
    // and overlaps it is taken as lying over it; effects are exempt. A panel with no elements has
    // firstOrder at the largest int, so nothing qualifies.
    for (const ScreenLayout::Element& e : layout.elements)
      if (e.order > panel.firstOrder && e.panel != panel.path && e.role != UiRole::Effect &&
          Overlap(e.rect, panel.rect, tol))
        find("panel-under", panel.path, fmt::format("{} is drawn over it at {}", e.path, Px(e.rect)));
    for (const std::string& leak : panel.leaks) find("panel-leak", panel.path, "a press at " + leak);
    for (const ScreenLayout::Piece* p : standing)
      if (Overlap(p->rect, panel.rect, tol))
        find("panel-cuts-hud", p->path,
             fmt::format("{} shows under the open panel {}: hide it under panels or keep the panel clear of it",
                         Px(p->rect), panel.path));
  }

  // --- world labels ---
  std::vector<const ScreenLayout::Label*> labels;
  // Labels marked as not shown are left out of the checks below.
  for (const ScreenLayout::Label& l : layout.labels)
    if (l.shown) labels.push_back(&l);
  for (const ScreenLayout::Label* l : labels) {
    // Goes through all pieces, not `standing`, so labels over open panels are found too.
    for (const ScreenLayout::Piece& p : layout.pieces)
      if (Overlap(l->rect, p.rect, tol))
        find("label-over-hud", l->path, fmt::format("{} overlaps {} at {}", Px(l->rect), p.path, Px(p.rect)));
    // The size test is for 3D labels only; the overlap tests take both kinds.
    if (l->is3D && l->pixelFontSize < rules.minLabelMm * mm - tol)
      find("label-small", l->path,
           fmt::format("{:.1f} mm, readable from {:.1f} mm", l->pixelFontSize / mm, rules.minLabelMm));
  }
  for (size_t a = 0; a < labels.size(); ++a)
    for (size_t b = a + 1; b < labels.size(); ++b)
      if (Overlap(labels[a]->rect, labels[b]->rect, tol))
        find("label-pile", labels[a]->path,
             fmt::format("{} overlaps {} at {}", Px(labels[a]->rect), labels[b]->path, Px(labels[b]->rect)));
  return out;
}

std::string FormatFindings(const std::vector<LayoutFinding>& findings) {
  std::string out;
  for (const LayoutFinding& f : findings) out += "  " + f.ToString() + "\n";
  return out;
}

}  // namespace engine
