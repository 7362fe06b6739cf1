#pragma once
// The colony's standing HUD on every screen shape: the coin panel and the counts
// shown (a count hides at 0) sit in a row from the corner kept for the mode menu,
// packed left to right and wrapped onto a second row where the screen is narrow; a
// hint hangs below them, across the middle.
#include <vector>

#include "engine/math/Math.h"
#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace islehaul::bee {

class BeeHud : public engine::ComponentOf<BeeHud> {
 public:
  static constexpr float kPanelHeight = 60.0f;
  static constexpr float kHintWidth = 760.0f;
  static constexpr float kHintHeight = 96.0f;

  std::vector<engine::Ref<engine::UiRect>> panels;  // coins first, then the counts, left to right
  engine::Ref<engine::UiRect> hints;                // holds the hints, one shown at a time

  // Places the shown panels and the hints for the canvas as it is now.
  void Arrange();

 protected:
  void OnFrame() override { Arrange(); }
};

}  // namespace islehaul::bee
