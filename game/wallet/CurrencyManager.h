#pragma once
// Add, spend and test currencies by id; the main currency is the gold panel's.
#include <string_view>

#include "engine/runtime/Object.h"
#include "game/core/MonoSingleton.h"

class BasePanelUI;
class Currency;

class CurrencyManager : public engine::ComponentOf<CurrencyManager, MonoSingleton<CurrencyManager>> {
 public:
  engine::Ref<BasePanelUI> _goldPanel;  // set in the scene

  void CollectCurrency(std::string_view id, int amount);
  // Does not test the balance; the setter stops at 0.
  void SpendCurrency(std::string_view id, int amount);
  bool CheckCurrencyFull(std::string_view id) const;
  bool CheckCurrencyEnough(std::string_view id, int amount) const;
  int GetCurrecyAmount(std::string_view id) const;
  void SetCurrecyAmount(std::string_view id, int amount);
  // False (and nothing spent) when the gold panel's currency holds less than cost.
  bool SpendMainCurrency(int cost);
  void AddMainCurrency(int addedAmount);

 private:
  static Currency* Find(std::string_view id);
  Currency* MainCurrency() const;
};
