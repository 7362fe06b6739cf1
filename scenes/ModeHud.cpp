#include "scenes/ModeHud.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"

namespace islehaul {

void ModeHud::Fit() {
  engine::Canvas* canvas = GetComponent<engine::Canvas>();
  if (!canvas) return;
  const engine::Vec2 screen = engine::Input::GetScreenSize();
  if (screen.x <= 0.0f || screen.y <= 0.0f) return;
  // A square reference matched on the shorter side: its length is always kShortSide.
  const float match = screen.x >= screen.y ? 1.0f : 0.0f;
  if (canvas->GetScaleMode() != engine::CanvasScaleMode::ScaleWithScreenSize ||
      canvas->GetReferenceResolution() != engine::Vec2(kShortSide) || canvas->GetMatchWidthOrHeight() != match)
    canvas->ScaleWithScreen(engine::Vec2(kShortSide), match);
  const engine::Vec2 size = canvas->GetSize();
  if (size == arrangedFor_) return;
  arrangedFor_ = size;
  if (arrange) arrange(size);
}

}  // namespace islehaul
