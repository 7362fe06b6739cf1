#pragma once
// A HUD panel of one currency: its label's laid-out text is the format ({0} = amount)
// and is rewritten on every change of the currency. The coin panel is the one
// CurrencyManager spends and adds through.
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/TextLabel.h"

class Currency;

class BasePanelUI : public engine::ComponentOf<BasePanelUI> {
 public:
  Currency* _currency = nullptr;              // set in the scene
  engine::Ref<engine::TextLabel> _uiTextTMP;  // set in the scene
  std::string baseString;                     // read from _uiTextTMP when created

  // The currency's id (empty when none is set).
  std::string currencyId() const;
  // The currency holds more than 0.
  bool IsSufficient() const;

  // Text = format filled with the currency's amount.
  void UpdatePanel();
  // Text = format filled with `amount`; the currency is not touched.
  void UpdatePanel(int amount);
  // Currency amount = amount now - `amount` (clamped by the currency, listeners run).
  void Spend(int amount);
  // Currency amount = amount now + `amount` (clamped by the currency, listeners run).
  void Add(int amount);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  // Joins `currency`'s no-argument change list with this panel's UpdatePanel().
  void ListenForUpdate(Currency* currency);
  // Leaves every list of `currency` this panel joined.
  void StopListening(Currency* currency);
};
