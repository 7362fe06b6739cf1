/*
 * In development builds, shows a cheat button at creation; AddGold then plays a coin effect from
 * the truck's place on screen and adds 1000 to the gold panel.
 */
#include "game/bootstrap/Debugger.h"

#include "engine/render/Camera.h"
#include "engine/runtime/BuildInfo.h"
#include "engine/runtime/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/truck/Truck.h"
#include "game/ui/UI_Coin_Fly_Effect.h"
#include "game/wallet/BasePanelUI.h"
#include "game/wallet/CurrencyManager.h"

void Debugger::OnCreate() {
  if (engine::BuildInfo::IsDevelopment() && addGoldButtonObj) addGoldButtonObj->SetActive(true);
}

void Debugger::AddGold() {
  // The button only exists in development builds; a stray call elsewhere does nothing.
  if (!engine::BuildInfo::IsDevelopment()) return;
  Truck* truck = Truck::Instance();
  engine::Camera* cam = engine::Camera::GetMain();
  UI_Coin_Fly_Effect* fly = UI_Coin_Fly_Effect::Instance();
  // The effect is optional: without a truck, a main camera or the effect object it is skipped, and
  // the coins are still added below.
  if (truck && cam && fly) {
    engine::Vec3 point = cam->WorldToScreenPoint(truck->GetTransform().GetPosition());
    fly->OnFlySpecificIcon(_flyIconSprite, point, 10.0f, false, 0, nullptr, false, false);
  }
  CurrencyManager* cm = CurrencyManager::Instance();
  if (!cm || !cm->_goldPanel) {
    engine::Log::Error("Debug : no gold panel to add coins to");
    return;
  }
  cm->_goldPanel->Add(1000);
  engine::Log::Info("Debug : Add 1000 coins");
}
