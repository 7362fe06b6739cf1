/*
 * Derives a button's tint from its interactable, pressed and dimmed flags, raises the click
 * signals while it is clickable, and looks up a target graphic on first activation unless one was
 * set.
 */
#include "engine/ui/Button.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Button::SetInteractable(bool on) {
  interactable_ = on;
  // Ends a press in progress, so turning interaction back on does not show the button still held.
  if (!on) pressed_ = false;
}

Graphic* Button::GetTargetGraphic() const { return targetGraphic_.Get(); }
void Button::SetTargetGraphic(Graphic* g) { targetGraphic_ = g; }

Color Button::GetTint() const {
  if (!interactable_) return disabledTint;
  const Color t = pressed_ ? pressedTint : normalTint;
  return dimmed_ ? t * dimmedTint : t;
}

bool Button::IsClickable() const { return interactable_ && IsActiveAndEnabled(); }

bool Button::Click() {
  if (!IsClickable()) return false;
  onClick.Invoke();
  onAnyClick.Invoke(*this);
  return true;
}

void Button::OnFirstActive() {
  if (targetGraphic_) return;
  // Its own graphic, else the first one below it (a button drawn by a child image).
  Graphic* g = GetComponent<Graphic>();
  if (!g) g = GetComponentInChildren<Graphic>();
  targetGraphic_ = g;
}

void Button::OnDisable() { pressed_ = false; }

}  // namespace engine
