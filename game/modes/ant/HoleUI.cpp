/*
 * Mirrors the main currency in the panel. A currency change reaches SetResourceCount, which
 * updates the texts and the full flag and calls Show; OnLateFrame then counts the display time
 * down, calls Hide and moves the panel over its target. UpdateStats is separate: the hole and the
 * capacity button call it, and it does not pop the panel up.
 */
#include "game/modes/ant/HoleUI.h"

#include <string>

#include "engine/animation/AnimationController.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UiRect.h"
#include "game/core/AnimParams.h"
#include "game/core/LabelFormat.h"
#include "game/wallet/Currency.h"

void HoleUI::OnFirstActive() {
  if (!_mainCurrency) return;
  _mainCurrency->OnCurrencyChanged.Add(this, &HoleUI::SetResourceCount);
  // The event reports later changes, so the starting values are written by hand.
  SetResourceCount(_mainCurrency->Amount(), _mainCurrency->Max());
}

void HoleUI::OnDestroy() {
  if (_mainCurrency) _mainCurrency->OnCurrencyChanged.Remove(this, &HoleUI::SetResourceCount);
}

void HoleUI::SetResourceCount(int amount, int max) {
  if (_resourceCount_TMP) _resourceCount_TMP->SetText(std::to_string(amount));
  // This must be set before Hide is next called, because Hide consults it.
  _isFull = max == amount;
  if (_resourceFullGroup) _resourceFullGroup->SetActive(_isFull);
  Show();
}

void HoleUI::UpdateStats(int workerCount) {
  if (workerCount != -1 && _workerAmountTMP) _workerAmountTMP->SetText(LabelFormat::Fill(kWorkerFormat, workerCount));
  if (_capacityAmountTMP && _mainCurrency)
    _capacityAmountTMP->SetText(LabelFormat::Fill(kCapacityFormat, _mainCurrency->Max()));
}

void HoleUI::Show() {
  // A change while the panel is up only keeps it up longer.
  if (_currentDuration == 0.0f && _anim) _anim->Play(anim_params::Show);
  _currentDuration = _showDuration;
}

void HoleUI::Hide() {
  // A full store keeps the panel up.
  if (!_isFull && _anim) _anim->Play(anim_params::Hide);
}

void HoleUI::OnLateFrame() {
  _currentDuration -= engine::Time::GetDeltaTime();
  if (_currentDuration < 0.0f) {
    Hide();
    // Resetting to exactly 0 lets Show recognise that the time has run out and play its animation
    // again.
    _currentDuration = 0.0f;
  }
  if (!_followHoleGroup || !_target) return;
  const engine::Camera* camera = engine::Camera::GetMain();
  if (!camera) return;
  const engine::Vec3 screen = camera->WorldToScreenPoint(_target->GetPosition());
  // The depth of the screen point is dropped; the panel needs x and y.
  engine::UiRect::Of(*_followHoleGroup).SetPosition(engine::Vec3(screen.x, screen.y, 0.0f));
}
