#pragma once
// A clickable UI object. A click is the pointer going down and up over the same
// button, where "over" means the front-most touch target under the pointer is a
// graphic on the button's object or below it. Listeners join onClick with
// onClick.Add(owner, &T::Method) and leave with onClick.Remove(owner, &T::Method).
#include "engine/math/Color.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"

namespace engine {

class Graphic;

class Button : public ComponentOf<Button> {
 public:
  Signal<> onClick;
  // Every button's clicks, after the button's own listeners: feedback heard or felt
  // for any tap (a click sound) joins here once instead of on each button.
  static inline Signal<Button&> onAnyClick;
  // A press on a button that is shown but not interactable: the tap was refused.
  static inline Signal<Button&> onAnyRefusedPress;

  bool IsInteractable() const { return interactable_; }
  void SetInteractable(bool on);
  // Held down on this button with the pointer still over it (for drawing).
  bool IsPressed() const { return pressed_; }
  // Drawn greyed while it still takes presses: a price that cannot be paid now, whose
  // taps the game answers itself (with a refusal). Drawing only; clicks are unchanged.
  bool IsDimmed() const { return dimmed_; }
  void SetDimmed(bool on) { dimmed_ = on; }
  // Drawn as unavailable, everything on and below it greyed: dimmed or not interactable.
  bool LooksUnavailable() const { return dimmed_ || !interactable_; }

  // The graphic the button tints. When none is set, the first-active step takes the
  // graphic on the button's object, else the first one below it.
  Graphic* GetTargetGraphic() const;
  void SetTargetGraphic(Graphic* g);
  // Colour the drawing side multiplies into the target graphic's colour.
  Color GetTint() const;
  Color normalTint = colors::kWhite;
  Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
  Color dimmedTint{0.86f, 0.86f, 0.86f, 1.0f};  // on top of the normal or pressed tint
  // The button and what is on it draw at this scale about its centre while pressed.
  float pressedScale = 0.93f;

  // Active, enabled and interactable.
  bool IsClickable() const;
  // Invokes onClick when clickable; returns whether it did.
  bool Click();

 protected:
  void OnFirstActive() override;
  void OnDisable() override;

 private:
  friend class UiSystem;
  Ref<Graphic> targetGraphic_;
  bool interactable_ = true;
  bool pressed_ = false;
  bool dimmed_ = false;
};

}  // namespace engine
