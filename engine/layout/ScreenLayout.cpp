/*
 * Records what the UI shows at one moment as plain data in screen pixels: elements, pieces,
 * buttons, open panels and world labels. Capture settles the layout, takes one list of shown
 * graphics and derives elements, pieces and buttons from it. It then tries presses against the
 * live UiSystem to see what buttons and panels receive. Scene objects are recorded by their path.
 * ProjectBounds stands apart and turns a world box into a screen rect.
 */
#include "engine/layout/ScreenLayout.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <map>

#include "engine/layout/WorldLabelLayout.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextMetrics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiLookup.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Names from the root down joined with "/", such as "Canvas/ShopButton", built by putting each
// parent in front. Null gives an empty path, which marks an element that has no panel or piece.
std::string PathOf(const SceneObject* o) {
  if (!o) return {};
  std::string path = o->GetName();
  for (const Transform* t = o->GetTransform().GetParent(); t; t = t->GetParent())
    path = t->GetSceneObject().GetName() + "/" + path;
  return path;
}

bool IsUnder(const SceneObject& o, const SceneObject& above) {
  for (const Transform* t = &o.GetTransform(); t; t = t->GetParent())
    if (&t->GetSceneObject() == &above) return true;
  return false;
}

// Rects that do not meet come out with max below min, so callers test width and height before
// using the result.
Rect Clip(const Rect& r, const Rect& to) { return {glm::max(r.min, to.min), glm::min(r.max, to.max)}; }

constexpr int kPanelProbes = 7;  // per side of the grid of presses tried inside an open panel

}  // namespace

