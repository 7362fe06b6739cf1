/*
 * Turns a press of the object's Button into a purchase: the virtual OnClicked pays _cost when the
 * manager reports enough, and its result picks the event raised. The listener is added at first
 * activation and removed on destruction; without a Button, the price text is still filled.
 */
#include "game/wallet/StoreUIButton.h"

#include <algorithm>
#include <cstdint>

#include "engine/runtime/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/core/LabelFormat.h"
#include "game/core/PlayEvents.h"
#include "game/wallet/Currency.h"
#include "game/wallet/CurrencyManager.h"

void StoreUIButton::OnCreate() {
  _button = GetComponent<engine::Button>();
  if (!_button) engine::Log::Errorf("Store button \"{}\" has no Button on its object", GetSceneObject().Path());
}

void StoreUIButton::OnFirstActive() {
  if (_button) _button->onClick.Add(this, &StoreUIButton::OnButtonClick);
  UpdateCostTMP();
}

void StoreUIButton::OnDestroy() {
  if (_button) _button->onClick.Remove(this, &StoreUIButton::OnButtonClick);
}

void StoreUIButton::OnButtonClick() { PlayEvents::Raise(OnClicked() ? PlayEvent::Upgrade : PlayEvent::Refused, this); }

bool StoreUIButton::OnClicked() {
  CurrencyManager* manager = CurrencyManager::Instance();
  if (!_mainCurrency || !manager) return false;
  if (!manager->CheckCurrencyEnough(_mainCurrency->ID(), _cost)) return false;
  manager->SpendCurrency(_mainCurrency->ID(), _cost);
  return true;
}

int StoreUIButton::RaisedByHalf(int value) {
  // Summed in 64 bits so that a large price cannot overflow before the cap; 25 gives 25 + 12 = 37.
  const int64_t raised = static_cast<int64_t>(value) + value / 2;
  return static_cast<int>(std::min<int64_t>(raised, kMaxCost));
}

void StoreUIButton::UpdateCostTMP() {
  if (_cost_TMP) _cost_TMP->SetText(LabelFormat::Fill(_displayText, _cost));
}
