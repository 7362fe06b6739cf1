#pragma once
// What the bee, ant and sheep audits share: the top-left corner they keep free for
// the mode menu's button, and the pops of their labels and cards settled for a view.
//
// Labels and cards there show and hide with a short pop ("Show", "Hide",
// "Bubble_out"): for a fraction of a second they pass through every size between
// nothing and their own. A view is judged with every pop that is under way at its end
// (a hidden one at nothing, which draws nothing and takes no place), and put back
// where it was before play goes on.
#include <string>

#include "engine/animation/AnimationController.h"
#include "engine/scene/World.h"
#include "tests/scenes/LayoutAudit.h"

namespace mode_audit {

inline void MenuCorner(engine::LayoutRules& r) {
  r.freeCorners.push_back({engine::Vec2(0.0f, 1.0f), 14.0f, "the mode menu's button", "Menu/MenuButton"});
}

inline void SettlePops(layout_audit::Undo& undo) {
  for (engine::AnimationController* anim : engine::FindComponents<engine::AnimationController>()) {
    const std::string state = anim->GetCurrentState();
    if (state != "Show" && state != "Hide" && state != "Bubble_out") continue;
    const float was = anim->GetNormalizedTime();
    if (was >= 1.0f) continue;
    anim->Play(state, 1.0f);
    anim->Step(0.0f);
    undo.Add([anim, state, was] {
      anim->Play(state, was);
      anim->Step(0.0f);
    });
  }
}

}  // namespace mode_audit
