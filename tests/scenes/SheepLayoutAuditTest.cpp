// The herding mode's layout audit: the bot plays level after level, and the screen is
// checked as played (the start strip, the run, the reward, the end screen as the
// bot meets them), with the widest purse, and with the end and fail screens brought
// up; on the first level, also with the fence tutorial's screen up. Pops settled. The top-left
// corner stays free for the mode menu's button; the HUD never covers the flock.
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/modes/sheep/AnimalUnit.h"
#include "game/modes/sheep/AnimalUnitManager.h"
#include "game/modes/sheep/DrawFenceTutorial.h"
#include "game/modes/sheep/GameUIManager.h"
#include "game/wallet/Currency.h"
#include "game/wallet/CurrencyDB.h"
#include "game/wallet/CurrencyIds.h"
#include "scenes/sheep/SheepHud.h"
#include "tests/scenes/ModeLayoutAudit.h"

namespace {

using layout_audit::At;
using layout_audit::Undo;

constexpr const char* kTutorialCard = "Canvas/Tutorials/DrawFenceTutorial/Panel/Card";

// The flock on screen: the bounds of every sheep still running.
engine::Rect FlockRect() {
  const engine::Camera* camera = engine::Camera::GetMain();
  const AnimalUnitManager* units = AnimalUnitManager::Instance();
  if (!camera || !units) return {};
  engine::Bounds bounds;
  bool any = false;
  for (const auto& ref : units->animalUnits) {
    if (!ref || !ref->GetSceneObject().IsActiveInHierarchy()) continue;
    const engine::Vec3 p = ref->GetTransform().GetPosition();
    if (any)
      bounds.Encapsulate(engine::Bounds::FromCenterSize(p + engine::Vec3(0, 0.7f, 0), engine::Vec3(1.0f, 1.4f, 1.3f)));
    else
      bounds = engine::Bounds::FromCenterSize(p + engine::Vec3(0, 0.7f, 0), engine::Vec3(1.0f, 1.4f, 1.3f));
    any = true;
  }
  return any ? engine::ProjectBounds(*camera, bounds) : engine::Rect{};
}

// The HUD's own reaction to a screen coming up or going, as the next frame would run it.
void Refresh(Undo& undo) {
  engine::SceneObject* canvas = At("Canvas");
  auto* hud = canvas ? canvas->GetComponent<islehaul::sheep::SheepHud>() : nullptr;
  if (!hud) return;
  hud->Refresh();
  undo.Add([hud] { hud->Refresh(); });
}

void WidestPurse(Undo& undo) {
  if (Currency* coin = CurrencyDB::Instance()->GetCurrencyByID(currency_ids::Coin)) {
    const int was = coin->Amount();
    coin->SetAmount(999999);
    undo.Add([coin, was] { coin->SetAmount(was); });
  }
}

// A screen brought up as the level's end brings it (the end screen pays its gold
// when it shows: the purse is put back after).
void ScreenUp(Undo& undo, bool won) {
  GameUIManager* ui = GameUIManager::Instance();
  if (!ui) return;
  Refresh(undo);
  if (Currency* coin = CurrencyDB::Instance()->GetCurrencyByID(currency_ids::Coin)) {
    const int was = coin->Amount();
    undo.Add([coin, was] { coin->SetAmount(was); });
  }
  // The one screen, the other (which the level may have brought up) out of the way.
  undo.Show(won ? ui->_failScreenUI.Get() : ui->_endScreenUI.Get(), false);
  undo.Show(won ? ui->_endScreenUI.Get() : ui->_failScreenUI.Get());
  Refresh(undo);
}

void TutorialUp(Undo& undo) {
  Refresh(undo);
  for (auto* t : engine::FindComponents<Fenceway::GameTutorial::DrawFenceTutorial>(true)) {
    undo.Show(&t->GetSceneObject());
    undo.Show(t->_tutorialObj.Get());
  }
  Refresh(undo);
}

void Common(layout_audit::SceneAudit& a) {
  a.scene = "SheepHerding";
  a.views.push_back({"as played", [](Undo& u) { mode_audit::SettlePops(u); }});
  a.views.push_back({"widest purse", [](Undo& u) {
                       mode_audit::SettlePops(u);
                       WidestPurse(u);
                     }});
  a.views.push_back({"end screen",
                     [](Undo& u) {
                       mode_audit::SettlePops(u);
                       ScreenUp(u, true);
                     },
                     {"Canvas/EndScreen"}});
  a.views.push_back({"fail screen",
                     [](Undo& u) {
                       mode_audit::SettlePops(u);
                       ScreenUp(u, false);
                     },
                     {"Canvas/FailScreen"}});
  a.rules = [](engine::LayoutRules& r) {
    mode_audit::MenuCorner(r);
    r.keepClear.emplace_back("the flock", FlockRect());
  };
}

layout_audit::SceneAudit FirstLevelAudit() {
  layout_audit::SceneAudit a;
  Common(a);
  a.moments = {{"level 1, before the start", 0.6}};
  a.views.push_back({"fence tutorial",
                     [](Undo& u) {
                       mode_audit::SettlePops(u);
                       TutorialUp(u);
                     },
                     {kTutorialCard}});
  return a;
}

layout_audit::SceneAudit PlayAudit() {
  layout_audit::SceneAudit a;
  Common(a);
  a.moments = {{"level 1, fencing", 3.0},  {"level 1, the run", 12.0}, {"level 1, at the gate", 18.0},
               {"level 1, pasture", 24.0}, {"level 1, won", 25.5},     {"level 2, start", 29.2},
               {"level 2, the run", 33.0}, {"level 3", 60.0},          {"level 4", 100.0},
               {"level 5, won", 140.0}};
  return a;
}

class SheepLayout : public ::testing::TestWithParam<layout_audit::Shape> {};

TEST_P(SheepLayout, TheFirstLevelWithItsTutorialPassesTheAudit) {
  EXPECT_EQ(layout_audit::Run(FirstLevelAudit(), GetParam()), "");
}

TEST_P(SheepLayout, EveryViewOfLevelsInPlayPassesTheAudit) {
  EXPECT_EQ(layout_audit::Run(PlayAudit(), GetParam()), "");
}

INSTANTIATE_TEST_SUITE_P(Shapes, SheepLayout, ::testing::ValuesIn(layout_audit::Shapes()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
