#include "scenes/bee/BeeLabelLayout.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/ui/UI_follow_worldObject.h"
#include "scenes/ModeHud.h"

namespace islehaul::bee {
namespace {
using engine::Rect;
using engine::Vec2;

// What a label draws, on screen: the bounds of its graphics (a sign may stand out
// of the label's own rect). False while it draws nothing (shrunk away, all hidden).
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
  for (const auto& r : leftOut_)
    if (r) r->SetHiddenByLayout(false);
  leftOut_.clear();
  slid_ = 0;
  const Vec2 screen = engine::Input::GetScreenSize();
  const engine::Canvas* canvas = GetComponent<engine::Canvas>();
  const float margin = ModeHud::kMargin * (canvas ? canvas->GetScaleFactor() : 1.0f);
  for (const auto& parent : parents) {
    if (!parent || !parent->GetSceneObject().IsActiveInHierarchy()) continue;
    for (engine::Transform* child : parent->GetChildren()) {
      engine::SceneObject& o = child->GetSceneObject();
      if (!o.IsActiveSelf()) continue;
      const UI_follow_worldObject* follow = o.GetComponent<UI_follow_worldObject>();
      // Only labels placed anew every frame: a slide lasts one frame.
      if (!follow || (!follow->Obj && follow->refPos == engine::Vec3(0.0f))) continue;
      engine::UiRect& rect = engine::UiRect::Of(o);
      const Vec2 at(rect.GetPosition());
      Rect drawn;
      if (!DrawnRect(o, drawn)) continue;
      const bool thingOnScreen = at.x >= 0.0f && at.y >= 0.0f && at.x <= screen.x && at.y <= screen.y;
      if (!thingOnScreen) {
        const bool showsAtEdge =
            drawn.max.x > 0.0f && drawn.max.y > 0.0f && drawn.min.x < screen.x && drawn.min.y < screen.y;
        if (showsAtEdge) {
          rect.SetHiddenByLayout(true);
          leftOut_.emplace_back(&rect);
        }
        continue;
      }
      // Onto the screen; a label wider than the screen keeps its left edge on it.
      Vec2 shift(0.0f);
      if (drawn.max.x > screen.x - margin) shift.x = screen.x - margin - drawn.max.x;
      if (drawn.min.x + shift.x < margin) shift.x = margin - drawn.min.x;
      if (drawn.max.y > screen.y - margin) shift.y = screen.y - margin - drawn.max.y;
      if (drawn.min.y + shift.y < margin) shift.y = margin - drawn.min.y;
      if (shift == Vec2(0.0f)) continue;
      rect.SetPosition(at + shift);
      ++slid_;
    }
  }
}

}  // namespace islehaul::bee