ScreenLayout ScreenLayout::Capture() {
  ScreenLayout out;
  out.screen = Screen::GetSize();
  out.pixelsPerMm = PixelsPerMm();
  const Rect screen{Vec2(0.0f), out.screen};
  UiSystem& ui = UiSystem::Current();
  ui.Layout();
  WorldLabelLayout& labels = WorldLabelLayout::Current();
  labels.Arrange();
  ui.Layout();  // labels hidden just now leave the drawing
  // Gathered after the second Layout, so labels hidden by Arrange are not in it. An element's
  // order is its index in this list.
  const std::vector<UiSystem::Shown> shown = ui.GatherShown();

  std::vector<const SceneObject*> seen;
  std::map<const SceneObject*, size_t> pieceIndex;
  for (size_t i = 0; i < shown.size(); ++i) {
    const UiSystem::Shown& s = shown[i];
    const Graphic& g = *s.graphic;
    const SceneObject& o = g.GetSceneObject();
    const Rect rect = g.GetRect().GetScreenRect();
    // Shrunk to nothing (a hide animation at its end, a pop about to start): it draws
    // nothing, holds no text to read and takes no press.
    if (rect.GetWidth() < WorldLabelLayout::kCollapsedPx || rect.GetHeight() < WorldLabelLayout::kCollapsedPx) continue;
    Element e;
    e.path = PathOf(&o);
    e.role = s.role;
    e.rect = rect;
    e.order = static_cast<int>(i);
    e.piece = PathOf(s.piece);
    e.panel = PathOf(s.panel);
    if (const auto* text = dynamic_cast<const TextLabel*>(&g)) {
      e.text = text->GetDisplayText();
      // A text scaled to nothing or faded out (a label between its hide and show
      // animations) shows nothing to read.
      const bool visible = text->GetPixelFontSize() >= 1.0f && g.GetDrawColor().a > 0.02f;
      if (!e.text.empty() && text->GetFontSize() > 0.0f && visible) {
        e.isText = true;
        const Vec2 local = g.GetRect().GetSize();
        // Screen pixels per local unit. With font size 20 drawn at 30 px it is 1.5, so a block 120
        // wide in a rect 100 wide is recorded as needing 180 px of 150. The test above keeps the
        // divisor above 0.
        const float k = text->GetPixelFontSize() / text->GetFontSize();
        // Drawn with its lines broken to the rect's width (see the HUD drawing).
        const TextBlock block = TextMetrics::Current().Measure(e.text, text->GetFontSize(), std::max(0.0f, local.x));
        e.pixelFontSize = text->GetPixelFontSize();
        e.needed = block.size * k;
        e.box = local * k;
        e.splitsWord = block.splitsWord;
      }
    }
    out.elements.push_back(e);
    // One entry per object, however many graphics it has, so its button is recorded once.
    if (std::find(seen.begin(), seen.end(), &o) == seen.end()) seen.push_back(&o);

    // Pieces: the bounds of what each draws.
    const SceneObject* key = s.role == UiRole::Panel ? s.panel : s.role == UiRole::Hud ? s.piece : nullptr;
    // `key` is the object the graphic is grouped under: the panel, the HUD piece, or null for
    // other roles. Nearly transparent graphics do not widen a piece.
    if (key && g.GetDrawColor().a > 0.02f) {
      auto it = pieceIndex.find(key);
      if (it == pieceIndex.end()) {
        Piece p;
        p.path = PathOf(key);
        p.role = s.role;
        p.rect = e.rect;
        if (const UiRect* r = ui_detail::Find<UiRect>(*key)) p.hiddenUnderPanels = r->IsHiddenUnderPanels();
        pieceIndex[key] = out.pieces.size();
        out.pieces.push_back(p);
      } else {
        Rect& r = out.pieces[it->second].rect;
        r = {glm::min(r.min, e.rect.min), glm::max(r.max, e.rect.max)};
      }
    }
  }

  // Buttons on the objects shown, each pressed at the centre of its part on screen.
  for (const SceneObject* o : seen) {
    engine::Button* b = ui_detail::Find<engine::Button>(*o);
    if (!b || !b->IsActiveAndEnabled()) continue;
    ScreenLayout::Button rec;
    rec.path = PathOf(o);
    rec.rect = UiRect::Of(const_cast<SceneObject&>(*o)).GetScreenRect();
    rec.interactable = b->IsInteractable();
    for (const UiSystem::Shown& s : shown)
      if (&s.graphic->GetSceneObject() == o) rec.panel = PathOf(s.panel);
    const Rect visible = Clip(rec.rect, screen);
    if (visible.GetWidth() >= 1.0f && visible.GetHeight() >= 1.0f) {
      const Vec2 centre = visible.GetCenter();
      rec.reached = ui.ButtonAt(centre) == b;
      // ButtonAt decides whether the press arrives; Raycast is asked only to name what is there
      // instead.
      if (!rec.reached) {
        const Graphic* hit = ui.Raycast(centre);
        rec.reachedInstead = hit ? PathOf(&hit->GetSceneObject()) : "nothing (the press goes to the world)";
      }
    } else {
      rec.reached = false;
      rec.reachedInstead = "nothing: it is off screen";
    }
    out.buttons.push_back(rec);
  }

  // Open panels: presses tried on a grid over each.
  for (const SceneObject* p : ui.OpenPanels()) {
    Panel rec;
    rec.path = PathOf(p);
    rec.rect = UiRect::Of(const_cast<SceneObject&>(*p)).GetScreenRect();
    // Stays at the largest int when the panel shows no element, and then no order is above it.
    rec.firstOrder = std::numeric_limits<int>::max();
    for (const Element& e : out.elements)
      if (e.panel == rec.path) rec.firstOrder = std::min(rec.firstOrder, e.order);
    const Rect area = Clip(rec.rect, screen);
    for (int iy = 0; iy < kPanelProbes && area.GetWidth() > 0.0f && area.GetHeight() > 0.0f; ++iy)
      for (int ix = 0; ix < kPanelProbes; ++ix) {
        // Probes sit at cell centres, from 0.5/7 to 6.5/7, or about 7% to 93% of the way across,
        // so none falls on an edge.
        const Vec2 f((ix + 0.5f) / kPanelProbes, (iy + 0.5f) / kPanelProbes);
        const Vec2 point = area.min + f * area.GetSize();
        const Graphic* hit = ui.Raycast(point);
        // A hit on the panel or its descendants is as it should be. Hitting nothing counts as a
        // leak too, as the press would go to the world.
        if (hit && IsUnder(hit->GetSceneObject(), *p)) continue;
        rec.leaks.push_back(fmt::format("{:.0f},{:.0f} reaches ", point.x, point.y) +
                            (hit ? PathOf(&hit->GetSceneObject()) : std::string("the world behind it")));
      }
    out.panels.push_back(rec);
  }

  for (const WorldLabelLayout::Placed& p : labels.GetPlaced())
    out.labels.push_back(Label{p.path, p.rect, p.pixelFontSize, p.shown, p.is3D, p.hiddenBy});
  return out;
}

Rect ProjectBounds(const Camera& camera, const Bounds& bounds) {
  if (bounds.IsEmpty()) return {};
  const Vec3 lo = bounds.min, hi = bounds.max;
  Rect out{Vec2(std::numeric_limits<float>::max()), Vec2(-std::numeric_limits<float>::max())};
  bool any = false;
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i pick x, y and z: i = 5 is the corner (hi.x, lo.y, hi.z).
    const Vec3 c((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    const Vec3 p = camera.WorldToScreenPoint(c);
    // Corners at or before the near plane are left out. A box that crosses the plane gets the
    // bounds of its remaining corners, and one with none left gives a default Rect.
    if (p.z <= camera.GetNearClip()) continue;
    out.min = glm::min(out.min, Vec2(p));
    out.max = glm::max(out.max, Vec2(p));
    any = true;
  }
  return any ? out : Rect{};
}

}  // namespace engine
