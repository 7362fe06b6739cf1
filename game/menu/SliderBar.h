#pragma once
// A bar a finger sets a value on: a press on the bar puts the value where it lands
// (0 at the left end, 1 at the right), and dragging along it follows the finger
// until it lifts, even off the bar. It draws the value as the fill of `fill` and as
// a percentage in `valueText`. Works at time scale 0 (the pause menu).
#include <functional>

#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine

class SliderBar : public engine::ComponentOf<SliderBar> {
 public:
  engine::Ref<engine::Image> fill;
  engine::Ref<engine::TextLabel> valueText;
  // Told each time the finger moves the value.
  std::function<void(float)> onChanged;

  float GetValue() const { return value_; }
  // Shows `value` (held within 0..1) without telling onChanged.
  void SetValue(float value);
  bool IsDragging() const { return dragging_; }

 protected:
  void OnFrame() override;
  void OnDisable() override { dragging_ = false; }

 private:
  // The press went down on this bar (its own graphic or one below it).
  bool IsPressOnBar() const;
  void Show();

  float value_ = 0.0f;
  bool dragging_ = false;
};
