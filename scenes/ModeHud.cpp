/*
 * Keeps the canvas scaled to the screen's shorter side and calls the scene's arrangement when the
 * canvas size has changed.
 */
#include "scenes/ModeHud.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"

namespace islehaul {

void ModeHud::Fit() {
  engine::Canvas* canvas = GetComponent<engine::Canvas>();
  if (!canvas) return;
  const engine::Vec2 screen = engine::Input::GetScreenSize();
  if (screen.x <= 0.0f || screen.y <= 0.0f) return;
  if (canvas->GetScaleMode() != engine::CanvasScaleMode::ScaleWithShortSide ||
      canvas->GetReferenceResolution() != engine::Vec2(kShortSide))
    canvas->ScaleWithShortSide(engine::Vec2(kShortSide));
  const engine::Vec2 size = canvas->GetSize();
  if (size == arrangedFor_) return;
  // Recorded before the callback, so GetArrangedSize already gives the new size inside it.
  arrangedFor_ = size;
  if (arrange) arrange(size);
}

}  // namespace islehaul
