#pragma once
// The HUD of the bee, ant and sheep modes on every screen shape. The canvas keeps its
// shorter side kShortSide units long, so a size in canvas units is the same share of
// the phone's width held either way (the longer side gives the room), and the
// scene's own arrangement runs again whenever the canvas changes shape.
//
// Measures every one of these HUDs keeps (canvas units, a phone 68 mm across):
//  - kFinger: the least width and height of anything a finger presses (9 mm);
//  - kMinText: the least em of a text (2 mm), kMinLabelText that of a world label;
//  - kFreeCorner: the square at the top-left corner left to the mode menu's button;
//  - kMargin: the gap kept to the screen's edges and between pieces.
#include <functional>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Canvas.h"

namespace islehaul {

class ModeHud : public engine::ComponentOf<ModeHud> {
 public:
  static constexpr float kShortSide = 720.0f;
  static constexpr float kFinger = 96.0f;
  static constexpr float kMinText = 22.0f;
  static constexpr float kMinLabelText = 24.0f;
  static constexpr float kFreeCorner = 150.0f;
  static constexpr float kMargin = 10.0f;

  // Places the HUD for a canvas of this size (in canvas units).
  std::function<void(engine::Vec2 canvasSize)> arrange;

  // The canvas size the HUD was last arranged for.
  engine::Vec2 GetArrangedSize() const { return arrangedFor_; }
  // Scales the canvas by the screen's shorter side and arranges the HUD when its
  // shape changed (each frame does this; a test may call it after a resize).
  void Fit();

  // Ahead of the canvas: the pointer of this frame meets the HUD placed for it.
  int ExecutionOrder() const override { return engine::execution_order::kUi - 1; }

 protected:
  void OnFirstActive() override { Fit(); }
  void OnFrame() override { Fit(); }

 private:
  engine::Vec2 arrangedFor_{0.0f};
};

}  // namespace islehaul
