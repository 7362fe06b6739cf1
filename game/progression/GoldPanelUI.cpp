/*
 * Keeps the coin panel's mark up to date. Each coin change, and the first activation, restarts one
 * delayed routine that compares the coins with the shop's cheapest price.
 */
#include "game/progression/GoldPanelUI.h"

#include <climits>

#include "game/progression/UpgradeShopManager.h"
#include "game/wallet/Currency.h"

void GoldPanelUI::OnFirstActive() {
  if (_currency) _currency->OnCurrencyChange.Add(this, &GoldPanelUI::OnGoldAmountChange);
  OnGoldAmountChange();
}

void GoldPanelUI::OnDestroy() {
  BasePanelUI::OnDestroy();
  StopRoutine(markRoutine);
}

void GoldPanelUI::OnGoldAmountChange() {
  StopRoutine(markRoutine);
  markRoutine = StartRoutine(MarkCheck());
}

engine::Routine GoldPanelUI::MarkCheck() {
  co_await engine::Seconds(0.5f);
  UpgradeShopManager* shop = UpgradeShopManager::Instance();
  if (!shop) co_return;
  const int cheapest = shop->GetCheapestPrice();
  // A price of 0 or an unset currency leaves the mark as it was, neither shown nor hidden.
  if (cheapest == 0 || !_currency) co_return;
  // INT_MAX: every row is at its maximum and nothing can be bought, whatever the coins.
  const bool buyable = cheapest != INT_MAX && _currency->Amount() >= cheapest;
  if (exclamationMark) exclamationMark->SetActive(buyable);
}
