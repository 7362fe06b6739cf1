// The ant colony's layout audit: the bot plays, and from the opening to a big colony
// the screen is checked as played, and with the hole's card up (full, with the
// widest numbers) and both store buttons at the widest prices, the card's pop settled. The top-left corner
// stays free for the mode menu's button; nothing of the HUD, the card included,
// covers the hole's range, where the ants walk out to the food and back in.
#include "engine/animation/AnimationController.h"
#include "engine/render/Camera.h"
#include "engine/ui/TextLabel.h"
#include "game/core/AnimParams.h"
#include "game/modes/ant/HoleUI.h"
#include "game/wallet/StoreUIButton.h"
#include "scenes/ant/AntCardLayout.h"
#include "tests/scenes/ModeLayoutAudit.h"

namespace {

using layout_audit::At;
using layout_audit::Undo;

// The range's disc on screen, as the scene measures it.
engine::Rect RangeRect() {
  engine::SceneObject* canvas = At("Canvas");
  const auto* card = canvas ? canvas->GetComponent<islehaul::ant::AntCardLayout>() : nullptr;
  return card ? card->GetRangeRect() : engine::Rect{};
}

void Text(Undo& undo, engine::TextLabel* label, const std::string& text) {
  if (!label) return;
  const std::string was = label->GetText();
  label->SetText(text);
  undo.Add([label, was] { label->SetText(was); });
}

// The card up, full, with numbers as wide as a long game brings.
void CardUp(Undo& undo) {
  HoleUI* ui = HoleUI::Instance();
  if (!ui || !ui->_anim) return;
  engine::AnimationController* anim = ui->_anim.Get();
  const float was = anim->GetTransform().GetLocalScale().x;
  anim->Play(anim_params::Show, 1.0f);
  anim->Step(0.0f);
  undo.Add([anim, was] {
    if (was < 0.5f) {
      anim->Play(anim_params::Hide, 1.0f);
      anim->Step(0.0f);
    }
  });
  undo.Show(ui->_resourceFullGroup.Get());
  Text(undo, ui->_resourceCount_TMP.Get(), "9999");
  Text(undo, ui->_workerAmountTMP.Get(), "<color=#F14235>999</color> Workers");
  Text(undo, ui->_capacityAmountTMP.Get(), "<color=#F14235>9999</color> Capacity");
}

void WidestPrices(Undo& undo) {
  for (const char* path : {"Canvas/BuyWorker", "Canvas/BuyCapacity"}) {
    engine::SceneObject* o = At(path);
    StoreUIButton* store = o ? o->GetComponent<StoreUIButton>() : nullptr;
    if (!store) continue;
    const int was = store->_cost;
    store->_cost = 99999;
    store->UpdateCostTMP();
    undo.Add([store, was] {
      store->_cost = was;
      store->UpdateCostTMP();
    });
  }
}

layout_audit::SceneAudit AntAudit() {
  layout_audit::SceneAudit a;
  a.scene = "AntColony";
  a.moments = {{"opening", 0.6}, {"first slides", 15.0}, {"a few ants", 90.0}, {"a big colony", 420.0}};
  a.views.push_back({"as played", [](Undo& u) { mode_audit::SettlePops(u); }});
  a.views.push_back({"card up, widest prices", [](Undo& u) {
                       mode_audit::SettlePops(u);
                       CardUp(u);
                       WidestPrices(u);
                     }});
  a.views.push_back({"card up with the first hint", [](Undo& u) {
                       mode_audit::SettlePops(u);
                       CardUp(u);
                       u.Show(At("Canvas/Hint"));
                     }});
  a.rules = [](engine::LayoutRules& r) {
    mode_audit::MenuCorner(r);
    r.keepClear.emplace_back("the hole's range, where the ants work", RangeRect());
  };
  return a;
}

class AntLayout : public ::testing::TestWithParam<layout_audit::Shape> {};

TEST_P(AntLayout, EveryViewPassesTheAudit) { EXPECT_EQ(layout_audit::Run(AntAudit(), GetParam()), ""); }

INSTANTIATE_TEST_SUITE_P(Shapes, AntLayout, ::testing::ValuesIn(layout_audit::Shapes()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
