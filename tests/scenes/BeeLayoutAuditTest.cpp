// The bee colony's layout audit: the bot plays, and at moments from the first hint
// to a grown colony (the queen at the stalls, at the shops, among worker queens) the
// screen is checked as played, with every count of the HUD row shown at its widest,
// and with each hint of the tutorial in turn, the labels' pops settled. The top-left
// corner stays free for the mode menu's button; the HUD never covers the queen.
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/modes/bee/colony/PlayerController.h"
#include "game/modes/bee/hud/Tutorials.h"
#include "game/ui/TopUIPanel.h"
#include "game/wallet/Currency.h"
#include "game/wallet/CurrencyDB.h"
#include "game/wallet/CurrencyIds.h"
#include "scenes/bee/BeeHud.h"
#include "tests/scenes/ModeLayoutAudit.h"

namespace {

using layout_audit::At;
using layout_audit::Undo;

// The queen's body on screen.
engine::Rect QueenRect() {
  const engine::Camera* camera = engine::Camera::GetMain();
  const PlayerController* queen = PlayerController::Instance();
  if (!camera || !queen) return {};
  const engine::Transform* body = queen->GetTransform().Find("Body");
  if (!body) return {};
  engine::Bounds bounds;
  bool any = false;
  for (engine::Renderer* r : body->GetSceneObject().GetComponentsInChildren<engine::Renderer>()) {
    if (any)
      bounds.Encapsulate(r->WorldBounds());
    else
      bounds = r->WorldBounds();
    any = true;
  }
  return any ? engine::ProjectBounds(*camera, bounds) : engine::Rect{};
}

// The HUD row flowed again for what the view shows, and again once it is undone.
void Reflow(Undo& undo) {
  engine::SceneObject* canvas = At("Canvas");
  auto* hud = canvas ? canvas->GetComponent<islehaul::bee::BeeHud>() : nullptr;
  if (!hud) return;
  hud->Arrange();
  undo.Add([hud] { hud->Arrange(); });
}

// Every count of the row shown, with the widest numbers play brings.
void WidestRow(Undo& undo) {
  for (const char* path : {"Canvas/SeedPanel", "Canvas/PollenPanel", "Canvas/RockPanel", "Canvas/MetalPanel"}) {
    engine::SceneObject* o = At(path);
    TopUIPanel* panel = o ? o->GetComponent<TopUIPanel>() : nullptr;
    if (!panel) continue;
    const int was = panel->_amount;
    const bool shown = o->IsActiveSelf();
    panel->SetCurrecncyTMP(999);
    undo.Add([panel, o, was, shown] {
      panel->SetCurrecncyTMP(was);
      o->SetActive(shown);
    });
  }
  if (Currency* coin = CurrencyDB::Instance()->GetCurrencyByID(currency_ids::Coin)) {
    const int was = coin->Amount();
    coin->SetAmount(99999);
    undo.Add([coin, was] { coin->SetAmount(was); });
  }
}

void OneHint(Undo& undo, size_t step) {
  if (Tutorials* t = Tutorials::Instance())
    for (size_t k = 0; k < t->_tutorialUnits.size(); ++k) undo.Show(t->_tutorialUnits[k].gameObj.Get(), k == step);
}

layout_audit::SceneAudit BeeAudit() {
  layout_audit::SceneAudit a;
  a.scene = "BeeColony";
  a.moments = {{"opening", 0.6},         {"gathering", 20.0},     {"first box", 60.0},
               {"at the stalls", 127.0}, {"at the shops", 172.0}, {"worker queens", 420.0}};
  a.views.push_back({"as played", [](Undo& u) { mode_audit::SettlePops(u); }});
  a.views.push_back({"every count at its widest", [](Undo& u) {
                       mode_audit::SettlePops(u);
                       Reflow(u);
                       WidestRow(u);
                       Reflow(u);
                     }});
  for (size_t step = 0; step < 6; ++step)
    a.views.push_back({"hint " + std::to_string(step) + " with every count", [step](Undo& u) {
                         mode_audit::SettlePops(u);
                         Reflow(u);
                         WidestRow(u);
                         OneHint(u, step);
                         Reflow(u);
                       }});
  a.rules = [](engine::LayoutRules& r) {
    mode_audit::MenuCorner(r);
    r.keepClear.emplace_back("the queen", QueenRect());
  };
  return a;
}

class BeeLayout : public ::testing::TestWithParam<layout_audit::Shape> {};

TEST_P(BeeLayout, EveryViewPassesTheAudit) { EXPECT_EQ(layout_audit::Run(BeeAudit(), GetParam()), ""); }

INSTANTIATE_TEST_SUITE_P(Shapes, BeeLayout, ::testing::ValuesIn(layout_audit::Shapes()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
