/*
 * Turns requests by id into reads and writes on the matching Currency, looked up in CurrencyDB on
 * each call; an unknown id changes nothing and reads as 0 or false. The main currency is the one
 * on _goldPanel and is spent and added through that panel.
 */
#include "game/wallet/CurrencyManager.h"

#include "game/wallet/BasePanelUI.h"
#include "game/wallet/CurrencyDB.h"

Currency* CurrencyManager::Find(std::string_view id) {
  CurrencyDB* db = CurrencyDB::Instance();
  return db ? db->GetCurrencyByID(id) : nullptr;
}

Currency* CurrencyManager::MainCurrency() const { return _goldPanel ? _goldPanel->_currency : nullptr; }

void CurrencyManager::CollectCurrency(std::string_view id, int amount) {
  if (Currency* c = Find(id)) c->SetAmount(c->AmountPlus(amount));
}

void CurrencyManager::SpendCurrency(std::string_view id, int amount) {
  // The balance is not checked first: spending 30 out of 20 leaves 0.
  if (Currency* c = Find(id)) c->SetAmount(c->AmountPlus(-static_cast<int64_t>(amount)));
}

bool CurrencyManager::CheckCurrencyFull(std::string_view id) const {
  Currency* c = Find(id);
  return c && c->isFull();
}

bool CurrencyManager::CheckCurrencyEnough(std::string_view id, int amount) const {
  Currency* c = Find(id);
  return c && c->Amount() >= amount;
}

int CurrencyManager::GetCurrecyAmount(std::string_view id) const {
  Currency* c = Find(id);
  return c ? c->Amount() : 0;
}

void CurrencyManager::SetCurrecyAmount(std::string_view id, int amount) {
  if (Currency* c = Find(id)) c->SetAmount(amount);
}

bool CurrencyManager::SpendMainCurrency(int cost) {
  Currency* main = MainCurrency();
  if (!main) {
    engine::Log::Error("CurrencyManager has no gold panel with a currency; nothing is spent");
    return false;
  }
  // The check finds the currency by its id in CurrencyDB, so the panel's currency has to be listed
  // there or nothing is spent.
  if (!CheckCurrencyEnough(main->ID(), cost)) return false;
  _goldPanel->Spend(cost);
  return true;
}

void CurrencyManager::AddMainCurrency(int addedAmount) {
  if (!MainCurrency()) {
    engine::Log::Error("CurrencyManager has no gold panel with a currency; nothing is added");
    return;
  }
  _goldPanel->Add(addedAmount);
}
