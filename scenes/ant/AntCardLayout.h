#pragma once
// Where the hole's card sits. The card's group follows the hole on screen (HoleUI);
// this pass then puts the card itself beside the hole's range, so that it never
// covers the hole and the ants going in and out: right of the range on a wide
// screen, else left, above or below it, whichever lies wholly on screen and clear of
// the standing HUD; when none does (a small window), beside the hole's rim.
#include <vector>

#include "engine/math/Math.h"
#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiRect.h"

namespace islehaul::ant {

class AntCardLayout : public engine::ComponentOf<AntCardLayout> {
 public:
  engine::Ref<engine::Transform> hole;
  float range = 9.0f;                            // world radius of the range around the hole
  float rim = 2.0f;                              // world radius of the hole with its dug-out ring
  engine::Ref<engine::UiRect> group;             // follows the hole (HoleUI)
  engine::Ref<engine::UiRect> card;              // the card, a child of the group
  std::vector<engine::Ref<engine::UiRect>> hud;  // what the card keeps clear of, when shown

  // Screen rect (pixels) of the range as the main camera sees it.
  engine::Rect GetRangeRect() const;
  // Which place the last pass took: "right", "left", "above", "below" or "rim".
  const char* GetPlace() const { return place_; }

  // After HoleUI has placed the group over the hole.
  int ExecutionOrder() const override { return 1000; }
  void Arrange();

 protected:
  void OnLateFrame() override { Arrange(); }

 private:
  const char* place_ = "";
};

}  // namespace islehaul::ant
