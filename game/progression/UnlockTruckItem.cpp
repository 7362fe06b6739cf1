/*
 * Takes a row from locked to open to delivered. UnlockItem opens it; OnDeliver checks the wallet,
 * takes the amount and calls OnCompleted, which swaps the button for the done icon and has the
 * task open the next row. Restoring a save calls OnCompleted directly, so no currency is taken
 * then.
 */
#include "game/progression/UnlockTruckItem.h"

#include <algorithm>

#include "game/core/LabelFormat.h"
#include "game/progression/UnlockTruck.h"
#include "game/wallet/Currency.h"

void UnlockTruckItem::OnCreate() {
  if (_deliveredAmountTMP) _baseAmountText = _deliveredAmountTMP->GetText();
  if (_deliverButton) _deliverButton->onClick.Add(this, &UnlockTruckItem::OnDeliver);
}

void UnlockTruckItem::OnEnable() {
  if (isCompleted) return;
  SetSprite();
  if (_lockedOverlayObj) _lockedOverlayObj->SetActive(!isUnlocked);
  ShowDeliverButton();
  SetAmount();
}

// A closed row's button lies under its overlay: hidden, so nothing shows that a
// finger cannot press.
void UnlockTruckItem::ShowDeliverButton() {
  if (_deliverButtonObj) _deliverButtonObj->SetActive(isUnlocked && !isCompleted);
}

void UnlockTruckItem::OnDestroy() {
  if (_deliverButton) _deliverButton->onClick.Remove(this, &UnlockTruckItem::OnDeliver);
}

void UnlockTruckItem::SetData(const DataSettings::UnlockCost& unlockCost) {
  requiredCurrency = unlockCost.requiredCurrency;
  requiredAmount = unlockCost.requiredAmount;
}

void UnlockTruckItem::SetSprite() {
  if (_iconImage && requiredCurrency) _iconImage->SetSprite(requiredCurrency->GetIcon().name);
}

void UnlockTruckItem::SetAmount() {
  if (!_deliveredAmountTMP) return;
  // Without a saved format, read it before either SetText below replaces it.
  if (_baseAmountText.empty()) _baseAmountText = _deliveredAmountTMP->GetText();
  if (isCompleted) {
    _deliveredAmountTMP->SetText("Done");
    return;
  }
  const int held = requiredCurrency ? requiredCurrency->Amount() : 0;
  // Holding 70 of 50 shows 50, and a negative balance shows 0; the inner max keeps the upper bound
  // from falling below the lower, which std::clamp requires.
  const int shown = std::clamp(held, 0, std::max(requiredAmount, 0));
  _deliveredAmountTMP->SetText(LabelFormat::Fill(_baseAmountText, shown, requiredAmount));
}

void UnlockTruckItem::UnlockItem(bool unlock) {
  isUnlocked = unlock;
  if (_lockedOverlayObj) _lockedOverlayObj->SetActive(!unlock);
  ShowDeliverButton();
}

void UnlockTruckItem::OnDeliver() {
  // The overlay covers a closed row; the check keeps a stray press from delivering it anyway.
  if (!requiredCurrency || !isUnlocked || isCompleted) return;
  // There are no part deliveries: with 49 held of 50 required, nothing is taken.
  if (requiredCurrency->Amount() < requiredAmount) return;
  requiredCurrency->SetAmount(requiredCurrency->Amount() - requiredAmount);
  OnCompleted(true);
}

void UnlockTruckItem::OnCompleted(bool isTrue) {
  // A row completes once; completing it again would open a further row early.
  if (!isTrue || isCompleted) return;
  // Set before UpdateProgress, which counts this flag for the bar and the task state.
  isCompleted = true;
  if (_deliverButton) _deliverButton->SetEnabled(false);
  if (_deliverButtonObj) _deliverButtonObj->SetActive(false);
  if (_doneIconObj) _doneIconObj->SetActive(true);
  if (UnlockTruck* task = UnlockTruck::Instance()) task->UpdateProgress();
}
