// The truck game's layout audit: the bot plays, and at moments from the opening to
// the second tier the screen is checked as played, with every hint, the prompt by
// the broken truck, the full sign, the task widget and the development coin button
// standing at once, and with the shop (dearest prices, every row at its maximum) and
// the new-truck task open over them.
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TextLabel.h"
#include "game/progression/TruckTutorial.h"
#include "game/progression/UpgradeShopManager.h"
#include "game/progression/UpgradeShopUI.h"
#include "game/truck/Truck.h"
#include "game/truck/TruckCamera.h"
#include "game/wallet/Currency.h"
#include "game/wallet/CurrencyDB.h"
#include "game/wallet/CurrencyIds.h"
#include "tests/scenes/LayoutAudit.h"

namespace {

using layout_audit::At;
using layout_audit::Undo;
using layout_audit::View;

// What the camera holds once it has caught up: the truck behind which it follows,
// or the workers' group it glides over to while they are out (the truck then sits at
// the screen's edge). While it catches up with a truck that drives off, the truck
// may be anywhere on the screen.
engine::Rect HeldRect() {
  engine::Camera* camera = engine::Camera::GetMain();
  const engine::SceneObject* model = At("Truck/Model");
  const engine::Renderer* body = model ? model->GetComponent<engine::Renderer>() : nullptr;
  const TruckCamera* follow = camera ? camera->GetSceneObject().GetComponent<TruckCamera>() : nullptr;
  const Truck* truck = Truck::Instance();
  if (!camera || !body || !follow || !truck) return {};
  engine::Transform& t = camera->GetTransform();
  const engine::Vec3 was = t.GetPosition();
  engine::Rect r;
  if (follow->isFocusTruck) {
    t.SetPosition(truck->GetTransform().GetPosition() + follow->_offset);
    r = engine::ProjectBounds(*camera, body->WorldBounds());
  } else {
    t.SetPosition(truck->workerGroupPos() + follow->_zoomOffset);
    r = engine::ProjectBounds(*camera, engine::Bounds::FromCenterSize(truck->workerGroupPos() + engine::Vec3(0, 1, 0),
                                                                      engine::Vec3(5.0f, 2.0f, 5.0f)));
  }
  t.SetPosition(was);
  return r;
}

// Everything that can stand on the HUD at once, with tutorial step `step`'s hint.
void StandingAtOnce(Undo& undo, size_t step) {
  if (TruckTutorial* t = TruckTutorial::Instance())
    for (size_t k = 0; k < t->tutorialObjs.size(); ++k) undo.Show(t->tutorialObjs[k].tutObject.Get(), k == step);
  for (const char* path : {"Canvas/FixTruckButton", "Canvas/FullSign", "Canvas/TaskWidget", "Canvas/AddCoinsButton",
                           "Canvas/CoinPanel/ShopMark"})
    undo.Show(At(path));
  // A wallet of many digits.
  if (Currency* coin = CurrencyDB::Instance()->GetCurrencyByID(currency_ids::Coin)) {
    const int was = coin->Amount();
    coin->SetAmount(99999);
    undo.Add([coin, was] { coin->SetAmount(was); });
  }
}

// Every row of the shop at `fromTop` levels below its maximum (0: at the maximum).
void ShopRowsAt(Undo& undo, int fromTop) {
  UpgradeShopManager* shop = UpgradeShopManager::Instance();
  if (!shop) return;
  for (auto& item : shop->_upgradeShopItems) {
    UpgradeShopUI* row = item.upgradeShopItem.Get();
    if (!row) continue;
    const int was = row->GetUpgradeShopData().level;
    row->SetData({std::max(1, row->_maxLevel - fromTop)});
    undo.Add([row, was] { row->SetData({was}); });
  }
}

layout_audit::SceneAudit TruckAudit() {
  layout_audit::SceneAudit a;
  a.scene = "WoodCollect";
  a.moments = {{"opening", 0.6}, {"first load", 30.0}, {"first tiles", 75.0}, {"tier 1", 240.0}, {"tier 2", 900.0}};
  a.views.push_back({"as played", nullptr, {}});
  for (size_t step = 0; step < 3; ++step)
    a.views.push_back({"hint " + std::to_string(step) + " and all that can stand with it",
                       [step](Undo& u) { StandingAtOnce(u, step); },
                       {}});
  a.views.push_back({"shop, dearest prices",
                     [](Undo& u) {
                       StandingAtOnce(u, 0);
                       ShopRowsAt(u, 1);
                       if (auto* shop = UpgradeShopManager::Instance()) {
                         shop->OpenUpgradeShop();
                         u.Add([shop] { shop->CloseUpgradeShop(); });
                       }
                     },
                     {"Canvas/ShopPanel"}});
  a.views.push_back({"shop, every row at its maximum",
                     [](Undo& u) {
                       StandingAtOnce(u, 1);
                       ShopRowsAt(u, 0);
                       if (auto* shop = UpgradeShopManager::Instance()) {
                         shop->OpenUpgradeShop();
                         u.Add([shop] { shop->CloseUpgradeShop(); });
                       }
                     },
                     {"Canvas/ShopPanel"}});
  a.views.push_back({"new-truck task",
                     [](Undo& u) {
                       StandingAtOnce(u, 2);
                       u.Show(At("Canvas/TaskPanel"));
                     },
                     {"Canvas/TaskPanel"}});
  a.rules = [](engine::LayoutRules& r) {
    // Kept for the pause menu's button, which stands there.
    r.freeCorners.push_back({engine::Vec2(1.0f, 1.0f), 14.0f, "the menu button", "Menu/MenuButton"});
    r.keepClear.emplace_back("what the camera holds (the truck, or its workers at work)", HeldRect());
  };
  return a;
}

class TruckLayout : public ::testing::TestWithParam<layout_audit::Shape> {};

TEST_P(TruckLayout, EveryViewPassesTheAudit) { EXPECT_EQ(layout_audit::Run(TruckAudit(), GetParam()), ""); }

INSTANTIATE_TEST_SUITE_P(Shapes, TruckLayout, ::testing::ValuesIn(layout_audit::Shapes()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
