/*
 * Holds an amount with its limit and tells listeners about writes. SetAmount and SetMax store the
 * value and its copy in _currencyData before FireCallbacks, so listeners read the new state.
 * Loading from JSON and Reset change the fields silently.
 */
#include "game/wallet/Currency.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/core/TuningReader.h"

void Currency::SetAmount(int value) {
  // With a max of 50, 70 becomes 50 and -5 becomes 0.
  amount = std::min(std::max(0, value), max);
  _currencyData.amount = amount;
  FireCallbacks();
  if (amount <= 0 && OnAnyCurrencyRunOut.HasListeners()) OnAnyCurrencyRunOut.Invoke(*this);
}

int Currency::AmountPlus(int64_t delta) const {
  // Summed in 64 bits: 2147483600 plus 100 is held at 2147483647.
  const int64_t sum = static_cast<int64_t>(amount) + delta;
  return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void Currency::SetMax(int value) {
  max = value;
  _currencyData.max = max;
  FireCallbacks();
}

void Currency::FireCallbacks() {
  if (OnCurrencyChanged.HasListeners()) OnCurrencyChanged.Invoke(amount, max);
  if (OnCurrencyChange.HasListeners()) OnCurrencyChange.Invoke();
  if (OnCurrencyChangeAmount.HasListeners()) OnCurrencyChangeAmount.Invoke(amount);
}

const Currency::CurrencyData& Currency::GetCurrencyData() {
  // Reset changes the amount without touching the record, so the record is refreshed before it is
  // handed out.
  _currencyData.amount = amount;
  _currencyData.max = max;
  return _currencyData;
}

void Currency::SetData(const CurrencyData& currencyData) {
  const CurrencyData adopted = currencyData;  // the argument may be our own record
  _currencyData = adopted;
  // Listeners run twice here, the first time still with the old max.
  SetAmount(adopted.amount);
  SetMax(adopted.max);
}

void Currency::Reset() { amount = initAmount; }

void from_json(const nlohmann::json& j, Currency& c) {
  TuningReader r(j, TuningReader::FileOf(c.GetPath()));
  auto nonNegative = [](const int& v) { return v >= 0; };
  r.Read<std::string>(
      "id", c.id, c.GetPath(), [](const std::string& s) { return !s.empty(); }, "a non-empty id");
  // Read before the amount, whose check needs it: against a max of 50, an amount of 60 is
  // rejected.
  r.Read<int>("max", c.max, 0, nonNegative, "0 or more");
  r.Read<int>(
      "amount", c.amount, 0, [&](const int& v) { return v >= 0 && v <= c.max; },
      "within 0 and max (" + std::to_string(c.max) + ")");
  r.Read<int>("initAmount", c.initAmount, 0, nonNegative, "0 or more");
  std::string iconName;
  if (j.contains("icon") && r.Read<std::string>("icon", iconName, "")) {
    if (const engine::Sprite* s = engine::sprites::Find(iconName))
      c.icon = *s;
    else
      r.Report("icon", "names no known sprite (\"" + engine::ShortForLog(iconName) + "\")");
  }
  c._currencyData = {c.amount, c.max};
}
