#pragma once
// Keeps the colony's floating labels whole on the screen. After every label has
// placed itself over its thing, a label whose thing is on screen is slid wholly onto
// the screen (a stall or shop at the edge keeps its whole sign), and one whose thing
// is off screen is not shown (rather than a sliver of it at the edge). The engine's
// world-label layout then hides whatever would still cover the HUD or another label,
// giving way in the order the label parents stand in the hierarchy: the queens', the
// shops', the stalls', the boxes', the gardens', the sources'.
// Only where labels are drawn changes; no label's object or state is touched.
#include <vector>

#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiRect.h"

namespace islehaul::bee {

class BeeLabelLayout : public engine::ComponentOf<BeeLabelLayout> {
 public:
  std::vector<engine::Ref<engine::Transform>> parents;

  // Labels slid onto the screen and labels left out by the last pass.
  int GetSlidCount() const { return slid_; }
  int GetLeftOutCount() const { return static_cast<int>(leftOut_.size()); }

  // After the labels have placed themselves.
  int ExecutionOrder() const override { return 1000; }
  void Arrange();

 protected:
  void OnLateFrame() override { Arrange(); }

 private:
  int slid_ = 0;
  std::vector<engine::Ref<engine::UiRect>> leftOut_;
};

}  // namespace islehaul::bee
