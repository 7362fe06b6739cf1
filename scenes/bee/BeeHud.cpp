/*
 * Lays the active panels out in wrapping rows from the top left, then hangs the hints under the
 * lowest row. The panel loop records how far down it reached, and the hints take their top from
 * that depth. Everything is worked out again each frame from the canvas size, so a resize or a
 * count that appears or hides needs no notice.
 */
#include "scenes/bee/BeeHud.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "scenes/ModeHud.h"

namespace islehaul::bee {
namespace {
using engine::Vec2;

// Writes only the values that differ, so a settled layout calls no setter from frame to frame.
void PlaceTopLeft(engine::UiRect& r, Vec2 at) {
  if (r.GetAnchorMin() != Vec2(0.0f, 1.0f) || r.GetAnchorMax() != Vec2(0.0f, 1.0f))
    r.SetAnchors(Vec2(0, 1), Vec2(0, 1));
  if (r.GetPivot() != Vec2(0.0f, 1.0f)) r.SetPivot(Vec2(0.0f, 1.0f));
  if (r.GetAnchoredPosition() != at) r.SetAnchoredPosition(at);
}
}  // namespace

void BeeHud::Arrange() {
  const engine::Canvas* canvas = GetComponent<engine::Canvas>();
  if (!canvas) return;
  const Vec2 size = canvas->GetSize();
  const float left = ModeHud::kFreeCorner + ModeHud::kMargin;
  float x = left, y = -ModeHud::kMargin;
  float bottom = 0.0f;  // the lowest panel's lower edge, down from the top
  for (const auto& p : panels) {
    if (!p || !p->GetSceneObject().IsActiveSelf()) continue;
    const float w = p->GetSize().x;
    // The first panel of a row never wraps, however wide it is, so no row is left empty.
    if (x > left && x + w > size.x - ModeHud::kMargin) x = left, y -= kPanelHeight + ModeHud::kMargin;
    PlaceTopLeft(*p, Vec2(x, y));
    x += w + ModeHud::kMargin;
    bottom = std::max(bottom, -y + kPanelHeight);
  }
  if (!hints) return;
  // Across the middle, clear of the panels and, when it reaches that far left, of
  // the menu's corner.
  const float width = std::min(kHintWidth, size.x - 2.0f * ModeHud::kMargin);
  float top = bottom + ModeHud::kMargin;
  // At size.x 1280 and width 760 the hint starts at 0.5 * 520 = 260; it moves below the corner
  // only if kFreeCorner is larger than that.
  if (0.5f * (size.x - width) < ModeHud::kFreeCorner) top = std::max(top, ModeHud::kFreeCorner + ModeHud::kMargin);
  for (engine::Transform* child : hints->GetTransform().GetChildren()) {
    engine::UiRect* r = child->GetSceneObject().GetComponent<engine::UiRect>();
    if (!r) continue;
    if (r->GetAnchoredPosition() != Vec2(0.0f, -top)) r->SetAnchoredPosition(Vec2(0.0f, -top));
    if (r->GetSize() != Vec2(width, kHintHeight)) r->SetSize(Vec2(width, kHintHeight));
    for (engine::Transform* part : child->GetChildren())
      if (engine::UiRect* text = part->GetSceneObject().GetComponent<engine::UiRect>())
        if (text->GetSize() != Vec2(width - 32.0f, kHintHeight - 12.0f))
          text->SetSize(Vec2(width - 32.0f, kHintHeight - 12.0f));
  }
}

}  // namespace islehaul::bee
