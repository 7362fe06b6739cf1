#pragma once
// Keeps the colony's floating labels readable: after every label has placed itself
// over its thing, this pass goes through them in order of importance (the label
// parents in the order given: the queens', the shops', the stalls', the boxes', the
// gardens', the sources') and
//  - a label whose thing is on screen is slid wholly onto the screen, so a stall or
//    shop at the edge keeps its whole sign;
//  - a label that would then cover the standing HUD (BeeHud), or a label placed
//    before it, is not shown this frame: it is moved off the screen, and the next
//    frame's placing brings it back where it belongs. Piles thus show their most
//    important label only, and nothing floats over the panels.
// Only where labels are drawn changes; no label's object or state is touched.
#include <vector>

#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Rect.h"

class UI_follow_worldObject;

namespace islehaul::bee {

class BeeHud;

class BeeLabelLayout : public engine::ComponentOf<BeeLabelLayout> {
 public:
  static constexpr float kGap = 4.0f;  // canvas units kept between two labels

  std::vector<engine::Ref<engine::Transform>> parents;  // most important first
  engine::Ref<BeeHud> hud;

  // Labels shown and hidden by the last pass.
  int GetShownCount() const { return shown_; }
  int GetHiddenCount() const { return hidden_; }

  // After the labels have placed themselves.
  int ExecutionOrder() const override { return 1000; }
  void Arrange();

 protected:
  void OnLateFrame() override { Arrange(); }

 private:
  int shown_ = 0;
  int hidden_ = 0;
};

}  // namespace islehaul::bee
