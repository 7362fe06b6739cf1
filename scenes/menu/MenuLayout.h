#pragma once
// Lays the mode cards out for the screen's shape: four side by side on a wide
// screen, two by two on a tall one, with the modes panel sized around them, so that
// every card lies whole on screen from a 4:3 tablet to a long phone either way up.
#include <vector>

#include "engine/math/Math.h"
#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Canvas;
class UiRect;
}  // namespace engine

namespace islehaul::menu {

class MenuLayout : public engine::ComponentOf<MenuLayout> {
 public:
  // A landscape canvas takes the cards in one row, a portrait one in two.
  static constexpr float kMargin = 16.0f;  // kept clear between the panel and the screen's edge
  static constexpr float kHeader = 96.0f;  // title and back button above the cards
  static constexpr float kFooter = 32.0f;
  static constexpr float kSide = 24.0f;
  static constexpr float kGap = 16.0f;
  static constexpr float kCardHeight = 320.0f;
  static constexpr float kWideCardWidth = 240.0f;
  static constexpr float kTallCardWidth = 290.0f;

  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::UiRect> modesPanel;
  std::vector<engine::Ref<engine::UiRect>> cards;  // in reading order

  bool IsWide() const;
  void Arrange();

 protected:
  void OnFirstActive() override { Arrange(); }
  void OnLateFrame() override { Arrange(); }
};

}  // namespace islehaul::menu
