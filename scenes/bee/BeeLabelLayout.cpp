#include "scenes/bee/BeeLabelLayout.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"
#include "game/progression/UI_follow_worldObject.h"
#include "scenes/ModeHud.h"
#include "scenes/bee/BeeHud.h"

namespace islehaul::bee {
namespace {
using engine::Rect;
using engine::Vec2;

bool Overlap(const Rect& a, const Rect& b, float gap) {
  return a.min.x < b.max.x + gap && b.min.x < a.max.x + gap && a.min.y < b.max.y + gap && b.min.y < a.max.y + gap;
}

// What a label draws, on screen: the bounds of its graphics (a sign may stand out
// of the label's own rect). Empty while it draws nothing (shrunk away, all hidden).
bool DrawnRect(engine::SceneObject& label, Rect& out) {
  bool any = false;
  for (engine::Graphic* g : label.GetComponentsInChildren<engine::Graphic>()) {
    if (!g->IsActiveAndEnabled() || g->GetAlpha() <= 0.0f) continue;
    const Rect r = g->GetRect().GetScreenRect();
    if (r.GetWidth() < 1.0f || r.GetHeight() < 1.0f) continue;
    out = any ? Rect{glm::min(out.min, r.min), glm::max(out.max, r.max)} : r;
    any = true;
  }
  return any;
}
}  // namespace

void BeeLabelLayout::Arrange() {
  shown_ = hidden_ = 0;
  const Vec2 screen = engine::Input::GetScreenSize();
  const engine::Canvas* canvas = GetComponent<engine::Canvas>();
  const float scale = canvas ? canvas->GetScaleFactor() : 1.0f;
  const float margin = ModeHud::kMargin * scale, gap = kGap * scale;
  const std::vector<Rect> kept = hud ? hud->GetKeptClear() : std::vector<Rect>{};
  std::vector<Rect> placed;
  for (const auto& parent : parents) {
    if (!parent || !parent->GetSceneObject().IsActiveInHierarchy()) continue;
    for (engine::Transform* child : parent->GetChildren()) {
      engine::SceneObject& o = child->GetSceneObject();
      if (!o.IsActiveSelf()) continue;
      const UI_follow_worldObject* follow = o.GetComponent<UI_follow_worldObject>();
      // Only labels placed anew every frame: one moved away comes back by itself.
      if (!follow || (!follow->Obj && follow->refPos == engine::Vec3(0.0f))) continue;
      engine::UiRect& rect = engine::UiRect::Of(o);
      const Vec2 at(rect.GetPosition());
      Rect drawn;
      if (!DrawnRect(o, drawn)) continue;
      const bool thingOnScreen = at.x >= 0.0f && at.y >= 0.0f && at.x <= screen.x && at.y <= screen.y;
      Vec2 shift(0.0f);
      if (thingOnScreen) {
        // Onto the screen; a label wider than the screen keeps its left edge on it.
        if (drawn.max.x > screen.x - margin) shift.x = screen.x - margin - drawn.max.x;
        if (drawn.min.x + shift.x < margin) shift.x = margin - drawn.min.x;
        if (drawn.max.y > screen.y - margin) shift.y = screen.y - margin - drawn.max.y;
        if (drawn.min.y + shift.y < margin) shift.y = margin - drawn.min.y;
        drawn.min += shift, drawn.max += shift;
      }
      const bool inside =
          drawn.min.x >= 0.0f && drawn.min.y >= 0.0f && drawn.max.x <= screen.x && drawn.max.y <= screen.y;
      const bool covers =
          std::any_of(kept.begin(), kept.end(), [&](const Rect& k) { return Overlap(drawn, k, 0.0f); }) ||
          std::any_of(placed.begin(), placed.end(), [&](const Rect& p) { return Overlap(drawn, p, gap); });
      if (!inside || covers) {
        rect.SetPosition(Vec2(-4.0f * screen.x - 1000.0f, -4.0f * screen.y - 1000.0f));
        ++hidden_;
        continue;
      }
      if (shift != Vec2(0.0f)) rect.SetPosition(at + shift);
      placed.push_back(drawn);
      ++shown_;
    }
  }
}

}  // namespace islehaul::bee
